#pragma once

#include "core/setup/setup_status.h"
#include "sync_protocol.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace ledgra {

class AppDatabase;

namespace sync {
class SyncServer;
}

// How a request to the primary ended: its status, or the Arabic reason it failed.
struct SyncOutcome {
    bool ok = false;
    sync::LocalSyncStatus status;
    QString error;
};

// Catalog sync between the devices of one shop. On the primary it runs the
// HTTP server (sync::SyncServer); on a companion it pulls the primary's
// catalog, pushes its own and tests the connection (sync::SyncHttpClient).
//
// Nothing here blocks the screens' thread: the server has threads of its
// own, requests and imports run on this service's workers with their own
// database connection, and their outcome arrives on the thread that asked
// (the screens'), where the live lists are told of the new catalog.
class LocalSyncService : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const SyncOutcome&)>;
    using Applied = std::function<void(bool ok, const QString& error)>;

    explicit LocalSyncService(QObject* parent = nullptr);
    ~LocalSyncService() override;  // stops the server and waits for the workers

    // Sizes and times (tests shorten them).
    void setLimits(const sync::SyncLimits& limits) { m_limits = limits; }
    const sync::SyncLimits& limits() const { return m_limits; }
    // The interface the server binds ("0.0.0.0"; tests use "127.0.0.1").
    void setBindAddress(const QString& address) { m_bindAddress = address; }
    // The interface every service made after this call binds (test programs: loopback only).
    static void setDefaultBindAddress(const QString& address);

    // Applies a device setup: sync off stops the server; a primary serves on
    // the setup's port; a companion stops serving and pulls the catalog in
    // the background, at most once per 45 seconds for one address. A call
    // that arrives while another is applied waits for it, and only the
    // latest waiting setup is applied; one replaced that way reports so.
    // `applied` is called on this object's thread once the setup is in force.
    void configure(AppDatabase& db, const DeviceSetupStatus& setup, Applied applied = {});

    // The server (on this object's thread, blocking until it is bound).
    // Throws AppError when the port cannot be taken. Port 0 takes any free port.
    void startServer(AppDatabase& db, int port);
    void stopServer();
    bool serverRunning() const;
    int serverPort() const;

    // Requests to the primary named by `setup`, with the key stored on this device.
    void syncCatalogFromPrimary(AppDatabase& db, const DeviceSetupStatus& setup, Done done = {});
    void pushCatalogToPrimary(AppDatabase& db, const DeviceSetupStatus& setup, Done done = {});
    void testPrimaryConnection(AppDatabase& db, const DeviceSetupStatus& setup, Done done = {});

    // This machine's network addresses, without loopback, sorted.
    static QStringList localIpAddresses();
    // The primary's pairing key, made (128 random bits) when there is none yet.
    static QString ensurePairingKey(AppDatabase& db);

    // The pull's progress: "receiving" (bytes, total -1 when unknown) then "importing" (rows).
    enum class Phase { receiving, importing };

signals:
    void pullProgress(ledgra::LocalSyncService::Phase phase, qint64 done, qint64 total);
    // The catalog of this device was replaced (a pull, or a companion's push).
    void catalogReplaced();

private:
    struct ConfigureRequest {
        QPointer<AppDatabase> db;
        DeviceSetupStatus setup;
        Applied applied;
    };
    void runConfigure(ConfigureRequest request);
    void finishConfigure(const ConfigureRequest& request, bool ok, const QString& error);
    void startServerOnWorker(const QString& databasePath, int port);  // control thread only
    void stopServerOnWorker();
    void announceCatalogChange(AppDatabase* db);
    // Runs `work` on a worker and hands its outcome to `done` on this thread,
    // telling the live lists of `changed` tables once it succeeded.
    void runRequest(AppDatabase* db, const QString& host, Done done, std::function<SyncOutcome(std::stop_token)> work,
                    const QStringList& changed);

    sync::SyncLimits m_limits;
    QString m_bindAddress;
    QThreadPool m_control;  // the server's start and stop, one after another
    QThreadPool m_workers;  // requests to the primary and their imports
    std::stop_source m_stop;
    std::unique_ptr<sync::SyncServer> m_server;  // touched on the control thread only
    std::atomic<int> m_serverPort{0};
    QPointer<AppDatabase> m_serverDb;  // whose lists hear of a companion's push
    bool m_configuring = false;
    std::optional<ConfigureRequest> m_pending;
    QString m_lastPullKey;
    std::optional<qint64> m_lastPullAt;
};

}  // namespace ledgra
