// The primary's server as any HTTP client sees it: curl, on 127.0.0.1.

#include "core/database/table_ops.h"
#include "core/sync/catalog_snapshot.h"
#include "sync_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::SyncDevice;

namespace {

// One HTTP answer as curl printed it: the status code from the last status line, that block's
// headers, and everything after the blank line as the body.
struct Answer {
    int status = 0;
    QByteArray headers;
    QByteArray body;
    // Reads the JSON "message" field; a body that is not a JSON object gives an empty string.
    QString message() const { return QJsonDocument::fromJson(body).object().value("message").toString(); }
};

class SyncServerOverCurl : public ::testing::Test {
protected:
    void SetUp() override {
        // curl is an external program, so without it the whole fixture is skipped rather than
        // failed.
        if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) GTEST_SKIP() << "curl is not installed";
        sync::SyncLimits limits;
        // 64 KiB, so the 70 KiB body in the push test is over the limit by about 6 KiB.
        limits.maxBodyBytes = 64 * 1024;  // small, so an oversized body is cheap to send
        // The silent-client test waits up to 10 s for the drop, well past this 3 s idle time.
        limits.serverIdleTimeout = std::chrono::milliseconds(3000);
        primary = std::make_unique<SyncDevice>(limits);
        // The primary holds exactly one product, which is why ping's productCount and the
        // catalog's product list both expect 1.
        primary->addProduct(QStringLiteral("شاي"), 500);
        // Port 0 is passed; the real port is read back through serverPort() for each request.
        primary->service.startServer(*primary->db, 0);
        // The stored pairing key, sent by every keyed request.
        key = primary->setting(keys::syncPairingKey);
    }

    // curl -i with `args`, to `path` of the primary.
    Answer curl(const QStringList& args, const QString& path, const QByteArray& body = {}) {
        // -s hides progress output and -i puts the headers into stdout so they can be split from
        // the body. --max-time 20 stops curl before the 30 s wait below gives up.
        QStringList all{QStringLiteral("-s"), QStringLiteral("-i"), QStringLiteral("--max-time"), QStringLiteral("20")};
        all << args;
        QTemporaryFile file;
        // Only a null array means "no body"; the refused cases send non-null bodies such as "{}".
        if (!body.isNull()) {
            file.open();
            file.write(body);
            file.flush();
            // --data-binary with @file sends the bytes exactly as they are, which the
            // invalid-UTF-8 and space-padded bodies need.
            all << QStringLiteral("--data-binary") << u'@' + file.fileName();
        }
        all << QStringLiteral("http://127.0.0.1:%1%2").arg(primary->service.serverPort()).arg(path);
        QProcess process;
        process.start(QStringLiteral("curl"), all);
        process.waitForFinished(30'000);
        const QByteArray out = process.readAllStandardOutput();
        Answer a;
        // The last header block is the answer (curl shows a "100 Continue" before it).
        qsizetype at = 0;
        // Example: "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 413 ...\r\n\r\n{...}" takes the 100
        // block first, goes round again, and keeps the 413 block with its body. If no blank line
        // is found, headers stay empty and status becomes 0.
        while (true) {
            const qsizetype end = out.indexOf("\r\n\r\n", at);
            if (end < 0) break;
            a.headers = out.mid(at, end - at);
            a.body = out.mid(end + 4);
            at = end + 4;
            if (!a.headers.startsWith("HTTP/1.1 100")) break;
        }
        // "HTTP/1.1 " is 9 characters, so "HTTP/1.1 401 Unauthorized" yields 401.
        a.status = a.headers.mid(9, 3).toInt();
        return a;
    }
    // The key is passed as given, so grouped, upper-case, foreign and truncated forms can all be
    // sent.
    QStringList withKey(const QString& k) { return {QStringLiteral("-H"), QStringLiteral("X-Tallyra-Key: ") + k}; }
    QStringList post() { return {QStringLiteral("-X"), QStringLiteral("POST")}; }
    // Read straight from the primary's database, to prove a refused push changed nothing.
    std::vector<Product> primaryProducts() { return primary->products(); }

    std::unique_ptr<SyncDevice> primary;
    QString key;
};

}  // namespace

