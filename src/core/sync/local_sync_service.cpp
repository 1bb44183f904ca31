/*
 * Runs this device's local sync: on a primary it hosts a sync server, and on a companion it pulls
 * the catalog from the primary, pushes its own catalog to it, or tests the connection. Server
 * start and stop run on a one-thread control pool, so they never overlap. Requests to the primary
 * run on a two-thread worker pool, each opening its own database connection. Their results come
 * back through queued calls to this object's thread, where the database is told which tables
 * changed and catalogReplaced is emitted. configure applies one setup at a time and keeps only the
 * latest waiting one.
 */
#include "local_sync_service.h"

#include "catalog_snapshot.h"
#include "core/database/app_database.h"
#include "core/database/connection.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "sync_client.h"
#include "sync_server.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QtConcurrent>

namespace ledgra {

// Info and more severe messages are on by default for this category.
Q_LOGGING_CATEGORY(lcSync, "tallyra.sync", QtInfoMsg)

namespace {

// If runConfigure sees the same host and port again within this window, it skips the automatic
// pull.
constexpr qint64 kAutoPullWindowMs = 45 * 1000;
// Throttle for pullProgress: unforced reports closer together than this are dropped.
constexpr qint64 kProgressEveryMs = 100;

// The folder holding the database file, e.g. "/data/app.db" gives "/data".
QString dataFolderOf(const AppDatabase& db) {
    return QFileInfo(db.path()).absolutePath();
}

std::unique_ptr<db::Connection> openWorkerConnection(const QString& path) {
    auto conn = std::make_unique<db::Connection>(path);
    conn->exec(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL"));
    return conn;
}

// Writes the time as an update, or as an insert when the update changed zero rows, so the key
// exists afterwards either way.
void storeLastSync(db::Connection& conn) {
    const QString now = sync::isoLocalTime(AppEnvironment::now());
    if (conn.execute(QStringLiteral("UPDATE settings SET value = ? WHERE key = ?"), {now, keys::lastSyncAt}) == 0)
        conn.execute(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, ?)"), {keys::lastSyncAt, now});
}

// Tables a catalog import rewrites. "settings" is included because the snapshot carries sales
// settings and storeLastSync writes there too.
const QStringList& catalogTables() {
    static const QStringList tables{QStringLiteral("categories"), QStringLiteral("products"),
                                    QStringLiteral("product_variants"), QStringLiteral("product_bundle_items"),
                                    QStringLiteral("settings")};
    return tables;
}

// What a worker needs to reach the primary, read on the screens' thread.
struct Target {
    QString host;
    int port = sync::kDefaultPort;
    // The normalized primaryDeviceKey setting; empty when the setting is absent.
    QByteArray key;
    QString databasePath;
    QString dataFolder;
};

// Built on the caller's thread because it reads settings through `db`. Worker lambdas capture this
// copy and never touch `db`.
Target targetOf(AppDatabase& db, const DeviceSetupStatus& setup) {
    Target t;
    t.host = setup.primaryHost.trimmed();
    t.port = sync::portOf(setup.primaryPort);
    t.key = sync::normalizedPairingKey(db.settingsDao().getValue(keys::primaryDeviceKey).value_or(QString()));
    t.databasePath = db.path();
    t.dataFolder = dataFolderOf(db);
    return t;
}

// The count may arrive as a string or a number. A number is truncated, e.g. 12.0 gives "12".
// Anything else gives an empty string, so the caller's toLongLong fails and it falls back.
QString countOrDefault(const QJsonObject& reply, const QString& key) {
    const QJsonValue v = reply.value(key);
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(static_cast<qint64>(v.toDouble()));
    return {};
}

// Process-wide default that each new service copies in its constructor. Changing it affects only
// services constructed afterwards.
QString& defaultBindAddress() {
    static QString address = QStringLiteral("0.0.0.0");
    return address;
}

}  // namespace

void LocalSyncService::setDefaultBindAddress(const QString& address) {
    defaultBindAddress() = address;
}

// With one control thread, server starts, stops and configure work run strictly in submission
// order.
LocalSyncService::LocalSyncService(QObject* parent) : QObject(parent), m_bindAddress(defaultBindAddress()) {
    m_control.setMaxThreadCount(1);
    m_workers.setMaxThreadCount(2);
    // Idle workers leave soon: this service is mostly waiting.
    m_control.setExpiryTimeout(5000);
    m_workers.setExpiryTimeout(5000);
}

// The stop is requested first so running requests can end early. Then both pools are drained
// before the server is destroyed.
LocalSyncService::~LocalSyncService() {
    m_stop.request_stop();
    m_workers.waitForDone();
    m_control.waitForDone();
    m_server.reset();
}

QStringList LocalSyncService::localIpAddresses() {
    QStringList addresses;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        // The server listens on IPv4 only, so only those addresses can be typed into a companion.
        if (address.protocol() != QAbstractSocket::IPv4Protocol) continue;
        const QString text = address.toString();
        if (text.startsWith(QStringLiteral("127.")) || text == u"0.0.0.0") continue;
        if (!addresses.contains(text)) addresses << text;
    }
    addresses.sort();
    return addresses;
}

// Returns the stored raw value when it normalizes to something non-empty. Otherwise it makes a new
// key and saves it.
QString LocalSyncService::ensurePairingKey(AppDatabase& db) {
    auto& settings = db.settingsDao();
    const QString stored = settings.getValue(keys::syncPairingKey).value_or(QString());
    if (!sync::normalizedPairingKey(stored).isEmpty()) return stored;
    const QString key = sync::newPairingKey();
    settings.setValue(keys::syncPairingKey, key);
    qCInfo(lcSync) << "a new pairing key was made";
    return key;
}

// m_serverPort is nonzero only while a server is up. It is written on the control thread and can
// be read from any thread.
bool LocalSyncService::serverRunning() const {
    return m_serverPort.load() != 0;
}

int LocalSyncService::serverPort() const {
    return m_serverPort.load();
}

// Runs on the control thread. A running server is kept when `port` is 0 (any port) or matches its
// port. Otherwise the old server is stopped before the new one starts.
void LocalSyncService::startServerOnWorker(const QString& databasePath, int port) {
    if (m_server && m_server->isRunning() && (port == 0 || m_server->port() == port)) return;
    stopServerOnWorker();
    sync::SyncServer::Options options;
    options.databasePath = databasePath;
    options.dataFolder = QFileInfo(databasePath).absolutePath();
    options.limits = m_limits;
    options.bindAddress = m_bindAddress;
    auto server = std::make_unique<sync::SyncServer>(options);
    // Called from the server's side. The queued hop moves the work to this object's thread before
    // m_serverDb is used.
    server->setOnCatalogImported([this] {
        // A companion's push replaced the catalog through the server's connection.
        QMetaObject::invokeMethod(
            this, [this] { announceCatalogChange(m_serverDb); }, Qt::QueuedConnection);
    });
    server->start(port);
    m_serverPort = server->port();
    m_server = std::move(server);
}

void LocalSyncService::stopServerOnWorker() {
    if (!m_server) return;
    // Zeroed before the reset, so serverRunning reports false while the server is being torn down.
    m_serverPort = 0;
    m_server.reset();
}

// Blocks the caller until the control thread has started the server. A failure there comes back as
// a message and is rethrown here as an AppError.
void LocalSyncService::startServer(AppDatabase& db, int port) {
    ensurePairingKey(db);
    m_serverDb = &db;
    const QString path = db.path();
    const QString error = QtConcurrent::run(&m_control, [this, path, port]() -> QString {
                              try {
                                  startServerOnWorker(path, port);
                                  return {};
                              } catch (const std::exception& e) {
                                  qCWarning(lcSync) << "starting the server failed:" << e.what();
                                  return userMessageOf(e);
                              }
                          }).result();
    if (!error.isEmpty()) throw AppError(error);
}

void LocalSyncService::stopServer() {
    // Blocks until the control thread has stopped the server.
    QtConcurrent::run(&m_control, [this] { stopServerOnWorker(); }).waitForFinished();
}

void LocalSyncService::configure(AppDatabase& db, const DeviceSetupStatus& setup, Applied applied) {
    ConfigureRequest request{QPointer<AppDatabase>(&db), setup, std::move(applied)};
    // A replaced waiting request gets applied(false, …). The one currently running still finishes
    // normally.
    if (m_configuring) {
        // Only the latest waiting setup is applied; one it replaces says so.
        if (m_pending && m_pending->applied)
            m_pending->applied(false, QStringLiteral("وصل إعداد أحدث قبل تطبيق هذا الإعداد، فطُبّق الأحدث"));
        m_pending = std::move(request);
        return;
    }
    runConfigure(std::move(request));
}

// m_configuring is set first. Every path, including the early returns, reaches finishConfigure,
// which clears it. request.db is a QPointer, so it is null if the database has been destroyed.
void LocalSyncService::runConfigure(ConfigureRequest request) {
    m_configuring = true;
    if (!request.db) return finishConfigure(request, false, QStringLiteral("قاعدة البيانات غير متاحة"));
    AppDatabase& db = *request.db;
    const DeviceSetupStatus setup = request.setup;
    const QString path = db.path();
    std::function<void()> work;
    // Sync off and companion mode both stop any server; only primary mode starts one.
    if (!setup.syncEnabled) {
        work = [this] { stopServerOnWorker(); };
    } else if (setup.mode == PosDeviceMode::primary) {
        try {
            ensurePairingKey(db);
        } catch (const std::exception& e) {
            qCWarning(lcSync) << "making the pairing key failed:" << e.what();
            return finishConfigure(request, false, userMessageOf(e));
        }
        m_serverDb = &db;
        const int port = sync::portOf(setup.primaryPort);
        work = [this, path, port] { startServerOnWorker(path, port); };
    } else {
        work = [this] { stopServerOnWorker(); };
        // A companion pulls in the background, once per 45 seconds for one address.
        const QString pullKey = setup.primaryHost + u':' + setup.primaryPort;
        const qint64 now = AppEnvironment::steadyMs();
        // m_lastPullAt starts empty, so the first pull always runs.
        if (pullKey == m_lastPullKey && m_lastPullAt && now - *m_lastPullAt < kAutoPullWindowMs) {
            qCInfo(lcSync) << "automatic pull skipped: the last one is less than 45 seconds old";
        } else {
            m_lastPullKey = pullKey;
            m_lastPullAt = now;
            // The pull runs on the worker pool on its own, and the setup's applied callback does
            // not wait for it.
            syncCatalogFromPrimary(db, setup, [](const SyncOutcome& outcome) {
                // The companion keeps selling from the catalog it has.
                if (!outcome.ok) qCInfo(lcSync).noquote() << "automatic pull failed:" << outcome.error;
            });
        }
    }
    // The watcher is parented to this object, so finished arrives on this object's thread. It
    // deletes itself there after passing on the result.
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        const QString error = watcher->result();
        finishConfigure(request, error.isEmpty(), error);
    });
    // Runs `work` on the control thread, turning an exception into a user-facing message.
    watcher->setFuture(QtConcurrent::run(&m_control, [work]() -> QString {
        try {
            work();
            return {};
        } catch (const std::exception& e) {
            qCWarning(lcSync) << "applying the device setup failed:" << e.what();
            return userMessageOf(e);
        }
    }));
}

