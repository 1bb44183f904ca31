#pragma once

#include "core/database/app_database.h"
#include "core/settings/settings_reader.h"

#include <optional>

namespace ledgra {

// The shop's three security preferences.
struct SecuritySettings {
    int pinLength = 4;
    int autoLockMinutes = 0;  // 0: no automatic lock
    bool requireManagerForDiscount = false;
    bool operator==(const SecuritySettings&) const = default;
};

// What the security form typed, checked field by field.
struct SecuritySettingsInput {
    std::optional<SecuritySettings> value;  // set when every field is sound
    QString pinLengthError;
    QString autoLockError;
};

namespace security_settings {

inline constexpr int kLongestAutoLockMinutes = 240;

// The form's texts as stored: pin_length "4" and auto_lock_timeout "5" when absent.
QString pinLengthText(const SettingsReader& settings);
QString autoLockText(const SettingsReader& settings);
// auto_lock_timeout in minutes; 0 (off) when missing, unreadable or out of range.
int autoLockMinutesOf(const SettingsReader& settings);

// Whole numbers only: the PIN length from `shortestPinLength` (the current one:
// existing PINs may be that long and the keypad could not type them after a
// shorter setting) up to 8, the lock from 0 (off) to 240 minutes.
SecuritySettingsInput parse(const QString& pinLengthText, const QString& autoLockText, bool requireManager,
                            int shortestPinLength);
// Writes the three keys in one transaction.
// Only an administrator as stored now; audited in the same transaction.
void save(AppDatabase& db, const SecuritySettings& settings, std::optional<std::int64_t> userId);

}  // namespace security_settings
}  // namespace ledgra
