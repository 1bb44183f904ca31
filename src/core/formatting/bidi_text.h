#pragma once

#include <QString>

namespace ledgra::bidi {

// Keeps a left-to-right run (a date, a code, a number) in one piece inside
// Arabic text: U+2066 … U+2069.
inline QString isolateLtr(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

}  // namespace ledgra::bidi
