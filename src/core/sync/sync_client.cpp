/*
 * Carries out a companion's requests to the primary as blocking HTTP calls. fetch builds the URL,
 * sends one GET or POST through a QNetworkAccessManager it creates for that call, and runs a local
 * event loop until the reply finishes or is aborted. While the loop runs, one single-shot timer is
 * re-armed at each stage (connecting, awaiting headers, each body read), and a second timer polls
 * the stop token. A stalled peer, an oversized body and a stop therefore each end the request with
 * a reason of their own. fetchObject reads fetch's bytes as JSON, and refusalText turns a non-2xx
 * body into the text shown to the user.
 */
#include "sync_client.h"

#include "core/errors/app_error.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace ledgra::sync {

Q_LOGGING_CATEGORY(lcSyncClient, "tallyra.sync.client", QtInfoMsg)

namespace {
constexpr int kStopPollMs = 100;

QString timeoutMessage() {
    return QStringLiteral("انتهت مهلة انتظار الجهاز الرئيسي؛ تأكد أنه يعمل وأن المزامنة مفعلة فيه");
}
}  // namespace

SyncHttpClient::SyncHttpClient(QString host, int port, QByteArray pairingKey, SyncLimits limits, std::stop_token stop)
    : m_host(std::move(host)), m_port(port), m_key(std::move(pairingKey)), m_limits(limits), m_stop(std::move(stop)) {}

// A JSON "message" counts only when it is a string that is not blank. Otherwise up to 600 bytes of
// the body are decoded and trimmed, and any text longer than 300 characters is cut to 300 plus an
// ellipsis. An empty or whitespace-only body gives the generic refusal text.
QString SyncHttpClient::refusalText(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject()) {
        const QJsonValue message = doc.object().value(QStringLiteral("message"));
        if (message.isString() && !message.toString().trimmed().isEmpty()) return message.toString();
    }
    QString text = QString::fromUtf8(body.left(600)).trimmed();
    if (text.size() > 300) text = text.left(300) + QStringLiteral("…");
    return text.isEmpty() ? QStringLiteral("رفض الجهاز الرئيسي الطلب") : text;
}

