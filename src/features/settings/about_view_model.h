#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// What the shop needs when it calls support ("حول تاليرا"): the version,
// where its data lives, how large the database is and its schema version,
// and the support text to copy (those facts and the last lines of the log).
// Files are read on a worker; the screen shows the figures when they arrive.
class AboutViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(int schemaVersion READ schemaVersion CONSTANT)
    Q_PROPERTY(QString dataFolder READ dataFolder NOTIFY loaded)
    Q_PROPERTY(QString databaseSize READ databaseSize NOTIFY loaded)
    Q_PROPERTY(QString logFile READ logFile NOTIFY loaded)
    Q_PROPERTY(bool ready READ ready NOTIFY loaded)
public:
    struct Facts {
        QString dataFolder;
        QString databasePath;
        qint64 databaseBytes = -1;  // with its journal; -1 when unreadable
        QString logFile;
        QStringList lastLogLines;
    };
    static constexpr int kLogLines = 60;

    explicit AboutViewModel(QObject* parent = nullptr);

    QString version() const;
    int schemaVersion() const;
    QString dataFolder() const { return m_facts.dataFolder; }
    QString databaseSize() const;
    QString logFile() const { return m_facts.logFile; }
    bool ready() const { return m_ready; }

    // Reads the facts on a worker; `loaded` when they are in.
    Q_INVOKABLE void load();
    // The text "نسخ معلومات الدعم" puts on the clipboard; empty until loaded.
    Q_INVOKABLE QString supportText() const;
    // Copies supportText() to the clipboard; the message to show.
    Q_INVOKABLE QString copySupportText() const;

    // The facts of a data folder and its database (for tests and the worker).
    static Facts readFacts(const QString& dataFolder, const QString& databasePath);
    static QString sizeText(qint64 bytes);

signals:
    void loaded();

private:
    Facts m_facts;
    bool m_ready = false;
    QFutureWatcher<Facts> m_watcher;
};

}  // namespace ledgra