TEST_F(SyncServerOverCurl, EveryPathAndMethod) {
    struct Case {
        QString method;
        QString path;
        bool keyed;
        int status;
        QString message;
    };
    const QString notFound = QStringLiteral("مسار المزامنة غير موجود");
    // Ping answers any method and ignores a query string. The catalog needs the key but takes GET
    // and PUT alike. Import answers 404 to anything but POST. Paths match exactly, with no extra
    // characters, trailing segment or ".." resolution.
    const Case cases[] = {
        {"GET", "/tallyra/ping", false, 200, "الجهاز الرئيسي متصل وجاهز للمزامنة"},
        {"POST", "/tallyra/ping", false, 200, "الجهاز الرئيسي متصل وجاهز للمزامنة"},
        {"DELETE", "/tallyra/ping?x=1", false, 200, "الجهاز الرئيسي متصل وجاهز للمزامنة"},
        {"GET", "/tallyra/catalog", false, 401, sync::wrongKeyMessage()},
        {"GET", "/tallyra/catalog", true, 200, {}},
        {"PUT", "/tallyra/catalog", true, 200, {}},
        {"GET", "/tallyra/catalog/import", true, 404, notFound},
        {"PUT", "/tallyra/catalog/import", true, 404, notFound},
        {"GET", "/", false, 404, notFound},
        {"GET", "/tallyra/pingx", false, 404, notFound},
        {"GET", "/tallyra/../tallyra/ping/", false, 404, notFound},
    };
    for (const Case& c : cases) {
        // --path-as-is stops curl from collapsing "/../", so the server sees the raw path.
        QStringList args{QStringLiteral("-X"), c.method, QStringLiteral("--path-as-is")};
        if (c.keyed) args << withKey(key);
        const Answer a = curl(args, c.path);
        const std::string what = (c.method + u' ' + c.path).toStdString();
        EXPECT_EQ(a.status, c.status) << what;
        // Every answer, errors included, must be JSON and marked no-store.
        EXPECT_TRUE(a.headers.contains("Content-Type: application/json")) << what;
        EXPECT_TRUE(a.headers.contains("Cache-Control: no-store")) << what;
        const QJsonObject reply = QJsonDocument::fromJson(a.body).object();
        // "ok" is true exactly when the status is 200.
        EXPECT_EQ(reply.value("ok").toBool(), c.status == 200) << what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(a.message(), c.message) << what;
        }
        // Only the bare ping path is checked for fields; the "?x=1" variant is checked for status
        // and message only.
        if (c.path == u"/tallyra/ping") {
            EXPECT_EQ(reply.value("productCount").toInt(), 1);
            EXPECT_EQ(reply.value("deviceName").toString(), QStringLiteral("الجهاز الرئيسي"));
        }
        if (c.status == 200 && c.path == u"/tallyra/catalog") {
            EXPECT_EQ(reply.value("products").toArray().size(), 1) << what;
        }
    }
    // The key is read however it was grouped, and a wrong one is refused.
    EXPECT_EQ(curl(withKey(sync::groupedPairingKey(key).toUpper()), QStringLiteral("/tallyra/catalog")).status, 200);
    // A freshly made valid-looking key is still refused.
    EXPECT_EQ(curl(withKey(sync::newPairingKey()), QStringLiteral("/tallyra/catalog")).status, 401);
    // A 31-character prefix of the real key is refused as well.
    EXPECT_EQ(curl(withKey(key.left(31)), QStringLiteral("/tallyra/catalog")).status, 401);
}

