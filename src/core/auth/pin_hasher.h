#pragma once

#include <QString>

namespace ledgra {

// PINs are stored as salted, slow hashes: "pbkdf2-sha256$<iterations>$<salt>$<key>"
// (salt and key in unpadded Base64), short enough for the 64-character column.
// Files written by earlier releases hold a plain SHA-256 hex digest; those still
// verify and are replaced on the next successful sign-in.
class PinHasher {
public:
    // Chosen so that checking a PIN against ten users stays under 0.3 s here
    // (see bench/pin_bench.cpp).
    static constexpr int kIterations = 15000;

    static QString hash(const QString& pin);
    static QString hashWith(const QString& pin, const QByteArray& salt, int iterations);
    static bool verify(const QString& pin, const QString& stored);
    static bool isLegacy(const QString& stored);
    static QString legacySha256(const QString& pin);
};

}  // namespace ledgra
