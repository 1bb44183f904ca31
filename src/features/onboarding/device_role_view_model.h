/*
 * Declares the first-run role form for QML: the role, the device name, the primary's host and
 * port, and the two sync switches. All of them report through a single changed signal. The role is
 * read-only as a property and changes only through selectRole.
 */
#pragma once

#include "features/common/form_view_model.h"

namespace ledgra {

// First-run choice of the device role (primary or companion); saving ends with `finished`.
class DeviceRoleViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY changed)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY changed)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY changed)
    Q_PROPERTY(bool syncEnabled READ syncEnabled WRITE setSyncEnabled NOTIFY changed)
    Q_PROPERTY(bool offlineQueueEnabled READ offlineQueueEnabled WRITE setOfflineQueueEnabled NOTIFY changed)
public:
    // Starts as primary, with the primary's default name already in the name field.
    explicit DeviceRoleViewModel(QObject* parent = nullptr);

    bool secondary() const { return m_secondary; }
    QString deviceName() const { return m_name; }
    QString host() const { return m_host; }
    QString port() const { return m_port; }
    bool syncEnabled() const { return m_sync; }
    bool offlineQueueEnabled() const { return m_offline; }
    void setDeviceName(const QString& v);
    void setHost(const QString& v);
    void setPort(const QString& v);
    void setSyncEnabled(bool v);
    void setOfflineQueueEnabled(bool v);

    // Selecting a role also resets the name to that role's default.
    Q_INVOKABLE void selectRole(bool secondary);
    Q_INVOKABLE void save();

signals:
    void changed();

private:
    // False means primary, the role whose default name the constructor puts in m_name.
    bool m_secondary = false;
    QString m_name;
    QString m_host;
    // The port is kept as typed text and starts at 8787.
    QString m_port = QStringLiteral("8787");
    // Sync and the offline queue both start switched on.
    bool m_sync = true;
    bool m_offline = true;
};

}  // namespace ledgra
