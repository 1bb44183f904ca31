#include "security_settings_view_model.h"

#include "core/auth/pin_rules.h"
#include "core/auth/security_settings.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/settings/settings_dao.h"

namespace ledgra {

namespace {
const QString kFailurePrefix = QStringLiteral("حدث خطأ: ");
}

SecuritySettingsViewModel::SecuritySettingsViewModel(QObject* parent) : QObject(parent) {
    load();
}

void SecuritySettingsViewModel::load() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    m_error.clear();
    const auto failure = failureOf(
        [&] {
            const SettingsReader settings(db->settingsDao().getAll());
            m_pinLengthText = security_settings::pinLengthText(settings);
            m_autoLockText = security_settings::autoLockText(settings);
            m_requireManager = settings.requireManagerForDiscount();
            m_storedPinLength = pin_rules::lengthOf(settings);
        },
        kFailurePrefix, "loading the security settings");
    m_error = failure.value_or(QString());
    emit loaded();
    emit stateChanged();
}

QString SecuritySettingsViewModel::pinLengthHelp() const {
    if (m_storedPinLength >= pin_rules::kLongest) return QStringLiteral("الرموز الحالية قد تكون بهذا الطول");
    return QStringLiteral("من %1 إلى %2 خانات؛ لا يقل عن الطول الحالي لأن الرموز الحالية قد تكون بطوله")
        .arg(m_storedPinLength)
        .arg(pin_rules::kLongest);
}

QString SecuritySettingsViewModel::autoLockHelp() const {
    return QStringLiteral("0 لإيقاف القفل التلقائي، وحتى %1 دقيقة").arg(security_settings::kLongestAutoLockMinutes);
}

bool SecuritySettingsViewModel::save() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || m_saving) return false;
    m_error.clear();
    const auto input = security_settings::parse(m_pinLengthText, m_autoLockText, m_requireManager, m_storedPinLength);
    m_pinLengthError = input.pinLengthError;
    m_autoLockError = input.autoLockError;
    if (!input.value) {
        emit stateChanged();
        return false;
    }
    m_saving = true;
    emit stateChanged();
    const auto failure =
        failureOf([&] { security_settings::save(*db, *input.value, m_auth ? m_auth->userId() : std::nullopt); }, kFailurePrefix, "saving the security settings");
    m_saving = false;
    m_error = failure.value_or(QString());
    emit stateChanged();
    if (failure) return false;
    m_storedPinLength = input.value->pinLength;
    emit saved(QStringLiteral("تم الحفظ"));
    return true;
}

}  // namespace ledgra
