#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace ledgra {

// One running copy per data folder. The first start listens on a local
// socket named after the folder; a later start on the same folder finds it,
// asks it to show its window and leaves. A socket left behind by a killed
// copy answers nobody, so it is removed and the new start takes its place.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);

    // True when this process is now the running copy for the folder; false
    // when another copy answered and was asked to show itself.
    bool claim();
    // The socket name for a folder: the same for every spelling of one path,
    // and short enough for the system's socket path limit.
    static QString serverNameFor(const QString& dataFolder);

signals:
    // A second start on this folder asked the running copy to come to the front.
    void showRequested();

private:
    bool askRunningCopyToShow();

    QString m_name;
    QLocalServer m_server;
};

}  // namespace ledgra
