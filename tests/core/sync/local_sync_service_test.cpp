// Two devices on this machine talking over real sockets on 127.0.0.1.

#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"
#include "core/sync/sync_client.h"
#include "sync_fixture.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::awaitOutcome;
using ledgra::test::companionOf;
using ledgra::test::SyncDevice;

namespace {

// Counts a signal's emissions.
struct Counter {
    // Incremented on each emission. The sender is also the connection's context, so the link is
    // dropped when the sender is destroyed.
    int n = 0;
    template <class Sender, class Signal>
    Counter(Sender* sender, Signal signal) {
        QObject::connect(sender, signal, sender, [this] { ++n; });
    }
    int count() const { return n; }
};

// A primary serving on a free port, and a companion holding its key.
struct PairedShop {
    SyncDevice primary;
    SyncDevice companion;
    DeviceSetupStatus setup;

    // Both devices share the same limits. The primary starts serving at once, and companionOf
    // reads the port it actually bound.
    explicit PairedShop(const sync::SyncLimits& limits = {}) : primary(limits), companion(limits) {
        primary.service.startServer(*primary.db, 0);
        // The companion stores the primary's key in grouped form, so every successful request also
        // shows that the grouped form is accepted.
        companion.setSetting(keys::primaryDeviceKey, sync::groupedPairingKey(primary.setting(keys::syncPairingKey)));
        setup = companionOf(primary);
    }
    // Each helper starts one request and blocks until its done callback fires or the wait times
    // out.
    SyncOutcome pull() {
        return awaitOutcome([&](auto done) { companion.service.syncCatalogFromPrimary(*companion.db, setup, done); });
    }
    SyncOutcome push() {
        return awaitOutcome([&](auto done) { companion.service.pushCatalogToPrimary(*companion.db, setup, done); });
    }
    SyncOutcome test() {
        return awaitOutcome([&](auto done) { companion.service.testPrimaryConnection(*companion.db, setup, done); });
    }
};

}  // namespace

TEST(LocalSync, PullTestAndPushBetweenTwoDevices) {
    PairedShop shop;
    shop.primary.setSetting(keys::deviceName, QStringLiteral("كاشير 1"));
    shop.primary.addProduct(QStringLiteral("شاي"), 500);
    shop.primary.addProduct(QStringLiteral("قهوة"), 900);
    // This product exists only on the companion, so a pull must remove it.
    shop.companion.addProduct(QStringLiteral("يختفي عند السحب"), 1);

    // The ping reports the primary's product count without changing either catalog.
    const SyncOutcome tested = shop.test();
    ASSERT_TRUE(tested.ok) << tested.error.toStdString();
    EXPECT_EQ(tested.status.message, QStringLiteral("الجهاز الرئيسي متصل وجاهز للمزامنة"));
    EXPECT_EQ(tested.status.productCount, 2);

    // Counting starts here, to show that one successful pull emits catalogReplaced exactly once.
    Counter replaced(&shop.companion.service, &LocalSyncService::catalogReplaced);
    const SyncOutcome pulled = shop.pull();
    ASSERT_TRUE(pulled.ok) << pulled.error.toStdString();
    EXPECT_EQ(pulled.status.message, QStringLiteral("تم سحب المنتجات والإعدادات من الجهاز الرئيسي"));
    EXPECT_EQ(pulled.status.productCount, 2);
    EXPECT_EQ(replaced.count(), 1);
    ASSERT_EQ(shop.companion.products().size(), 2u);
    EXPECT_EQ(shop.companion.products()[0].nameAr, QStringLiteral("شاي"));
    // A successful pull records lastSyncAt; the failed-pull test shows it stays empty otherwise.
    EXPECT_FALSE(shop.companion.setting(keys::lastSyncAt).isEmpty());

    // A product added on the primary reaches the companion at its next pull.
    shop.primary.addProduct(QStringLiteral("كاكاو"), 1200);
    ASSERT_TRUE(shop.pull().ok);
    EXPECT_EQ(shop.companion.products().size(), 3u);

    // A push needs the primary's consent; then it replaces the primary's catalog.
    shop.companion.addProduct(QStringLiteral("من المصاحب"), 300);
    // Until syncAcceptPushes is set on the primary, a push is refused and the primary's three
    // products stay.
    const SyncOutcome refused = shop.push();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, sync::pushesRefusedMessage());
    EXPECT_EQ(shop.primary.products().size(), 3u);

    shop.primary.setSetting(keys::syncAcceptPushes, QStringLiteral("true"));
    Counter primaryReplaced(&shop.primary.service, &LocalSyncService::catalogReplaced);
    const SyncOutcome pushed = shop.push();
    ASSERT_TRUE(pushed.ok) << pushed.error.toStdString();
    EXPECT_EQ(pushed.status.message, QStringLiteral("تم تحديث كتالوج الجهاز الرئيسي"));
    // Four products: the three pulled plus the companion's own, and they now form the primary's
    // whole catalog.
    EXPECT_EQ(pushed.status.productCount, 4);
    ASSERT_EQ(shop.primary.products().size(), 4u);
    EXPECT_EQ(shop.primary.products().back().nameAr, QStringLiteral("من المصاحب"));
    // The primary's signal may arrive after the companion's done callback, so the test waits for
    // it instead of checking at once.
    EXPECT_TRUE(test::waitUntil([&] { return primaryReplaced.count() == 1; }));
}

