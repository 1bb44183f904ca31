#pragma once

#include "core/database/connection.h"

#include <QString>
#include <optional>

namespace ledgra {

// A scan finds one product or variant by its code, so two live ones may
// never share a code: product barcodes and variant SKUs are one space.
// Returns the Arabic refusal naming who holds `code` already, leaving out the
// product or variant being saved; none when the code is free (or blank).
std::optional<QString> codeTakenProblem(db::Connection& conn, const QString& code, std::int64_t ownProductId,
                                        std::int64_t ownVariantId);
// The variants' half alone, for a writer that looks at products on its own (the import).
std::optional<QString> variantCodeProblem(db::Connection& conn, const QString& code, std::int64_t ownVariantId);

}  // namespace ledgra