TEST_F(SyncServerOverCurl, PushesAreRefusedUnlessKeyedAllowedSizedAndASnapshot) {
    // A snapshot of the primary's own catalog, so its rejection can only come from the key or the
    // push setting, not its content.
    const QByteArray snapshot = sync::exportCatalogSnapshot(primary->db.path(), primary->folder()).json;
    const QString importPath = QStringLiteral("/tallyra/catalog/import");
    // Without the key, and with the primary not taking pushes.
    EXPECT_EQ(curl(post(), importPath, snapshot).status, 401);
    Answer a = curl(post() + withKey(key), importPath, snapshot);
    EXPECT_EQ(a.status, 403);
    EXPECT_EQ(a.message(), sync::pushesRefusedMessage());
    // From here, pushes are allowed, so each refusal below comes from the body or its headers.
    primary->setSetting(keys::syncAcceptPushes, QStringLiteral("true"));

    struct Case {
        const char* what;
        QByteArray body;
        QStringList extra;
        int status;
    };
    // Bodies that are not a usable snapshot object give 500 with one shared message. 70 KiB plus
    // "{}" is over the 64 KiB limit, and so is a claimed Content-Length even though only "{}"
    // follows; both give 413. Chunked transfer with no length gives 411.
    const Case refused[] = {
        {"an empty object", "{}", {}, 500},
        {"an array", "[1,2]", {}, 500},
        {"no UTF-8",
         QByteArray(R"({"app":"Tallyra","version":1,"categories":[],"products":[{"id":9,"nameAr":")") + "\xc3\x28" +
             R"(","unitPrice":1}]})",
         {},
         500},
        {"over the size limit", QByteArray(70 * 1024, ' ') + "{}", {}, 413},
        {"a claimed size over the limit",
         "{}",
         {QStringLiteral("-H"), QStringLiteral("Content-Length: 999999999999")},
         413},
        {"no length", "{}", {QStringLiteral("-H"), QStringLiteral("Transfer-Encoding: chunked")}, 411},
    };
    for (const Case& c : refused) {
        a = curl(post() + withKey(key) + c.extra, importPath, c.body);
        EXPECT_EQ(a.status, c.status) << c.what;
        if (c.status == 500) {
            EXPECT_EQ(a.message(), QStringLiteral("بيانات المزامنة غير مفهومة")) << c.what;
        }
        // The default of true makes a missing "ok" field fail the check.
        EXPECT_FALSE(QJsonDocument::fromJson(a.body).object().value("ok").toBool(true)) << c.what;
        const auto products = primaryProducts();
        ASSERT_EQ(products.size(), 1u) << c.what;
        EXPECT_EQ(products[0].nameAr, QStringLiteral("شاي")) << c.what;
    }

    // A snapshot naming the database file as a picture: imported, the path not kept.
    const QByteArray pointing = QStringLiteral(R"({"app":"Tallyra","version":1,"categories":[],
        "products":[{"id":5,"nameAr":"قهوة","unitPrice":700,"imagePath":"%1","image":null}]})")
                                    .arg(primary->db.path())
                                    .toUtf8();
    // The imagePath names the server's own database file; the product is imported but the path is
    // dropped.
    a = curl(post() + withKey(key), importPath, pointing);
    ASSERT_EQ(a.status, 200) << a.body.constData();
    EXPECT_EQ(a.message(), QStringLiteral("تم تحديث كتالوج الجهاز الرئيسي"));
    // The snapshot replaces the catalog, so the one original product is gone and the count stays
    // 1.
    EXPECT_EQ(QJsonDocument::fromJson(a.body).object().value("productCount").toInt(), 1);
    const auto products = primaryProducts();
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].nameAr, QStringLiteral("قهوة"));
    EXPECT_FALSE(products[0].imagePath.has_value());
    // The same body once more is the same catalog (the server still serves).
    EXPECT_EQ(curl(post() + withKey(key), importPath, pointing).status, 200);
}

// The server must keep answering others while a connected client sends no bytes, and then close
// that client once the idle time passes.
TEST_F(SyncServerOverCurl, AClientThatSendsNothingDoesNotHoldUpTheOthers) {
    // A connection that stays silent, and pings beside it.
    QTcpSocket silent;
    // Connects only and writes nothing.
    silent.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(primary->service.serverPort()));
    ASSERT_TRUE(silent.waitForConnected(5000));
    // Three pings served while the silent connection is still open.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(curl({}, QStringLiteral("/tallyra/ping")).status, 200);
    // The silent one is dropped after the idle time.
    EXPECT_TRUE(silent.waitForDisconnected(10'000));
}
