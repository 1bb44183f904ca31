/*
 * Turns the security form's text fields into SecuritySettings and back. The text getters fill the
 * form from stored settings. parse checks each field on its own and fills value only when both
 * pass. save hands the three values as text to saveSettingsAs, together with the
 * changeSecuritySettings permission and an audit label.
 */
#include "security_settings.h"

#include "core/formatting/whole_number_entry.h"
#include "core/settings/audited_settings.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "pin_rules.h"

namespace ledgra::security_settings {

namespace {
// A whole number from 0 up, read as every form reads one; the callers bound it.
std::optional<int> wholeNumber(const QString& text) {
    // Text that WholeNumberEntry rejects, or a number beyond 999999, gives nullopt, which parse
    // reports as a field error.
    const auto n = WholeNumberEntry(text, 0, 999'999).value();
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}
}  // namespace

QString pinLengthText(const SettingsReader& settings) {
    return settings.raw(keys::pinLength).value_or(QStringLiteral("4"));
}

QString autoLockText(const SettingsReader& settings) {
    return settings.raw(keys::autoLockTimeout).value_or(QStringLiteral("5"));
}

int autoLockMinutesOf(const SettingsReader& settings) {
    const auto n = settings.intOr(keys::autoLockTimeout, 0);
    return n >= 0 && n <= kLongestAutoLockMinutes ? static_cast<int>(n) : 0;
}

SecuritySettingsInput parse(const QString& pinLengthText, const QString& autoLockText, bool requireManager,
                            int shortestPinLength) {
    SecuritySettingsInput input;
    // The floor is kept within 4 to 8: a caller's 2 becomes 4, and a caller's 6 accepts only 6, 7
    // or 8.
    const int shortest = std::clamp(shortestPinLength, pin_rules::kShortest, pin_rules::kLongest);
    const auto pinLength = wholeNumber(pinLengthText);
    // When the floor is already 8, only one length is left, so the message names that length
    // instead of a range.
    if (!pinLength || *pinLength < shortest || *pinLength > pin_rules::kLongest)
        input.pinLengthError = shortest == pin_rules::kLongest
                                   ? QStringLiteral("طول الرمز السري %1 خانات").arg(shortest)
                                   : QStringLiteral("طول الرمز السري رقم من %1 إلى %2").arg(shortest).arg(pin_rules::kLongest);
    const auto lock = wholeNumber(autoLockText);
    if (!lock || *lock > kLongestAutoLockMinutes)
        input.autoLockError =
            QStringLiteral("مدة القفل رقم من 0 (بدون قفل) إلى %1 دقيقة").arg(kLongestAutoLockMinutes);
    // Both fields are checked before this point, so the form can show two errors at once; the
    // dereferences below run only when both parsed.
    if (input.pinLengthError.isEmpty() && input.autoLockError.isEmpty())
        input.value = SecuritySettings{*pinLength, *lock, requireManager};
    return input;
}

void save(AppDatabase& db, const SecuritySettings& settings, std::optional<std::int64_t> userId) {
    saveSettingsAs(db,
                   {{keys::pinLength, QString::number(settings.pinLength)},
                    {keys::autoLockTimeout, QString::number(settings.autoLockMinutes)},
                    {keys::requireManagerForDiscount,
                     settings.requireManagerForDiscount ? QStringLiteral("true") : QStringLiteral("false")}},
                   userId, Permission::changeSecuritySettings, QStringLiteral("إعدادات الأمان"));
}

}  // namespace ledgra::security_settings
