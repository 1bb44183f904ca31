#pragma once

#include <QString>

namespace ledgra::print {

// Qt's PDF writer maps each glyph back to a character through the font's
// character map. The lam-alef ligature that shaping forms has no entry there,
// so "الإجمالي" would be extracted, searched and copied as "ا جمالي". Writing
// each lam-alef as its Unicode presentation form (which the font maps to the
// same ligature) gives the glyph a character; a zero-width joiner in front of
// the final form keeps the letter before it joined. The drawn text is unchanged.
QString withMappedLamAlef(const QString& text);

}  // namespace ledgra::print
