/*
 * Gathers the facts the about screen and support need. load() resolves the data folder and
 * database path on the calling thread, then readFacts measures the database and reads the log tail
 * on a QtConcurrent worker. The watcher's finished handler stores the result and sets ready; only
 * after that do databaseSize and supportText have content. copySupportText builds on supportText
 * and returns the message to show.
 */
#include "about_view_model.h"

#include "core/database/schema.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"
#include "core/platform/app_version.h"
#include "core/platform/log_file.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSysInfo>
#include <QtConcurrent>

namespace ledgra {

AboutViewModel::AboutViewModel(QObject* parent) : QObject(parent) {
    // Runs on this object's thread, so m_facts is written only here, never from the worker.
    connect(&m_watcher, &QFutureWatcher<Facts>::finished, this, [this] {
        m_facts = m_watcher.result();
        m_ready = true;
        emit loaded();
    });
}

QString AboutViewModel::version() const {
    return appVersion();
}

int AboutViewModel::schemaVersion() const {
    return db::kSchemaVersion;
}

QString AboutViewModel::databaseSize() const {
    return m_ready ? sizeText(m_facts.databaseBytes) : QString();
}

void AboutViewModel::load() {
    // A call while reading is ignored; a call after it finished reads everything again.
    if (m_watcher.isRunning()) return;
    QString folder;
    QString database;
    // Resolving may throw AppError; then database stays empty, readFacts leaves databaseBytes at
    // -1 and sizeText shows it as unavailable.
    try {
        folder = AppEnvironment::documentsDir();
        database = AppEnvironment::databasePath();
    } catch (const AppError&) {
        folder = AppEnvironment::documentsPath();  // shown as it is; its files read as missing
    }
    // The paths are captured by value; the worker touches no member.
    m_watcher.setFuture(QtConcurrent::run([folder, database] { return readFacts(folder, database); }));
}

AboutViewModel::Facts AboutViewModel::readFacts(const QString& dataFolder, const QString& databasePath) {
    Facts facts;
    facts.dataFolder = dataFolder;
    facts.databasePath = databasePath;
    facts.logFile = logFilePath(dataFolder);
    const QFileInfo database(facts.databasePath);
    if (!databasePath.isEmpty() && database.exists()) {
        facts.databaseBytes = database.size();
        // The journal files beside the database count toward its size: a 2 MiB file with a 1 MiB
        // -wal file shows 3 MiB.
        for (const char* journal : {"-wal", "-journal"}) {
            const QFileInfo extra(facts.databasePath + QLatin1String(journal));
            if (extra.exists()) facts.databaseBytes += extra.size();
        }
    }
    facts.lastLogLines = RotatingLogFile::lastLines(facts.logFile, kLogLines);
    return facts;
}

QString AboutViewModel::sizeText(qint64 bytes) {
    // Catches -1, the unreadable mark, and any other negative value.
    if (bytes < 0) return QStringLiteral("غير متاح");
    // Western digits, as everywhere in the application.
    const QLocale digits(QLocale::English);
    // Below 1 MiB it is shown in KiB with one decimal: 1536 bytes gives 1.5.
    if (bytes < 1024 * 1024) return QStringLiteral("%1 ك.ب").arg(digits.toString(double(bytes) / 1024, 'f', 1));
    if (bytes < 1024LL * 1024 * 1024)
        return QStringLiteral("%1 م.ب").arg(digits.toString(double(bytes) / (1024 * 1024), 'f', 1));
    // From 1 GiB up, two decimals.
    return QStringLiteral("%1 ج.ب").arg(digits.toString(double(bytes) / (1024.0 * 1024 * 1024), 'f', 2));
}

QString AboutViewModel::supportText() const {
    // Empty until loaded, which copySupportText treats as not read yet.
    if (!m_ready) return {};
    QStringList lines{
        QStringLiteral("Tallyra %1").arg(version()),
        QStringLiteral("schema version: %1").arg(schemaVersion()),
        QStringLiteral("system: %1 (%2)").arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()),
        QStringLiteral("data folder: %1").arg(m_facts.dataFolder),
        QStringLiteral("database: %1 (%2 bytes)").arg(m_facts.databasePath).arg(m_facts.databaseBytes),
        QStringLiteral("log: %1").arg(m_facts.logFile),
        QStringLiteral("--- last %1 log lines ---").arg(m_facts.lastLogLines.size()),
    };
    // The log lines follow the header, one per line.
    lines += m_facts.lastLogLines;
    return lines.join(u'\n');
}

QString AboutViewModel::copySupportText() const {
    const QString text = supportText();
    // The clipboard is left alone until the facts are in.
    if (text.isEmpty()) return QStringLiteral("المعلومات لم تُقرأ بعد");
    QGuiApplication::clipboard()->setText(text);
    return QStringLiteral("نُسخت معلومات الدعم");
}

}  // namespace ledgra