// After the caller's callback runs, a waiting request starts.
void LocalSyncService::finishConfigure(const ConfigureRequest& request, bool ok, const QString& error) {
    m_configuring = false;
    if (!ok) qCWarning(lcSync).noquote() << "applying the device setup failed:" << error;
    if (request.applied) request.applied(ok, error);
    if (m_pending) {
        ConfigureRequest next = std::move(*m_pending);
        m_pending.reset();
        runConfigure(std::move(next));
    }
}

// Downloads the whole catalog body, checks it looks like a JSON object, and imports it on a new
// worker connection. Then it records the sync time and reports the product count.
void LocalSyncService::syncCatalogFromPrimary(AppDatabase& db, const DeviceSetupStatus& setup, Done done) {
    const Target target = targetOf(db, setup);
    runRequest(
        &db, target.host, std::move(done),
        [this, target](std::stop_token stop) {
            // Progress goes to the screens' thread a few times a second at most.
            qint64 lastTold = -kProgressEveryMs;
            // `force` bypasses the throttle, e.g. so the switch to the importing phase is always
            // reported.
            auto tell = [this, &lastTold](Phase phase, qint64 done, qint64 total, bool force) {
                const qint64 now = AppEnvironment::steadyMs();
                if (!force && now - lastTold < kProgressEveryMs) return;
                lastTold = now;
                QMetaObject::invokeMethod(
                    this, [this, phase, done, total] { emit pullProgress(phase, done, total); }, Qt::QueuedConnection);
            };
            sync::SyncHttpClient client(target.host, target.port, target.key, m_limits, stop);
            QByteArray body =
                client.fetch(sync::SyncHttpClient::Method::get, sync::catalogPath, {},
                             [&](qint64 received, qint64 total) { tell(Phase::receiving, received, total, false); });
            // Only whitespace may come before the first '{'. For example, "  {…" passes and "x{…"
            // is refused.
            const qsizetype start = body.indexOf('{');
            if (start < 0 || !body.left(start).trimmed().isEmpty())
                throw AppError(sync::unreadableReplyMessage(),
                               QStringLiteral("the catalog reply is not a JSON object"));
            tell(Phase::importing, 0, -1, true);
            // The connection is opened only after the whole body has arrived.
            auto conn = openWorkerConnection(target.databasePath);
            const std::int64_t count = sync::importCatalogSnapshot(
                *conn, std::move(body), target.dataFolder,
                [&](qint64 done, qint64 total) { tell(Phase::importing, done, total, false); });
            storeLastSync(*conn);
            qCInfo(lcSync) << "pulled" << count << "products from the primary";
            return SyncOutcome{true, {sync::pulledMessage(), count}, {}};
        },
        catalogTables());
}