TEST(LocalSync, PicturesTravelWithAPull) {
    PairedShop shop;
    shop.primary.writePicture(QStringLiteral("media/products/tea.png"));
    const auto tea = shop.primary.addProduct(QStringLiteral("شاي"), 500, QStringLiteral("media/products/tea.png"));
    ASSERT_TRUE(shop.pull().ok);
    const auto rows = shop.companion.products();
    ASSERT_EQ(rows.size(), 1u);
    const QString expected = QStringLiteral("tallyra_synced_images/products/product_%1_tea.png").arg(tea);
    EXPECT_EQ(rows[0].imagePath, expected);
    // The copied picture decodes as the 8-pixel-wide image the fixture writes.
    EXPECT_TRUE(QImage(QDir(shop.companion.folder()).filePath(expected)).width() == 8);
}

TEST(LocalSync, AWrongOrMissingKeyIsRefusedAndNothingIsSent) {
    PairedShop shop;
    shop.primary.addProduct(QStringLiteral("شاي"), 500);
    shop.companion.addProduct(QStringLiteral("يبقى"), 1);

    // A fresh random key that does not match the primary's.
    shop.companion.setSetting(keys::primaryDeviceKey, sync::newPairingKey());
    SyncOutcome pulled = shop.pull();
    EXPECT_FALSE(pulled.ok);
    EXPECT_EQ(pulled.error, sync::wrongKeyMessage());
    // An empty key is refused with the same message as a wrong one.
    shop.companion.setSetting(keys::primaryDeviceKey, QString());
    pulled = shop.pull();
    EXPECT_EQ(pulled.error, sync::wrongKeyMessage());
    ASSERT_EQ(shop.companion.products().size(), 1u);
    EXPECT_EQ(shop.companion.products()[0].nameAr, QStringLiteral("يبقى"));
    // The ping stays open, so a companion can tell a wrong key from a wrong address.
    EXPECT_TRUE(shop.test().ok);

    // Without an address nothing is tried at all.
    shop.setup.primaryHost = QStringLiteral("  ");
    EXPECT_EQ(shop.pull().error, QStringLiteral("اكتب IP الجهاز الرئيسي أولا"));
}

