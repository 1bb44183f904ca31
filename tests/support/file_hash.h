#pragma once

#include <QCryptographicHash>
#include <QFile>

namespace ledgra::test {

// A file's SHA-256, to tell "untouched" from "rewritten"; empty when unreadable.
inline QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

}  // namespace ledgra::test
