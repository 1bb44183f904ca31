/*
 * Turns the device setup form into settings rows and returns the matching status. After trimming,
 * a blank name falls back to the per-mode default and a blank port to "8787". Every value,
 * including the completed mark, is written inside a single db.transaction call. The returned
 * status is built from the trimmed form values, not read back from the settings.
 */
#include "device_setup.h"

#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"

namespace ledgra {

QString defaultDeviceName(PosDeviceMode mode) {
    return mode == PosDeviceMode::secondary ? QStringLiteral("جهاز مصاحب") : QStringLiteral("الجهاز الرئيسي");
}

DeviceSetupStatus saveDeviceSetup(AppDatabase& db, const DeviceSetupForm& form) {
    const QString name = form.deviceName.trimmed().isEmpty() ? defaultDeviceName(form.mode) : form.deviceName.trimmed();
    const QString host = form.host.trimmed();
    const QString port = form.port.trimmed().isEmpty() ? QStringLiteral("8787") : form.port.trimmed();
    // Flags are stored as the text "true" or "false"; deviceSetupStatus treats only the exact
    // "true" as on.
    auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    db.transaction([&] {
        auto& s = db.settingsDao();
        s.setValue(keys::deviceMode,
                   form.mode == PosDeviceMode::secondary ? QStringLiteral("secondary") : QStringLiteral("primary"));
        s.setValue(keys::deviceName, name);
        s.setValue(keys::primaryDeviceHost, host);
        s.setValue(keys::primaryDevicePort, port);
        s.setValue(keys::syncEnabled, flag(form.syncEnabled));
        s.setValue(keys::offlineQueueEnabled, flag(form.offlineQueueEnabled));
        s.setValue(keys::deviceSetupCompleted, QStringLiteral("true"));
    });
    return DeviceSetupStatus{true, form.mode, host, port, form.syncEnabled};
}

}  // namespace ledgra
