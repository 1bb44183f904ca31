#include <gtest/gtest.h>
#include <QCoreApplication>

#include "core/sync/local_sync_service.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // queued change notifications need an event loop
    // A shop set up as the primary serves its catalog: in tests, on loopback only.
    ledgra::LocalSyncService::setDefaultBindAddress(QStringLiteral("127.0.0.1"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