TEST(LocalSync, AFailedPullLeavesTheCompanionSelling) {
    SyncDevice companion;
    companion.addProduct(QStringLiteral("يبقى"), 1);
    // A port nobody listens on.
    const DeviceSetupStatus setup{true, PosDeviceMode::secondary, QStringLiteral("127.0.0.1"), test::freePort(), true};
    const SyncOutcome outcome =
        awaitOutcome([&](auto done) { companion.service.syncCatalogFromPrimary(*companion.db, setup, done); });
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("تعذر الاتصال بالجهاز الرئيسي")))
        << outcome.error.toStdString();
    EXPECT_EQ(companion.products().size(), 1u);
    // A failed pull writes no lastSyncAt.
    EXPECT_TRUE(companion.setting(keys::lastSyncAt).isEmpty());
}

namespace {

// A peer that takes the connection and then answers `reply` (maybe nothing) and stays silent.
struct SilentPeer {
    QTcpServer server;
    QByteArray reply;
    // Owns the accepted sockets so they stay open; a closed socket would end the request early and
    // the timeout would go untested.
    std::vector<std::unique_ptr<QTcpSocket>> held;
    explicit SilentPeer(QByteArray r = {}) : reply(std::move(r)) {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // Drains every pending connection, since a single newConnection may cover several.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                held.emplace_back(s);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    // The reply is sent at most once, because std::exchange leaves it empty for
                    // later reads.
                    if (!reply.isEmpty()) s->write(std::exchange(reply, {}));
                });
            }
        });
    }
};

// Runs one pull from a fresh companion against any local port, using the given limits.
SyncOutcome fetchFrom(quint16 port, const sync::SyncLimits& limits) {
    SyncDevice companion(limits);
    const DeviceSetupStatus setup{true, PosDeviceMode::secondary, QStringLiteral("127.0.0.1"), QString::number(port),
                                  true};
    return awaitOutcome([&](auto done) { companion.service.syncCatalogFromPrimary(*companion.db, setup, done); });
}

}  // namespace

