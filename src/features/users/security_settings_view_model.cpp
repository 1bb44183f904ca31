/*
 * Loads the security settings from the settings table into the form's two text fields and its
 * flag, and writes them back after parsing. load reads everything inside failureOnDatabase and
 * also keeps the stored PIN length. The help text and the parse step both use that stored length
 * as the lowest length allowed. After reading, load emits loaded and stateChanged so the bound
 * fields and the error text refresh. save parses the three inputs against the stored length, shows
 * field problems when parsing yields no value, and otherwise hands the write to runSave together
 * with the acting user's id.
 */
#include "security_settings_view_model.h"

#include "core/auth/pin_rules.h"
#include "core/auth/security_settings.h"
#include "core/database/database_provider.h"
#include "core/settings/settings_dao.h"

namespace ledgra {

SecuritySettingsViewModel::SecuritySettingsViewModel(QObject* parent) : FormViewModel(parent) {
    load();
}

void SecuritySettingsViewModel::load() {
    // Without a current database the fields keep their defaults and neither signal is emitted.
    if (!DatabaseProvider::current()) return;
    const auto failure = failureOnDatabase(
        [&](AppDatabase& db) {
            const SettingsReader settings(db.settingsDao().getAll());
            m_pinLengthText = security_settings::pinLengthText(settings);
            m_autoLockText = security_settings::autoLockText(settings);
            m_requireManager = settings.requireManagerForDiscount();
            m_storedPinLength = pin_rules::lengthOf(settings);
        },
        "loading the security settings");
    // A successful read clears any earlier error text; a failed one shows the message that
    // failureOnDatabase returned.
    setErrorText(failure.value_or(QString()));
    emit loaded();
    emit stateChanged();
}

QString SecuritySettingsViewModel::pinLengthHelp() const {
    // When the stored length is already the longest allowed there is no range to offer, so the
    // help gives only the reason.
    if (m_storedPinLength >= pin_rules::kLongest) return QStringLiteral("الرموز الحالية قد تكون بهذا الطول");
    // With a stored length of 4 the range starts at 4, because existing PINs may already be that
    // long.
    return QStringLiteral("من %1 إلى %2 خانات؛ لا يقل عن الطول الحالي لأن الرموز الحالية قد تكون بطوله")
        .arg(m_storedPinLength)
        .arg(pin_rules::kLongest);
}

QString SecuritySettingsViewModel::autoLockHelp() const {
    return QStringLiteral("0 لإيقاف القفل التلقائي، وحتى %1 دقيقة").arg(security_settings::kLongestAutoLockMinutes);
}

bool SecuritySettingsViewModel::save() {
    // A second save is refused while one is still running.
    if (saving()) return false;
    // The stored length is passed so that parse can refuse a length below the current one.
    const auto input = security_settings::parse(m_pinLengthText, m_autoLockText, m_requireManager, m_storedPinLength);
    m_pinLengthError = input.pinLengthError;
    m_autoLockError = input.autoLockError;
    // input.value is empty when any field was refused, and the per-field errors just set are what
    // is shown; that result becomes save's return value.
    if (!input.value) return showFieldProblems();
    return runSave(
        [&](AppDatabase& db) {
            security_settings::save(db, *input.value, actingUser().id());
            // This runs only if security_settings::save did not throw, so a failed write leaves
            // the old lower bound in place.
            m_storedPinLength = input.value->pinLength;
        },
        QStringLiteral("تم الحفظ"), "saving the security settings");
}

}  // namespace ledgra
