/*
 * Produces and checks stored PIN strings of two kinds: the salted PBKDF2-SHA256 form built by
 * hashWith, and a 64-character lowercase hex SHA-256 digest. verify tells the kind from the stored
 * text and compares with constantTimeEquals. hash draws a fresh salt on each call, so hashing one
 * PIN twice gives different strings.
 */
#include "pin_hasher.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace ledgra {

namespace {
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 12;
constexpr int kKeyBytes = 16;
// At 15000 iterations the stored form is 13 + 1 + 5 + 1 + 16 + 1 + 22 = 59 characters: 12 salt
// bytes give 16 Base64 characters, and 16 key bytes give 22 without padding.
constexpr auto kB64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

// Compares without an early exit, so timing does not reveal how much matched.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    // A length difference alone makes the result false, yet the shared part is still compared.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray derive(const QString& pin, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), salt, iterations, kKeyBytes);
}
}  // namespace

QString PinHasher::hashWith(const QString& pin, const QByteArray& salt, int iterations) {
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64(kB64)),
                       QString::fromLatin1(derive(pin, salt, iterations).toBase64(kB64))}
        .join(u'$');
}

QString PinHasher::hash(const QString& pin) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Three 32-bit words fill the 12 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return hashWith(pin, salt, kIterations);
}

bool PinHasher::isLegacy(const QString& stored) {
    if (stored.size() != 64) return false;
    for (QChar c : stored)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

QString PinHasher::legacySha256(const QString& pin) {
    return QString::fromLatin1(QCryptographicHash::hash(pin.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool PinHasher::verify(const QString& pin, const QString& stored) {
    if (isLegacy(stored)) return constantTimeEquals(legacySha256(pin).toLatin1(), stored.toLatin1());
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // Bounds the iteration count before deriving, so a damaged entry can neither make one check
    // run very long nor pass with no iterations.
    if (!ok || iterations < 1 || iterations > 10'000'000) return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), kB64);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), kB64);
    if (!salt || !key) return false;
    return constantTimeEquals(derive(pin, *salt, iterations), *key);
}

}  // namespace ledgra
