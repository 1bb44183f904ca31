#pragma once

#include <QString>
#include <cstddef>

struct sqlite3;

namespace ledgra {

// Phones are compared by their digits only: Arabic-Indic digits (U+0660 to
// U+0669) become ASCII digits, ASCII digits stay, everything else (spaces,
// "+", "-", brackets, letters, Extended Arabic-Indic digits) is dropped. No
// country code or leading zero is interpreted: "+20 100" stays "20100".
QString normalizePhone(const QString& phone);
// The same rule on UTF-8 text: writes the digits to `out` (room for `length`
// bytes at least) and returns how many.
std::size_t phoneDigitsUtf8(const unsigned char* text, std::size_t length, char* out);

// Makes the rule available to queries on this handle, without building a
// string per row: phone_digits_contain(text, digits) and
// phone_digits_equal(text, digits) compare the digits of `text` (NULL has
// none) with already normalized `digits`. Used in WHERE clauses only, never
// in the schema, so the file stays readable by any SQLite.
void registerPhoneDigitsFunctions(sqlite3* handle);

}  // namespace ledgra
