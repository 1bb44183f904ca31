#pragma once

#include "core/settings/settings_reader.h"

#include <QString>

namespace ledgra::pin_rules {

// The shop's PIN length lies in this range; the form fields and the keypad
// take exactly that many digits.
inline constexpr int kShortest = 4;
inline constexpr int kLongest = 8;

// The keypad types only the ten ASCII digits; a PIN of other characters
// (Arabic-Indic digits included) could be stored but never typed at sign-in.
bool keypadDigitsOnly(const QString& pin);
// The Arabic message for a PIN that is not exactly `length` keypad digits; "" when it is.
QString problem(const QString& pin, int length);
// pin_length as stored, or 4 when it is missing, unreadable or out of range.
int lengthOf(const SettingsReader& settings);

}  // namespace ledgra::pin_rules
