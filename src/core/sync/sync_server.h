#pragma once

#include "sync_protocol.h"

#include <QString>
#include <functional>
#include <memory>

namespace ledgra::sync {

// The primary's side of catalog sync: an HTTP server on threads of its own
// answering "/tallyra/ping", "/tallyra/catalog" and "/tallyra/catalog/import".
// Each request reads the database through a connection of its own (the file
// is in WAL mode, so reads never wait for the screens' writes); pushes are
// imported one at a time, each in one transaction.
//
// Only peers on a private network are answered (others get 403). The
// catalog and the import need the pairing key in the X-Tallyra-Key header
// (401 without it); an import also needs the primary's "accept pushes"
// switch (403). The key and the switch are read from the settings at each
// request, so a change applies at once.
class SyncServer {
public:
    struct Options {
        QString databasePath;
        QString dataFolder;
        SyncLimits limits;
        int threads = 4;  // concurrent clients
        QString bindAddress = QStringLiteral("0.0.0.0");
    };

    explicit SyncServer(Options options);
    ~SyncServer();  // stops and waits for the requests under way
    SyncServer(const SyncServer&) = delete;
    SyncServer& operator=(const SyncServer&) = delete;

    // Binds `port` (0: any free port) and serves until stop(). Throws
    // AppError when the port cannot be taken.
    void start(int port);
    void stop();
    bool isRunning() const;
    int port() const;

    // Called on a server thread after a push replaced the catalog.
    void setOnCatalogImported(std::function<void()> callback);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace ledgra::sync
