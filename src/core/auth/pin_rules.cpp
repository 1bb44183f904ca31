/*
 * Validates a typed PIN for the keypad and reads the shop's PIN length. Digits are checked before
 * length, so a PIN typed in other digits is reported as a digit problem, and a stored length
 * outside 4 to 8 falls back to 4.
 */
#include "pin_rules.h"

#include "core/settings/setting_keys.h"

namespace ledgra::pin_rules {

bool keypadDigitsOnly(const QString& pin) {
    for (const QChar c : pin)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString problem(const QString& pin, int length) {
    if (!keypadDigitsOnly(pin)) return QStringLiteral("الرمز السري أرقام فقط من 0 إلى 9");
    if (pin.size() < length)
        return length == 4 ? QStringLiteral("أربع خانات على الأقل") : QStringLiteral("%1 خانات على الأقل").arg(length);
    if (pin.size() > length) return QStringLiteral("الرمز السري %1 خانات فقط").arg(length);
    return {};
}

int lengthOf(const SettingsReader& settings) {
    const auto n = settings.intOr(keys::pinLength, kShortest);
    // A stored 12 or 3 both give 4.
    return n >= kShortest && n <= kLongest ? static_cast<int>(n) : kShortest;
}

}  // namespace ledgra::pin_rules
