#include "log_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

#include <functional>

namespace ledgra {

QString logFilePath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("logs/tallyra.log"));
}

RotatingLogFile::RotatingLogFile(QString path, Limits limits)
    : m_path(std::move(path)),
      m_limits{std::max<qint64>(limits.maxBytes, 1024), std::max(limits.keptFiles, 1)},
      m_file(m_path) {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
}

QString RotatingLogFile::pathOfCopy(int age) const {
    if (age <= 0) return m_path;
    const QFileInfo info(m_path);
    return info.dir().filePath(QStringLiteral("%1.%2.%3").arg(info.completeBaseName()).arg(age).arg(info.suffix()));
}

void RotatingLogFile::rotate() {
    m_file.close();
    QFile::remove(pathOfCopy(m_limits.keptFiles - 1));
    for (int age = m_limits.keptFiles - 2; age >= 0; --age) QFile::rename(pathOfCopy(age), pathOfCopy(age + 1));
}

void RotatingLogFile::write(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    QMutexLocker lock(&m_mutex);
    // The file stays open between lines and its size is counted here: one
    // append per message, no other look at the disk.
    if (!openFile()) return;
    if (m_size > 0 && m_size + bytes.size() > m_limits.maxBytes) {
        rotate();
        if (!openFile()) return;
    }
    if (const qint64 written = m_file.write(bytes); written > 0) m_size += written;
    m_file.flush();  // a crash must not take the last lines with it
}

bool RotatingLogFile::openFile() {
    if (m_file.isOpen()) return true;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    m_size = m_file.size();
    return true;
}

QStringList RotatingLogFile::lastLines(const QString& path, int count) {
    QFile file(path);
    if (count <= 0 || !file.open(QIODevice::ReadOnly)) return {};
    // The tail of a 2 MB file is enough for the lines asked for.
    const qint64 window = std::min<qint64>(file.size(), qint64(count) * 400 + 4096);
    file.seek(file.size() - window);
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (window < file.size() && !lines.isEmpty()) lines.removeFirst();  // the first one is cut
    return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}

namespace {

// Replaces in each match the last of its captured groups through `mask`
// (the whole match for a pattern without groups).
QString replaceCaptured(const QString& text, const QRegularExpression& pattern,
                        const std::function<QString(const QString&)>& mask) {
    QString out;
    qsizetype from = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const int group = match.lastCapturedIndex();
        out += text.mid(from, match.capturedStart(group) - from);
        out += mask(match.captured(group));
        from = match.capturedEnd(group);
    }
    return out + text.mid(from);
}

}  // namespace

QString maskSecrets(const QString& line) {
    // The value after a label: "pin=1234", "pairing key: ab12cd", "PIN 1234",
    // "رمز الدخول: 1234". After ":" or "=" any value; after a space only a
    // value with a digit in it, so "PIN changed" stays readable.
    static const QRegularExpression labelled(
        QStringLiteral(R"((?:\b(?:pin|pins|key|password|passcode|token|secret)\b|رمز الدخول|الرمز السري|رمز|كلمة السر|مفتاح))"
                       R"((?:\s*[:=]\s*("[^"]*"|\S+)|\s+("[^"]*"|[^\s\d]*\d\S*)))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Seven or more digits standing on their own, possibly grouped by single
    // spaces and led by "+". Not grouped by dashes, and not part of a word,
    // so dates and file names ("backup_20261218093000.db") stay readable.
    static const QRegularExpression longNumber(QStringLiteral(R"((?<![\w.+])\+?\d(?: ?\d){6,}(?!\w))"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const auto hidden = [](const QString&) { return QStringLiteral("***"); };
    return replaceCaptured(replaceCaptured(line, labelled, hidden), longNumber, [](const QString& number) {
        QString digits = number;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return QString(digits.size() - 3, u'•') + digits.right(3);
    });
}

namespace {

RotatingLogFile* g_file = nullptr;
QtMessageHandler g_previous = nullptr;

QChar levelLetter(QtMsgType type) {
    switch (type) {
        case QtDebugMsg: return u'D';
        case QtInfoMsg: return u'I';
        case QtWarningMsg: return u'W';
        case QtCriticalMsg: return u'C';
        case QtFatalMsg: return u'F';
    }
    return u'?';
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The terminal gets the masked text too: a desktop session keeps it in its own logs.
    const QString masked = maskSecrets(message);
    if (g_file) {
        g_file->write(QStringLiteral("%1 %2 %3: %4")
                          .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), levelLetter(type),
                               QString::fromUtf8(context.category ? context.category : "default"), masked));
    }
    if (g_previous) g_previous(type, context, masked);
}

}  // namespace

void installLogFile(RotatingLogFile* file) {
    g_file = file;
    if (!g_previous) g_previous = qInstallMessageHandler(handleMessage);
}

}  // namespace ledgra
