#pragma once

#include "core/setup/device_setup.h"
#include "core/sync/local_sync_service.h"
#include "features/common/form_view_model.h"

#include <QPointer>
#include <QStringList>

namespace ledgra {

// The network settings screen: this device's role and name, the primary's
// address and port, the sync switches and keys, and the sync actions run by
// hand. Fields are read once when the screen opens and stored only by a
// button. Each action says how it went in `statusMessage` (and `told`, for
// the message bar); the three groups of buttons have a busy flag each.
class DeviceNetworkViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* service READ service WRITE setService NOTIFY changed)
    Q_PROPERTY(bool secondary READ secondary WRITE setSecondary NOTIFY changed)
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY changed)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY changed)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY changed)
    Q_PROPERTY(bool syncEnabled READ syncEnabled WRITE setSyncEnabled NOTIFY changed)
    Q_PROPERTY(bool offlineQueueEnabled READ offlineQueueEnabled WRITE setOfflineQueueEnabled NOTIFY changed)
    Q_PROPERTY(bool acceptPushes READ acceptPushes WRITE setAcceptPushes NOTIFY changed)
    Q_PROPERTY(QString pairingKey READ pairingKey NOTIFY changed)
    Q_PROPERTY(QString primaryKey READ primaryKey WRITE setPrimaryKey NOTIFY changed)
    Q_PROPERTY(QString primaryKeyError READ primaryKeyError NOTIFY changed)
    Q_PROPERTY(QString hostLabel READ hostLabel NOTIFY changed)
    Q_PROPERTY(QString hostHelp READ hostHelp NOTIFY changed)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY changed)
    Q_PROPERTY(QStringList addresses READ addresses NOTIFY changed)
    Q_PROPERTY(bool savingSetup READ savingSetup NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(bool transferring READ transferring NOTIFY changed)
    // The pull's progress: 0…1, or -1 while its size is not known yet.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
public:
    explicit DeviceNetworkViewModel(QObject* parent = nullptr);

    QObject* service() const { return m_service; }
    void setService(QObject* service);
    bool secondary() const { return m_mode == PosDeviceMode::secondary; }
    // Changing the role also puts that role's default name in the name field.
    void setSecondary(bool secondary);
    QString deviceName() const { return m_name; }
    void setDeviceName(const QString& v);
    QString host() const { return m_host; }
    void setHost(const QString& v);
    QString port() const { return m_port; }
    void setPort(const QString& v);
    bool syncEnabled() const { return m_sync; }
    void setSyncEnabled(bool on);
    bool offlineQueueEnabled() const { return m_offline; }
    void setOfflineQueueEnabled(bool on);
    bool acceptPushes() const { return m_acceptPushes; }
    void setAcceptPushes(bool on);
    QString pairingKey() const { return m_pairingKey; }
    QString primaryKey() const { return m_primaryKey; }
    void setPrimaryKey(const QString& v);
    QString primaryKeyError() const { return m_primaryKeyError; }
    QString hostLabel() const;
    QString hostHelp() const;
    QString lastSyncText() const;
    QString statusMessage() const { return m_status; }
    bool statusIsError() const { return m_statusIsError; }
    QStringList addresses() const { return m_addresses; }
    bool savingSetup() const { return m_savingSetup; }
    bool checking() const { return m_checking; }
    bool transferring() const { return m_transferring; }
    double progress() const { return m_progress; }
    QString progressText() const { return m_progressText; }

    // Reads the stored setup once; later calls keep what was typed.
    Q_INVOKABLE void load();
    // Copies one of this machine's addresses into the host field.
    Q_INVOKABLE void useAddress(const QString& address);
    // Puts the pairing key on the clipboard, to paste where the companion is set up.
    Q_INVOKABLE void copyPairingKey();
    // The buttons.
    Q_INVOKABLE void saveAndRun();
    Q_INVOKABLE void startPrimary();
    Q_INVOKABLE void testConnection();
    Q_INVOKABLE void pullProducts();
    Q_INVOKABLE void pushChanges();

    // The setup the fields describe, as the rest of the system reads it.
    DeviceSetupStatus setupFromFields() const;
    static QString syncOffMessage();  // فعّل المزامنة المحلية أولا ثم اضغط حفظ وتشغيل.
    static QString noHostMessage();  // اكتب IP الجهاز الرئيسي أولا.

signals:
    void changed();
    // A status message for the floating message bar: kind "success" or "error".
    void told(const QString& message, const QString& kind);
    // The setup gates are to be evaluated again (both after a pull).
    void setupSaved(bool businessToo);

private:
    enum class Busy { setup, checking, transfer };
    void setBusy(Busy which, bool on);
    bool isBusy(Busy which) const;
    // Stores the fields; the failure's text (already shown with `prefix`) or none.
    std::optional<QString> saveSilently(const QString& failurePrefix);
    // The preconditions of an action; false (with the message shown) when one is not met.
    bool ready(bool needsHost);
    void tell(const QString& message, bool isError);
    LocalSyncService* sync() const;
    void onPullProgress(LocalSyncService::Phase phase, qint64 done, qint64 total);
    // Test, pull and push: preconditions, a silent save, the request, its message.
    using Request = void (LocalSyncService::*)(AppDatabase&, const DeviceSetupStatus&, LocalSyncService::Done);
    using Success = std::function<QString(const sync::LocalSyncStatus&)>;
    void runRequest(Busy busy, const QString& failurePrefix, const QString& progressText, const Request& request,
                    const Success& success);

    QPointer<QObject> m_service;
    QMetaObject::Connection m_progressWatch;
    bool m_loaded = false;
    PosDeviceMode m_mode = PosDeviceMode::primary;
    QString m_name = defaultDeviceName(PosDeviceMode::primary);
    QString m_host;
    QString m_port = QStringLiteral("8787");
    bool m_sync = true;
    bool m_offline = true;
    bool m_acceptPushes = false;
    QString m_pairingKey;
    QString m_primaryKey;
    QString m_primaryKeyError;
    QString m_lastSync;
    QString m_status;
    bool m_statusIsError = false;
    QStringList m_addresses;
    bool m_savingSetup = false;
    bool m_checking = false;
    bool m_transferring = false;
    double m_progress = 0;
    QString m_progressText;
};

}  // namespace ledgra