QByteArray SyncHttpClient::fetch(Method method, const QString& path, const QByteArray& body,
                                 const Progress& progress) const {
    const QString host = m_host.trimmed();
    if (host.isEmpty()) throw AppError(missingHostMessage());
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(m_port);
    url.setPath(path);
    if (!url.isValid() || url.host().isEmpty())
        throw AppError(QStringLiteral("عنوان الجهاز الرئيسي غير صالح: ") + host,
                       QStringLiteral("invalid sync host \"%1\"").arg(host));
    const QString target = url.toString();

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Each request uses HTTP/1.1 with no cache and a connection that closes after it, matching the
    // server's limit of one request per connection.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Connection", "close");
    request.setRawHeader("Accept", "application/json");
    if (!m_key.isEmpty()) request.setRawHeader(kKeyHeader, m_key);
    QNetworkReply* reply = nullptr;
    if (method == Method::post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
        reply = manager.post(request, body);
    } else {
        reply = manager.get(request);
    }
    // The reply is deleted when fetch returns, on every path, including the throws below.
    std::unique_ptr<QNetworkReply> owned(reply);

    enum class Ending { none, timedOut, tooLarge, stopped };
    Ending ending = Ending::none;
    QByteArray received;
    qint64 total = -1;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    auto arm = [&](std::chrono::milliseconds limit) { deadline.start(limit); };
    // Only the first reason is kept, so a timeout or stop that follows a size refusal does not
    // replace it, and abort runs once.
    auto abortWith = [&](Ending why) {
        if (ending != Ending::none) return;
        ending = why;
        reply->abort();
    };
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] { abortWith(Ending::timedOut); });
    const auto headersLimit = method == Method::post ? m_limits.postHeadersTimeout : m_limits.getHeadersTimeout;
    // Bytes going out show the connection is made; the reply is awaited from the last of them.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 sent, qint64 size) {
        // While the body is still going out, each chunk restarts the stalled-body limit, and the
        // headers limit starts once the last byte is sent. Example: for a 3 MB post, the timer is
        // set to stalledBodyTimeout at 1 MB sent and to postHeadersTimeout at 3 MB.
        if (sent > 0) arm(sent >= size ? headersLimit : m_limits.stalledBodyTimeout);
    });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [&] { arm(headersLimit); });
    // Once the headers have arrived, only the stalled-body limit applies. A Content-Length above
    // maxBodyBytes aborts before any body is read, and a smaller positive one presizes the buffer.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        arm(m_limits.stalledBodyTimeout);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) {
            total = length.toLongLong();
            if (total > m_limits.maxBodyBytes)
                abortWith(Ending::tooLarge);
            else if (total > 0)
                received.reserve(static_cast<qsizetype>(total));
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        arm(m_limits.stalledBodyTimeout);
        // At most `room` bytes are taken, so received never exceeds maxBodyBytes. Anything still
        // waiting after that read means the body is too large. Example: with a limit of 1000, 990
        // bytes received and 30 available, 10 are read and 20 remain, so the request ends as
        // tooLarge.
        const qint64 room = m_limits.maxBodyBytes - received.size();
        received += reply->read(std::min<qint64>(reply->bytesAvailable(), room));
        if (reply->bytesAvailable() > 0) abortWith(Ending::tooLarge);
        if (progress) progress(received.size(), total);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer stopPoll;
    QObject::connect(&stopPoll, &QTimer::timeout, reply, [&] {
        if (m_stop.stop_requested()) abortWith(Ending::stopped);
    });
    stopPoll.start(kStopPollMs);
    arm(m_limits.connectTimeout);
    // A reply that has already finished, such as an immediate failure, skips the loop, because the
    // loop's quit would never come.
    if (!reply->isFinished()) loop.exec();
    deadline.stop();
    stopPoll.stop();
    if (ending == Ending::none && reply->bytesAvailable() > 0) {
        const qint64 room = m_limits.maxBodyBytes - received.size();
        received += reply->read(std::min<qint64>(reply->bytesAvailable(), room));
        if (reply->bytesAvailable() > 0) ending = Ending::tooLarge;
    }

    const char* verb = method == Method::post ? "POST" : "GET";
    // An abort of fetch's own takes precedence over the network error that the abort leaves on the
    // reply.
    switch (ending) {
        case Ending::timedOut:
            throw AppError(timeoutMessage(), QStringLiteral("%1 %2 timed out").arg(QLatin1String(verb), target));
        case Ending::tooLarge:
            throw AppError(QStringLiteral("رد الجهاز الرئيسي أكبر من الحد المسموح"),
                           QStringLiteral("%1 %2: reply above %3 bytes")
                               .arg(QLatin1String(verb), target)
                               .arg(m_limits.maxBodyBytes));
        case Ending::stopped:
            throw AppError(QStringLiteral("أُوقفت المزامنة"),
                           QStringLiteral("%1 %2 stopped").arg(QLatin1String(verb), target));
        case Ending::none: break;
    }
    // Status 0 means no HTTP reply was read at all, for example a refused connection or an unknown
    // host. A network error with a status below 300 is also reported as a failed connection, while
    // 3xx to 5xx replies fall through to the refusal below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || (reply->error() != QNetworkReply::NoError && status < 300)) {
        throw AppError(QStringLiteral("تعذر الاتصال بالجهاز الرئيسي على %1:%2").arg(host).arg(m_port),
                       QStringLiteral("%1 %2 failed: %3").arg(QLatin1String(verb), target, reply->errorString()));
    }
    if (status < 200 || status > 299) {
        throw AppError(refusalText(received),
                       QStringLiteral("%1 %2 answered %3").arg(QLatin1String(verb), target).arg(status));
    }
    qCInfo(lcSyncClient).noquote() << verb << target << status << received.size() << "bytes";
    return received;
}

// A parse error and a valid document that is not an object, such as an array, both give the
// unreadable-reply message.
QJsonObject SyncHttpClient::fetchObject(Method method, const QString& path, const QByteArray& body) const {
    const QByteArray text = fetch(method, path, body);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw AppError(unreadableReplyMessage(),
                       QStringLiteral("reply to %1 is not a JSON object: %2").arg(path, error.errorString()));
    return doc.object();
}

}  // namespace ledgra::sync
