#pragma once

// What two devices of one shop agree on when they exchange the catalog: the
// paths, the texts of the replies, the limits, who may ask and with what key.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <chrono>
#include <cstdint>

namespace ledgra::sync {

inline constexpr int kDefaultPort = 8787;

inline const QString pingPath = QStringLiteral("/tallyra/ping");
inline const QString catalogPath = QStringLiteral("/tallyra/catalog");
inline const QString importPath = QStringLiteral("/tallyra/catalog/import");
// The header a companion sends its pairing key in.
inline constexpr const char* kKeyHeader = "X-Tallyra-Key";

// Replies and refusals, as both ends show them.
QString defaultPrimaryName();         // الجهاز الرئيسي
QString pingMessage();                // الجهاز الرئيسي متصل وجاهز للمزامنة
QString importedMessage();            // تم تحديث كتالوج الجهاز الرئيسي
QString notFoundMessage();            // مسار المزامنة غير موجود
QString unreadableSnapshotMessage();  // بيانات المزامنة غير مفهومة
QString unreadableReplyMessage();     // رد الجهاز الرئيسي غير مفهوم
QString missingHostMessage();         // اكتب IP الجهاز الرئيسي أولا
QString pulledMessage();          // تم سحب المنتجات والإعدادات من الجهاز الرئيسي
QString pushedMessage();          // تم إرسال تعديلات المنتجات للجهاز الرئيسي
QString connectedMessage();       // تم الاتصال بالجهاز الرئيسي بنجاح
QString outsideNetworkMessage();  // the peer is not on this shop's network
QString wrongKeyMessage();        // missing or wrong pairing key
QString pushesRefusedMessage();   // the primary does not take a companion's catalog
QString tooLargeMessage();        // a body above the size limit
QString lengthRequiredMessage();  // a push without its length

// Sizes and times. The defaults are the production values; tests shorten the
// times so that a stalled peer is noticed without waiting for them.
struct SyncLimits {
    std::int64_t maxBodyBytes = std::int64_t{256} * 1024 * 1024;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds getHeadersTimeout{8000};
    std::chrono::milliseconds postHeadersTimeout{12000};
    // No byte of a reply's body for this long ends the request.
    std::chrono::milliseconds stalledBodyTimeout{12000};
    // The server drops a connection that sends nothing for this long.
    std::chrono::milliseconds serverIdleTimeout{30000};
};

// A picture travels when its file holds at most this many bytes; its Base64
// text is then at most kMaxPictureBase64 characters.
inline constexpr qint64 kMaxPictureBytes = 5 * 1024 * 1024;
inline constexpr qint64 kMaxPictureBase64 = 6990508;  // 4 × ceil(5 MiB / 3)

// The outcome of a request a companion made to the primary.
struct LocalSyncStatus {
    QString message;
    std::int64_t productCount = 0;
    bool operator==(const LocalSyncStatus&) const = default;
};

// Whether a peer at `address` ("192.168.1.7", "::ffff:10.0.0.2") is on a
// private network of this shop: loopback, 10/8, 172.16/12, 192.168/16 or
// 169.254/16. IPv4-mapped IPv6 addresses are judged by their IPv4 address.
bool isPrivatePeer(const QString& address);

// The port a setup's text names: its trimmed integer in 1…65535, else 8787.
int portOf(const QString& portText);

// Pairing keys: 128 random bits from the system's secure source, shown and
// typed as eight groups of four hexadecimal digits.
QString newPairingKey();
// The key with spaces and dashes taken out, in lower case; empty when what
// remains is not 32 hexadecimal digits.
QByteArray normalizedPairingKey(const QString& typed);
// The key grouped for reading: "1a2b-3c4d-…".
QString groupedPairingKey(const QString& key);
// Compares in time independent of where the texts differ.
bool sameKey(const QByteArray& expected, const QByteArray& given);

// A name safe for a file: runs of characters other than A–Z, a–z, 0–9, ".",
// "_" and "-" become one "_", runs of "_" collapse, and leading and trailing
// "_", "." and "-" go; an empty result gives `fallback`.
QString safeFileName(const QString& text, const QString& fallback);

// Local time as the snapshot writes it: 2024-03-07T09:05:00.500000.
QString isoLocalTime(const QDateTime& time);

}  // namespace ledgra::sync
