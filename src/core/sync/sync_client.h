#pragma once

#include "sync_protocol.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <stop_token>

namespace ledgra::sync {

// A companion's requests to the primary, over QNetworkAccessManager. Each
// call blocks the thread it runs on (a worker, never the screens' thread)
// until the reply is complete, running an event loop of its own meanwhile.
//
// Time limits: the connection must be made within `connectTimeout`; the
// reply's headers must then arrive within `getHeadersTimeout` or
// `postHeadersTimeout`; the body must never pause for longer than
// `stalledBodyTimeout`. A reply larger than `maxBodyBytes` is refused as
// soon as its size shows. Every failure throws AppError with an Arabic
// reason (a non-2xx reply's own message), the cause going to the log.
class SyncHttpClient {
public:
    enum class Method { get, post };
    // Bytes received so far and the total when the reply told it (else -1).
    using Progress = std::function<void(qint64 received, qint64 total)>;

    SyncHttpClient(QString host, int port, QByteArray pairingKey, SyncLimits limits = {}, std::stop_token stop = {});

    // The body of a 2xx reply to `path` (for example "/tallyra/ping").
    QByteArray fetch(Method method, const QString& path, const QByteArray& body = {},
                     const Progress& progress = {}) const;
    // fetch, read as a JSON object ("رد الجهاز الرئيسي غير مفهوم" otherwise).
    QJsonObject fetchObject(Method method, const QString& path, const QByteArray& body = {}) const;

    // The message a refusal carries: its JSON "message", else its text.
    static QString refusalText(const QByteArray& body);

private:
    QString m_host;
    int m_port;
    QByteArray m_key;
    SyncLimits m_limits;
    std::stop_token m_stop;
};

}  // namespace ledgra::sync
