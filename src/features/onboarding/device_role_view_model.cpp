/*
 * Holds the first-run device role form. Each setter stores a value and emits changed only when it
 * differs. `save` packs the fields into one DeviceSetupForm for saveDeviceSetup inside the form's
 * save.
 */
#include "device_role_view_model.h"

#include "core/setup/device_setup.h"

namespace ledgra {

DeviceRoleViewModel::DeviceRoleViewModel(QObject* parent)
    : FormViewModel(parent), m_name(defaultDeviceName(PosDeviceMode::primary)) {
    // Relaying the base's state changes as changed lets bindings that listen only to changed also
    // follow the saving state.
    connect(this, &FormViewModel::stateChanged, this, &DeviceRoleViewModel::changed);
}

void DeviceRoleViewModel::setSyncEnabled(bool v) {
    if (m_sync == v) return;
    m_sync = v;
    emit changed();
}
void DeviceRoleViewModel::setOfflineQueueEnabled(bool v) {
    if (m_offline == v) return;
    m_offline = v;
    emit changed();
}

void DeviceRoleViewModel::setDeviceName(const QString& v) {
    if (m_name == v) return;
    m_name = v;
    emit changed();
}
void DeviceRoleViewModel::setHost(const QString& v) {
    if (m_host == v) return;
    m_host = v;
    emit changed();
}
void DeviceRoleViewModel::setPort(const QString& v) {
    if (m_port == v) return;
    m_port = v;
    emit changed();
}

void DeviceRoleViewModel::selectRole(bool secondary) {
    // Unlike the setters, this always emits and always overwrites the name, even when the same
    // role is picked again, so a typed name is replaced.
    m_secondary = secondary;
    m_name = defaultDeviceName(secondary ? PosDeviceMode::secondary : PosDeviceMode::primary);
    emit changed();
}

void DeviceRoleViewModel::save() {
    // A host typed while "companion" was selected is kept when primary is saved.
    const DeviceSetupForm form{
        m_name, m_secondary ? PosDeviceMode::secondary : PosDeviceMode::primary, m_offline, m_host, m_port, m_sync};
    runSave([&](AppDatabase& db) { saveDeviceSetup(db, form); }, QStringLiteral("تم حفظ إعداد الجهاز"),
            "device setup");
}

}  // namespace ledgra
