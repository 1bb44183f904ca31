#include "category_color.h"

#include <algorithm>

namespace ledgra {

QColor categoryColorOf(const std::optional<QString>& text) {
    if (!text) return kDefaultCategoryColor;
    const QString t = text->trimmed();
    if (t.size() != 7 || t.at(0) != u'#') return kDefaultCategoryColor;
    // toUInt alone would accept a sign or a "0x" prefix.
    const auto hexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    if (!std::all_of(t.begin() + 1, t.end(), hexDigit)) return kDefaultCategoryColor;
    return QColor::fromRgb(t.mid(1).toUInt(nullptr, 16) | 0xFF000000u);
}

}  // namespace ledgra
