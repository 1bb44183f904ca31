#pragma once

#include <QString>

namespace ledgra {

// The Material icon shown for a category's stored icon key; unknown keys
// show the generic category icon.
QString categoryIconFor(const QString& key);

}  // namespace ledgra
