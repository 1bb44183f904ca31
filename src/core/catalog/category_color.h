#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace ledgra {

// Shown when a category has no readable colour.
inline const QColor kDefaultCategoryColor{0x25, 0x63, 0xEB};

// A stored colour text, trimmed, of "#" and six hexadecimal digits, as an
// opaque RGB colour; anything else gives kDefaultCategoryColor.
QColor categoryColorOf(const std::optional<QString>& text);

}  // namespace ledgra
