/*
 * Holds what both ends of the catalog sync share: fixed Arabic texts, plus pure helpers for peers,
 * ports, pairing keys, file names and times. The server applies the peer filter before anything
 * else, a setup's port text is read with portOf, and pairing keys are created, normalised, grouped
 * for reading and compared here.
 */
#include "sync_protocol.h"

#include <QDateTime>
#include <QHostAddress>
#include <QRandomGenerator>

namespace ledgra::sync {

QString defaultPrimaryName() {
    return QStringLiteral("الجهاز الرئيسي");
}
QString pingMessage() {
    return QStringLiteral("الجهاز الرئيسي متصل وجاهز للمزامنة");
}
QString importedMessage() {
    return QStringLiteral("تم تحديث كتالوج الجهاز الرئيسي");
}
QString notFoundMessage() {
    return QStringLiteral("مسار المزامنة غير موجود");
}
QString unreadableSnapshotMessage() {
    return QStringLiteral("بيانات المزامنة غير مفهومة");
}
QString unreadableReplyMessage() {
    return QStringLiteral("رد الجهاز الرئيسي غير مفهوم");
}
QString missingHostMessage() {
    return QStringLiteral("اكتب IP الجهاز الرئيسي أولا");
}
QString pulledMessage() {
    return QStringLiteral("تم سحب المنتجات والإعدادات من الجهاز الرئيسي");
}
QString pushedMessage() {
    return QStringLiteral("تم إرسال تعديلات المنتجات للجهاز الرئيسي");
}
QString connectedMessage() {
    return QStringLiteral("تم الاتصال بالجهاز الرئيسي بنجاح");
}
QString outsideNetworkMessage() {
    return QStringLiteral("الجهاز الرئيسي يقبل الأجهزة المتصلة بالشبكة المحلية للمحل فقط");
}
QString wrongKeyMessage() {
    return QStringLiteral("مفتاح الربط غير صحيح؛ اكتب المفتاح الظاهر في إعدادات الجهاز الرئيسي");
}
QString pushesRefusedMessage() {
    return QStringLiteral("الجهاز الرئيسي لا يقبل تعديلات الأجهزة المصاحبة؛ فعّل قبول التعديلات فيه أولا");
}
QString tooLargeMessage() {
    return QStringLiteral("بيانات المزامنة أكبر من الحد المسموح");
}
QString lengthRequiredMessage() {
    return QStringLiteral("طلب المزامنة بدون طول محدد");
}

bool isPrivatePeer(const QString& address) {
    QHostAddress peer(address.trimmed());
    if (peer.isNull()) return false;
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    if (mapped) peer = QHostAddress(v4);
    if (peer.isLoopback()) return true;
    if (peer.protocol() != QAbstractSocket::IPv4Protocol) return false;
    for (const auto& [net, bits] : {std::pair{"10.0.0.0", 8}, std::pair{"172.16.0.0", 12}, std::pair{"192.168.0.0", 16},
                                    std::pair{"169.254.0.0", 16}})
        if (peer.isInSubnet(QHostAddress(QString::fromLatin1(net)), bits)) return true;
    return false;
}

int portOf(const QString& portText) {
    bool ok = false;
    const int port = portText.trimmed().toInt(&ok);
    // Example: "8080 " gives 8080, while "0", "70000" and "80a" each give kDefaultPort.
    return ok && port > 0 && port <= 65535 ? port : kDefaultPort;
}

QString newPairingKey() {
    QByteArray bytes(16, Qt::Uninitialized);
    // Four 32-bit words fill the 16 bytes, which print as 32 lowercase hex digits, the length
    // normalizedPairingKey requires.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

QByteArray normalizedPairingKey(const QString& typed) {
    QByteArray key;
    key.reserve(32);
    for (const QChar c : typed) {
        // Only space, dash and tab are skipped. Any other non-hex character empties the whole
        // result instead of being dropped.
        if (c == u' ' || c == u'-' || c == u'\t') continue;
        const char16_t u = c.toLower().unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f'))) return {};
        key.append(static_cast<char>(u));
    }
    return key.size() == 32 ? key : QByteArray();
}

QString groupedPairingKey(const QString& key) {
    const QByteArray k = normalizedPairingKey(key);
    if (k.isEmpty()) return {};
    QStringList groups;
    // A valid key always has 32 digits, so this makes exactly eight groups of four.
    for (int i = 0; i < k.size(); i += 4) groups << QString::fromLatin1(k.mid(i, 4));
    return groups.join(u'-');
}

bool sameKey(const QByteArray& expected, const QByteArray& given) {
    // With no key stored, every key given is refused, including an empty one.
    if (expected.isEmpty()) return false;
    // Every byte of the longer text is looked at, whatever differs first.
    const qsizetype n = std::max(expected.size(), given.size());
    // A difference in length alone marks a mismatch. The shorter text is padded with zeros so the
    // loop still runs over the longer length.
    unsigned diff = expected.size() == given.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(i < expected.size() ? expected[i] : 0);
        const auto b = static_cast<unsigned char>(i < given.size() ? given[i] : 0);
        diff |= unsigned(a ^ b);
    }
    return diff == 0;
}

QString safeFileName(const QString& text, const QString& fallback) {
    QString out;
    bool lastUnderscore = false;
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        const bool kept =
            (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'-';
        if (kept) {
            out += c;
            lastUnderscore = false;
        } else if (!lastUnderscore) {  // a run of others, or of "_", becomes one "_"
            out += u'_';
            lastUnderscore = true;
        }
    }
    auto trimmable = [](QChar c) { return c == u'_' || c == u'.' || c == u'-'; };
    // Leading and trailing "_", "." and "-" are cut, so "..__" trims to nothing and returns
    // fallback.
    qsizetype from = 0, to = out.size();
    while (from < to && trimmable(out[from])) ++from;
    while (to > from && trimmable(out[to - 1])) --to;
    out = out.mid(from, to - from);
    return out.isEmpty() ? fallback : out;
}

QString isoLocalTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    // Qt's format gives milliseconds only, and three zeros turn them into the six-digit fraction
    // the snapshot uses. Example: 500 ms becomes ".500000".
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000");
}

}  // namespace ledgra::sync