// Builds the whole snapshot in memory and posts it. It reports the primary's message and count,
// falling back to the local product count. Only "settings" is marked changed, because locally only
// the sync time is written.
void LocalSyncService::pushCatalogToPrimary(AppDatabase& db, const DeviceSetupStatus& setup, Done done) {
    const Target target = targetOf(db, setup);
    runRequest(
        &db, target.host, std::move(done),
        [this, target](std::stop_token stop) {
            sync::SnapshotBytes snapshot = sync::exportCatalogSnapshot(target.databasePath, target.dataFolder);
            sync::SyncHttpClient client(target.host, target.port, target.key, m_limits, stop);
            const QJsonObject reply =
                client.fetchObject(sync::SyncHttpClient::Method::post, sync::importPath, snapshot.json);
            const QString message = reply.value(QStringLiteral("message")).toString();
            bool ok = false;
            const qint64 counted = countOrDefault(reply, QStringLiteral("productCount")).toLongLong(&ok);
            auto conn = openWorkerConnection(target.databasePath);
            storeLastSync(*conn);
            return SyncOutcome{
                true, {message.isEmpty() ? sync::pushedMessage() : message, ok ? counted : snapshot.productCount}, {}};
        },
        {QStringLiteral("settings")});
}

// Asks the primary for a ping reply. It writes nothing, so the changed list is empty and nothing
// reloads.
void LocalSyncService::testPrimaryConnection(AppDatabase& db, const DeviceSetupStatus& setup, Done done) {
    const Target target = targetOf(db, setup);
    runRequest(
        &db, target.host, std::move(done),
        [this, target](std::stop_token stop) {
            sync::SyncHttpClient client(target.host, target.port, target.key, m_limits, stop);
            const QJsonObject reply = client.fetchObject(sync::SyncHttpClient::Method::get, sync::pingPath);
            const QString message = reply.value(QStringLiteral("message")).toString();
            bool ok = false;
            const qint64 counted = countOrDefault(reply, QStringLiteral("productCount")).toLongLong(&ok);
            return SyncOutcome{true, {message.isEmpty() ? sync::connectedMessage() : message, ok ? counted : 0}, {}};
        },
        {});
}

