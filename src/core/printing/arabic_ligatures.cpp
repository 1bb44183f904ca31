#include "arabic_ligatures.h"

namespace ledgra::print {

namespace {
constexpr char16_t kLam = 0x0644;
constexpr char16_t kZeroWidthJoiner = 0x200D;

// Isolated presentation form of lam followed by this alef; the final form is the next code.
char16_t isolatedLigature(char16_t alef) {
    switch (alef) {
        case 0x0622: return 0xFEF5;  // آ
        case 0x0623: return 0xFEF7;  // أ
        case 0x0625: return 0xFEF9;  // إ
        case 0x0627: return 0xFEFB;  // ا
        default: return 0;
    }
}

// Whether the letter before position `i` joins to the letter at `i`.
bool joinsFromBefore(const QString& text, qsizetype i) {
    for (qsizetype j = i - 1; j >= 0; --j) {
        const QChar::JoiningType type = text.at(j).joiningType();
        if (type == QChar::Joining_Transparent) continue;  // marks over the letter
        return type == QChar::Joining_Dual || type == QChar::Joining_Causing;
    }
    return false;
}
}  // namespace

QString withMappedLamAlef(const QString& text) {
    if (!text.contains(QChar(kLam))) return text;
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ligature =
            text.at(i).unicode() == kLam && i + 1 < text.size() ? isolatedLigature(text.at(i + 1).unicode()) : 0;
        if (!ligature) {
            out += text.at(i);
            continue;
        }
        if (joinsFromBefore(text, i)) {
            out += QChar(kZeroWidthJoiner);
            out += QChar(static_cast<char16_t>(ligature + 1));
        } else {
            out += QChar(ligature);
        }
        ++i;  // the alef is part of the ligature
    }
    return out;
}

}  // namespace ledgra::print
