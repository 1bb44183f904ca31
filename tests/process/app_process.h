#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

namespace ledgra::test {

// The built application started on a home folder of its own (its documents
// folder, database and log live there), offscreen. False when it did not start.
inline bool startApp(QProcess& process, const QString& home, const QStringList& arguments = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TALLYRA_APP_EXE), arguments);
    return process.waitForStarted(30000);
}

inline QString logOf(const QString& home) {
    QFile file(home + QStringLiteral("/Documents/logs/tallyra.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Waits until the home's log holds `text` `times` times; false after `ms`.
inline bool waitForLog(const QString& home, const QString& text, int times = 1, int ms = 60000) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (logOf(home).count(text) >= times) return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace ledgra::test