TEST(LocalSync, APeerThatNeverAnswersOrStallsEndsTheRequestInTime) {
    sync::SyncLimits limits;
    // The connect timeout is wide and the other timeouts short, so the header and body waits are
    // what end each request.
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.getHeadersTimeout = std::chrono::milliseconds(400);
    limits.postHeadersTimeout = std::chrono::milliseconds(400);
    limits.stalledBodyTimeout = std::chrono::milliseconds(400);
    // Announces 1000 body bytes but sends only a few, which leaves the body stalled.
    const QByteArray stalledBody =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{\"ok\":";
    for (const QByteArray& reply : {QByteArray(), stalledBody}) {
        SilentPeer peer(reply);
        QElapsedTimer clock;
        clock.start();
        const SyncOutcome outcome = fetchFrom(peer.server.serverPort(), limits);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("انتهت مهلة انتظار الجهاز الرئيسي")))
            << outcome.error.toStdString();
        // This bound is far below awaitOutcome's 30 000 ms wait, so a passing check shows the
        // service's own timeout ended the request.
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

TEST(LocalSync, ARepliesAboveTheLimitIsRefusedAsItsSizeShows) {
    sync::SyncLimits limits;
    limits.maxBodyBytes = 1000;
    // The announced length alone exceeds maxBodyBytes of 1000, so the refusal does not have to
    // wait for a body.
    SilentPeer peer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000000\r\n\r\n{");
    const SyncOutcome outcome = fetchFrom(peer.server.serverPort(), limits);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, QStringLiteral("رد الجهاز الرئيسي أكبر من الحد المسموح"));
}

TEST(LocalSync, ConfigureAppliesTheLatestSetupAndPullsOncePer45Seconds) {
    // A fake steady clock in milliseconds lets the test step time forward without waiting.
    qint64 now = 1'000'000;
    AppEnvironment::overrideSteadyClock([&] { return now; });
    PairedShop shop;
    shop.primary.addProduct(QStringLiteral("شاي"), 500);
    Counter pulls(&shop.companion.service, &LocalSyncService::catalogReplaced);
    std::vector<std::pair<bool, QString>> applied;
    auto record = [&](bool ok, const QString& error) { applied.emplace_back(ok, error); };

    // The first configure as a companion pulls at once.
    shop.companion.service.configure(*shop.companion.db, shop.setup, record);
    ASSERT_TRUE(test::waitUntil([&] { return pulls.count() == 1 && applied.size() == 1; }));
    now += 10'000;  // a rebuild 10 seconds later pulls nothing
    shop.companion.service.configure(*shop.companion.db, shop.setup, record);
    // Only 10 000 ms have passed since the last pull, under the 45 s spacing, so configure reports
    // success without pulling.
    ASSERT_TRUE(test::waitUntil([&] { return applied.size() == 2; }));
    EXPECT_EQ(pulls.count(), 1);
    // Another address is pulled at once.
    DeviceSetupStatus moved = shop.setup;
    // The trailing space makes this differ from the last setup pulled, yet it still reaches the
    // primary, and it pulls at once with no time passed.
    moved.primaryHost = QStringLiteral("127.0.0.1 ");
    shop.companion.service.configure(*shop.companion.db, moved, record);
    ASSERT_TRUE(test::waitUntil([&] { return pulls.count() == 2 && applied.size() == 3; }));
    // 50 000 ms after the last pull is past 45 seconds, so the same setup pulls again.
    now += 50'000;
    shop.companion.service.configure(*shop.companion.db, moved, record);
    ASSERT_TRUE(test::waitUntil([&] { return pulls.count() == 3 && applied.size() == 4; }));
    for (const auto& [ok, error] : applied) EXPECT_TRUE(ok) << error.toStdString();

    // Three setups in a row: the first is applied, the second is replaced by
    // the third, which is applied after the first and says so.
    const DeviceSetupStatus serve{true, PosDeviceMode::primary, {}, test::freePort(), true};
    const DeviceSetupStatus off{true, PosDeviceMode::primary, {}, test::freePort(), false};
    applied.clear();
    shop.companion.service.configure(*shop.companion.db, off, record);
    shop.companion.service.configure(*shop.companion.db, serve, record);
    shop.companion.service.configure(*shop.companion.db, off, record);
    ASSERT_TRUE(test::waitUntil([&] { return applied.size() == 3; }));
    EXPECT_FALSE(applied[0].first);  // the replaced one, told at once
    // Then come the first setup's result and the third's, in that order.
    EXPECT_TRUE(applied[1].first && applied[2].first);
    // The last setup applied has sync off, so no server is left running even though serve was
    // requested in between.
    EXPECT_FALSE(shop.companion.service.serverRunning());
    // Restores the real clock so later tests are not affected by the fake one.
    AppEnvironment::resetOverrides();
}

TEST(LocalSync, APrimaryServesAfterConfigureAndStopsWhenSyncIsOff) {
    SyncDevice primary;
    const QString port = test::freePort();
    std::optional<bool> ok;
    // As a primary with sync on, the service serves on the given port, and a pairing key is
    // present afterwards.
    primary.service.configure(*primary.db, {true, PosDeviceMode::primary, {}, port, true},
                              [&](bool applied, const QString&) { ok = applied; });
    ASSERT_TRUE(test::waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(primary.service.serverPort(), port.toInt());
    // Once normalized, the key is 32 characters long.
    EXPECT_EQ(sync::normalizedPairingKey(primary.setting(keys::syncPairingKey)).size(), 32);

    ok.reset();
    primary.service.configure(*primary.db, {true, PosDeviceMode::primary, {}, port, false},
                              [&](bool applied, const QString&) { ok = applied; });
    ASSERT_TRUE(test::waitUntil([&] { return ok.has_value(); }));
    // The same port with sync off leaves no server running.
    EXPECT_FALSE(primary.service.serverRunning());
}
