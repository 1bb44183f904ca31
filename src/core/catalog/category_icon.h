#pragma once

#include <QString>

namespace ledgra {

// The Material icon drawn for a category's stored icon key; unknown keys get
// the generic "category" icon.
QString categoryIconGlyph(const QString& key);

}  // namespace ledgra
