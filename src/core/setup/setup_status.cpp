/*
 * Answers the two start-up questions from the settings table: whether business setup is done and
 * with which type, and how this device is set up. businessSetupStatus may write settings to repair
 * or upgrade an older file, while deviceSetupStatus only reads.
 */
#include "setup_status.h"

#include "core/catalog/products_dao.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_reader.h"

namespace ledgra {

BusinessSetupStatus SetupStatusService::businessSetupStatus(AppDatabase& db) {
    auto& settings = db.settingsDao();
    const auto completed = settings.getValue(keys::setupCompleted);
    const auto parsed = parseBusinessType(settings.getValue(keys::businessType));

    // A completed setup whose stored type is missing or unreadable is rewritten as retail, so
    // later reads find a stored type.
    if (completed == QStringLiteral("true")) {
        if (!parsed) settings.setValue(keys::businessType, businessTypeName(BusinessType::retail));
        return {true, parsed.value_or(BusinessType::retail)};
    }
    // No completed flag and no products means a fresh file, so the first-run flow still has to
    // run.
    if (db.productsDao().all().empty()) return {false, std::nullopt};

    // A file from before the first-run flow: it already sells, keep it selling.
    const BusinessType type = parsed.value_or(BusinessType::retail);
    db.transaction([&] {
        settings.setValue(keys::businessType, businessTypeName(type));
        settings.setValue(keys::setupCompleted, QStringLiteral("true"));
    });
    return {true, type};
}

DeviceSetupStatus SetupStatusService::deviceSetupStatus(AppDatabase& db) {
    const SettingsReader s(db.settingsDao().getAll());
    DeviceSetupStatus status;
    // Only the exact text "true" counts, so a missing or malformed flag leaves device setup
    // pending and sync off.
    status.completed = s.eqTrue(keys::deviceSetupCompleted);
    status.mode =
        s.raw(keys::deviceMode) == QStringLiteral("secondary") ? PosDeviceMode::secondary : PosDeviceMode::primary;
    status.primaryHost = s.textOr(keys::primaryDeviceHost, QString());
    status.primaryPort = s.textOr(keys::primaryDevicePort, QStringLiteral("8787"));
    status.syncEnabled = s.eqTrue(keys::syncEnabled);
    return status;
}

BusinessType currentBusinessType(const std::optional<BusinessSetupStatus>& status) {
    if (status && status->businessType) return *status->businessType;
    return BusinessType::retail;
}

}  // namespace ledgra
