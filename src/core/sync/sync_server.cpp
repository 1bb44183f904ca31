/*
 * Runs the primary's sync endpoint on cpp-httplib. start binds the port, then a listener thread
 * serves requests on a pool of at least two threads until stop. Every request passes through route
 * first, which checks the peer's network, the path and the pairing key. For a push it also checks
 * the declared size and the accept-pushes setting, all before any body is read, and only an
 * accepted push goes on to importPushed. Each request opens its own database connection from the
 * configured path, catalog replies are streamed piece by piece, and a finished import calls the
 * callback given to setOnCatalogImported on the request's thread.
 */
#include "sync_server.h"

#include "catalog_snapshot.h"
#include "core/database/connection.h"
#include "core/errors/app_error.h"
#include "core/json/ordered_json.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"

#include <httplib.h>
#include <QLoggingCategory>

#include <atomic>
#include <mutex>
#include <thread>

namespace ledgra::sync {

Q_LOGGING_CATEGORY(lcSyncServer, "tallyra.sync.server", QtInfoMsg)

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

// A connection of the request's own; the schema is the application's, made
// before the server started.
std::unique_ptr<db::Connection> openDatabase(const QString& path) {
    auto conn = std::make_unique<db::Connection>(path);
    conn->exec(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL"));
    return conn;
}

std::optional<QString> settingOf(db::Connection& conn, const QString& key) {
    db::Statement& st = conn.prepare(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
    st.bindAll({key});
    std::optional<QString> value;
    // A missing row and a NULL value both give nullopt.
    if (st.step() && !st.isNullAt(0)) value = st.textValue(0);
    st.reset();
    return value;
}

// Every JSON reply is marked no-store, so no cache keeps a catalog or a refusal.
void answer(httplib::Response& res, int status, const json::OrderedJson& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    const QByteArray text = body.toCompactJson();
    res.set_content(text.constData(), static_cast<size_t>(text.size()), kJsonType);
}

void refuse(httplib::Response& res, int status, const QString& message) {
    answer(res, status,
           json::OrderedJson::object().set(QStringLiteral("ok"), false).set(QStringLiteral("message"), message));
}

// The reply of ping and of a completed import.
json::OrderedJson deviceReply(db::Connection& conn, const QString& message) {
    // The name falls back to defaultPrimaryName when the setting is absent or NULL. The count
    // leaves out products marked deleted, and the time is local time in the snapshot's format.
    const auto name = settingOf(conn, keys::deviceName);
    const qint64 count = conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM products WHERE is_deleted = 0"));
    return json::OrderedJson::object()
        .set(QStringLiteral("ok"), true)
        .set(QStringLiteral("message"), message)
        .set(QStringLiteral("deviceName"), name ? *name : defaultPrimaryName())
        .set(QStringLiteral("productCount"), count)
        .set(QStringLiteral("time"), isoLocalTime(AppEnvironment::now()));
}

QString peerOf(const httplib::Request& req) {
    return QString::fromStdString(req.remote_addr);
}

}  // namespace

struct SyncServer::Impl {
    Options options;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;
    // stop sets this so that catalog streams still being written give up at their next piece.
    std::atomic<bool> stopping{false};
    int port = 0;
    std::mutex importing;  // pushes replace the catalog one after another
    // Guards onImported, which setOnCatalogImported changes on the caller's thread while imports
    // call it on server threads.
    std::mutex callbackLock;
    std::function<void()> onImported;

    httplib::Server::HandlerResponse route(const httplib::Request& req, httplib::Response& res);
    bool keyMatches(const httplib::Request& req, db::Connection& conn) const;
    void serveCatalog(httplib::Response& res);
    void importPushed(const httplib::Request& req, httplib::Response& res);
};

bool SyncServer::Impl::keyMatches(const httplib::Request& req, db::Connection& conn) const {
    // Both keys are normalised first, so a typed key with dashes or in upper case still matches. A
    // stored key that does not normalise becomes empty and refuses everyone.
    const QByteArray expected = normalizedPairingKey(settingOf(conn, keys::syncPairingKey).value_or(QString()));
    const QByteArray given = normalizedPairingKey(QString::fromStdString(req.get_header_value(kKeyHeader)));
    return sameKey(expected, given);
}

// Every request comes here first, before its body is read.
httplib::Server::HandlerResponse SyncServer::Impl::route(const httplib::Request& req, httplib::Response& res) {
    using R = httplib::Server::HandlerResponse;
    const QString path = QString::fromStdString(req.path);
    const QString peer = peerOf(req);
    // The network check comes before the path check, so a peer outside the private ranges gets 403
    // for every path.
    if (!isPrivatePeer(peer)) {
        qCWarning(lcSyncServer).noquote()
            << "refused" << QString::fromStdString(req.method) << path << "from" << peer << ": not a private network";
        refuse(res, 403, outsideNetworkMessage());
        return R::Handled;
    }
    // Only the import path needs POST. Ping and the catalog are answered for any method, and the
    // import path reached by GET gets 404.
    const bool isImport = path == importPath && req.method == "POST";
    if (path != pingPath && path != catalogPath && !isImport) {
        refuse(res, 404, notFoundMessage());
        return R::Handled;
    }
    try {
        auto conn = openDatabase(options.databasePath);
        // Ping is answered before the key check, so a companion can test whether the primary is
        // reachable without a key.
        if (path == pingPath) {
            answer(res, 200, deviceReply(*conn, pingMessage()));
            return R::Handled;
        }
        if (!keyMatches(req, *conn)) {
            qCWarning(lcSyncServer).noquote()
                << "refused" << path << "from" << peer << ": wrong or missing pairing key";
            refuse(res, 401, wrongKeyMessage());
            return R::Handled;
        }
        if (path == catalogPath) {
            // The connection used for the checks is closed before streaming, because the snapshot
            // writer opens its own connection from the path.
            conn.reset();
            serveCatalog(res);
            return R::Handled;
        }
        // A push: its size is known and allowed before any of it is read.
        if (!req.has_header("Content-Length") || req.has_header("Transfer-Encoding")) {
            refuse(res, 411, lengthRequiredMessage());
            return R::Handled;
        }
        const std::string lengthText = req.get_header_value("Content-Length");
        bool ok = false;
        const qlonglong length = QByteArray::fromStdString(lengthText).toLongLong(&ok);
        // Example: a length of "abc", of "-1" or one byte above maxBodyBytes gets 413 here, before
        // the library reads any of the body.
        if (!ok || length < 0 || length > options.limits.maxBodyBytes) {
            qCWarning(lcSyncServer).noquote()
                << "refused a push of" << QString::fromStdString(lengthText) << "bytes from" << peer;
            refuse(res, 413, tooLargeMessage());
            return R::Handled;
        }
        // Pushes are taken only when the setting is exactly "true", so a missing setting refuses
        // them.
        if (settingOf(*conn, keys::syncAcceptPushes) != QStringLiteral("true")) {
            qCInfo(lcSyncServer).noquote() << "refused a push from" << peer << ": pushes are switched off";
            refuse(res, 403, pushesRefusedMessage());
            return R::Handled;
        }
    } catch (const std::exception& e) {
        qCWarning(lcSyncServer).noquote() << path << "failed:" << e.what();
        refuse(res, 500, userMessageOf(e));
        return R::Handled;
    }
    // Unhandled lets the library read the body, up to its payload limit, and hand the request to
    // the import handler.
    return R::Unhandled;  // the import handler reads the body
}

void SyncServer::Impl::serveCatalog(httplib::Response& res) {
    // The first piece is made here, so a failure to read still answers 500;
    // the rest is written as the client takes it.
    auto writer = std::make_shared<CatalogSnapshotWriter>(options.databasePath, options.dataFolder);
    auto first = std::make_shared<QByteArray>();
    writer->next(*first);
    res.status = 200;
    res.set_header("Cache-Control", "no-store");
    res.set_chunked_content_provider(
        kJsonType,
        [this, writer, first](size_t, httplib::DataSink& sink) {
            // Returning false ends the connection, so a download still in progress stops at its
            // next piece once stop has begun.
            if (stopping) return false;
            try {
                // The first piece, made up front, is sent on the first call and then emptied, so
                // later calls ask the writer for the next piece.
                QByteArray piece = std::exchange(*first, {});
                const bool more = !piece.isEmpty() || writer->next(piece);
                if (!more) {
                    sink.done();
                    return true;
                }
                return sink.write(piece.constData(), static_cast<size_t>(piece.size()));
            } catch (const std::exception& e) {
                // Too late for a status: the connection ends and the client sees a broken reply.
                qCWarning(lcSyncServer) << "writing the catalog failed:" << e.what();
                return false;
            }
        },
        [writer](bool success) {
            if (success) qCInfo(lcSyncServer) << "catalog sent:" << writer->productCount() << "products";
        });
}

void SyncServer::Impl::importPushed(const httplib::Request& req, httplib::Response& res) {
    const QString peer = peerOf(req);
    try {
        // The lock is held for the whole import and its reply, so two pushes never replace the
        // catalog at once; a second push waits for the first.
        std::lock_guard lock(importing);
        auto conn = openDatabase(options.databasePath);
        QByteArray body = QByteArray::fromStdString(req.body);
        const std::int64_t imported = importCatalogSnapshot(*conn, std::move(body), options.dataFolder);
        qCInfo(lcSyncServer).noquote() << "catalog replaced by a push from" << peer << ":" << imported << "products";
        answer(res, 200, deviceReply(*conn, importedMessage()));
        // The callback runs on this server thread after the reply is set, while the import lock is
        // still held.
        std::lock_guard callback(callbackLock);
        if (onImported) onImported();
    } catch (const std::exception& e) {
        qCWarning(lcSyncServer).noquote() << "push from" << peer << "failed:" << e.what();
        refuse(res, 500, userMessageOf(e));
    }
}

SyncServer::SyncServer(Options options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
}

SyncServer::~SyncServer() {
    stop();
}

void SyncServer::setOnCatalogImported(std::function<void()> callback) {
    std::lock_guard lock(m_impl->callbackLock);
    m_impl->onImported = std::move(callback);
}

void SyncServer::start(int port) {
    // Calling start again first stops a running server, so start can also move the server to
    // another port.
    stop();
    Impl& d = *m_impl;
    d.stopping = false;
    auto server = std::make_unique<httplib::Server>();
    const SyncLimits& limits = d.options.limits;
    const auto idle = std::chrono::duration_cast<std::chrono::microseconds>(limits.serverIdleTimeout);
    // The idle limit is rounded up to whole seconds and kept at 1 or more. Example: 30000 ms gives
    // 30, 1500 ms gives 2 and 0 gives 1.
    const time_t idleSeconds = std::max<time_t>(1, static_cast<time_t>((idle.count() + 999999) / 1000000));
    // A body above maxBodyBytes is refused by the library itself, and the error handler below
    // rewrites that 413 reply.
    server->set_payload_max_length(static_cast<size_t>(limits.maxBodyBytes));
    server->set_read_timeout(limits.serverIdleTimeout);
    server->set_write_timeout(limits.serverIdleTimeout);
    server->set_keep_alive_timeout(idleSeconds);
    // One request per connection: an unread body is never taken for the next request.
    server->set_keep_alive_max_count(1);
    const int threads = std::max(2, d.options.threads);
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server->set_pre_routing_handler(
        [&d](const httplib::Request& req, httplib::Response& res) { return d.route(req, res); });
    server->Post(importPath.toStdString(),
                 [&d](const httplib::Request& req, httplib::Response& res) { d.importPushed(req, res); });
    // Replies whose status is not 413 and that already have a body keep it. Only empty ones get
    // the not-found text, whatever their status.
    server->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // The library's own refusals (a body over the limit, a malformed request) in the same shape.
        if (res.status == 413)
            refuse(res, 413, tooLargeMessage());
        else if (res.body.empty())
            refuse(res, res.status, notFoundMessage());
        qCInfo(lcSyncServer).noquote() << "answered" << res.status << "to" << QString::fromStdString(req.path);
    });
    const std::string host = d.options.bindAddress.toStdString();
    int bound = port;
    bool ok = false;
    // Port 0 asks the system for any free port. bind_to_any_port returns that port, or a value
    // that is not positive on failure.
    if (port == 0) {
        bound = server->bind_to_any_port(host);
        ok = bound > 0;
    } else {
        ok = server->bind_to_port(host, port);
    }
    // On failure the unbound server is dropped with its local pointer, and the service stays
    // stopped.
    if (!ok) {
        throw AppError(QStringLiteral("تعذر فتح منفذ المزامنة %1؛ قد يكون برنامج آخر يستخدمه").arg(port),
                       QStringLiteral("binding %1:%2 failed").arg(d.options.bindAddress).arg(port));
    }
    d.port = bound;
    d.server = std::move(server);
    httplib::Server* running = d.server.get();
    // finished is shared with the thread, so the wait below also ends when listening fails and the
    // thread returns without ever running.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    d.listener = std::thread([running, finished] {
        running->listen_after_bind();
        *finished = true;
    });
    // stop() only reaches a server that has begun listening.
    while (!running->is_running() && !*finished) std::this_thread::yield();
    qCInfo(lcSyncServer).noquote() << "serving the catalog on" << d.options.bindAddress << "port" << bound;
}

void SyncServer::stop() {
    Impl& d = *m_impl;
    if (!d.server) return;
    // stopping is set before the server stops so that streaming replies quit, letting the join
    // below finish.
    d.stopping = true;
    d.server->stop();
    if (d.listener.joinable()) d.listener.join();  // the listener returns once its requests have ended
    d.server.reset();
    qCInfo(lcSyncServer) << "stopped serving on port" << d.port;
    d.port = 0;
}

// Running means a bound server is held, from a successful start until stop.
bool SyncServer::isRunning() const {
    return m_impl->server != nullptr;
}

int SyncServer::port() const {
    return m_impl->port;
}

}  // namespace ledgra::sync
