#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>

namespace ledgra {

Q_LOGGING_CATEGORY(lcInstance, "tallyra.startup", QtInfoMsg)

namespace {
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
const QByteArray kShown = QByteArrayLiteral("shown\n");
constexpr int kAnswerMs = 2000;
}  // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent), m_name(serverNameFor(dataFolder)) {
    // Only this user's processes may ask the running copy anything.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
                if (!peer->canReadLine()) return;
                if (peer->readLine() == kShowRequest) {
                    qCInfo(lcInstance) << "a second start on this data folder asked to show the window";
                    peer->write(kShown);
                    peer->flush();
                    emit showRequested();
                }
                peer->disconnectFromServer();
            });
        }
    });
}

QString SingleInstance::serverNameFor(const QString& dataFolder) {
    const QFileInfo info(dataFolder);
    const QString canonical = info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                                                 : info.canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("tallyra-%1").arg(QString::fromLatin1(hash));
}

bool SingleInstance::askRunningCopyToShow() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kAnswerMs)) return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(kAnswerMs)) return false;
    // Only a copy that answers counts as running: a hung one must not lock the shop out.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kAnswerMs)) return false;
    return socket.readLine() == kShown;
}

bool SingleInstance::claim() {
    if (askRunningCopyToShow()) return false;
    // Nobody answered: whatever socket is there was left by a copy that died.
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name)) {
        // Another start won the race a moment ago: it is the running copy.
        if (askRunningCopyToShow()) return false;
        qCWarning(lcInstance) << "cannot watch for a second start:" << m_server.errorString();
        return true;
    }
    qCInfo(lcInstance) << "this is the running copy for its data folder";
    return true;
}

}  // namespace ledgra
