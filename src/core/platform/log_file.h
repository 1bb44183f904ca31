#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ledgra {

// The log a shop can send for support: every line the application logs,
// appended to one file in the data folder and rotated by size, so the
// folder never holds more than `keptFiles` files of about `maxBytes` each.
// The handler installed by installLogFile masks secrets before a message
// reaches the file (see maskSecrets).
class RotatingLogFile {
public:
    struct Limits {
        qint64 maxBytes = 2 * 1024 * 1024;
        int keptFiles = 5;  // the current file and its older copies
    };

    explicit RotatingLogFile(QString path, Limits limits);
    explicit RotatingLogFile(QString path) : RotatingLogFile(std::move(path), Limits{}) {}

    // Appends one line as given; safe from any thread. A file that cannot be written
    // is skipped silently: logging must never stop a sale.
    void write(const QString& line);
    QString path() const { return m_path; }
    // "tallyra.log" → "tallyra.1.log": the copy `age` rotations old (0 = current).
    QString pathOfCopy(int age) const;

    // The last `count` lines of the file at `path` (support information).
    static QStringList lastLines(const QString& path, int count);

private:
    void rotate();
    bool openFile();

    const QString m_path;
    const Limits m_limits;
    QMutex m_mutex;
    QFile m_file;  // open from the first line on
    qint64 m_size = 0;
};

// Where the log of the data folder `dataFolder` is written: logs/tallyra.log.
QString logFilePath(const QString& dataFolder);

// A log line with what must never leave the shop masked: long runs of digits
// (phone numbers, card and account numbers) keep only their last three
// digits, and the value after a PIN, key, password, token or secret label is
// replaced.
QString maskSecrets(const QString& line);

// Sends every log message of the process, masked, to `file` as well as to
// the previous handler (the terminal). The file must outlive the process's
// logging; nullptr stops writing to it.
void installLogFile(RotatingLogFile* file);

}  // namespace ledgra