void LocalSyncService::runRequest(AppDatabase* db, const QString& host, Done done,
                                  std::function<SyncOutcome(std::stop_token)> work, const QStringList& changed) {
    // The refusal is queued, so `done` always runs later on this object's thread, never inside
    // this call.
    if (host.isEmpty()) {
        // Nothing is sent without an address.
        const SyncOutcome refused{false, {}, sync::missingHostMessage()};
        QMetaObject::invokeMethod(
            this,
            [done, refused] {
                if (done) done(refused);
            },
            Qt::QueuedConnection);
        return;
    }
    // A QPointer, so a database destroyed before the reply arrives is skipped.
    QPointer<AppDatabase> target(db);
    QThreadPool* pool = &m_workers;
    // The token comes from m_stop, so the destructor's request_stop reaches every running request.
    pool->start([this, target, done, work = std::move(work), changed, stop = m_stop.get_token()] {
        SyncOutcome outcome;
        try {
            // Any exception becomes a failed outcome that carries a user-facing message.
            outcome = work(stop);
        } catch (const std::exception& e) {
            qCWarning(lcSync) << "request to the primary failed:" << e.what();
            outcome = SyncOutcome{false, {}, userMessageOf(e)};
        }
        QMetaObject::invokeMethod(
            this,
            [this, target, done, outcome, changed] {
                // The worker's connection wrote: the live lists of this thread read again.
                if (outcome.ok && target) {
                    if (!changed.isEmpty()) target->noteCommittedElsewhere(changed);
                    if (changed.contains(QStringLiteral("products"))) emit catalogReplaced();
                }
                if (done) done(outcome);
            },
            Qt::QueuedConnection);
    });
}

// With a null `db`, only the signal is emitted.
void LocalSyncService::announceCatalogChange(AppDatabase* db) {
    if (db) db->noteCommittedElsewhere(catalogTables());
    emit catalogReplaced();
}

}  // namespace ledgra
