#pragma once

#include <QString>

struct sqlite3;

namespace ledgra {

// Phones are compared by their digits only: Arabic-Indic digits (U+0660 to
// U+0669) become ASCII digits, ASCII digits stay, everything else (spaces,
// "+", "-", brackets, letters, Extended Arabic-Indic digits) is dropped. No
// country code or leading zero is interpreted: "+20 100" stays "20100".
QString normalizePhone(const QString& phone);

// Makes normalizePhone available to queries on this handle as
// phone_digits(text) (NULL gives ''). Used in WHERE clauses only, never in the
// schema, so the file stays readable by any SQLite.
void registerPhoneDigitsFunction(sqlite3* handle);

}  // namespace ledgra
