#include "backup_service.h"

#include "core/database/app_database.h"
#include "core/database/schema.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"
#include "csv_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <filesystem>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcBackup, "tallyra.backup", QtInfoMsg)

namespace ledgra {

namespace {

QThreadPool& backupPool() {
    // One worker: operations on the files never overlap.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool();
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// Writes the file's data to the disk before it is renamed into place.
void syncFile(const QString& path) {
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) ::close(fd);
        throw AppError(QStringLiteral("تعذر حفظ الملف على القرص"), QStringLiteral("fsync failed: %1").arg(path));
    }
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

void syncFolder(const QString& folder) {
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// Replaces `target` by `source` in one step (both in the same folder).
bool renameOver(const QString& source, const QString& target, QString* error) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec && error) *error = QString::fromStdString(ec.message());
    return !ec;
}

AppError refused(const QString& reason, const QString& detail) {
    return AppError(QStringLiteral("لم تتم الاستعادة: ") + reason, detail);
}

QStringList firstColumn(db::Connection& conn, const QString& sql) {
    db::Statement& st = conn.prepare(sql);
    st.bindAll({});
    QStringList values;
    while (st.step()) values << st.textValue(0);
    st.reset();
    return values;
}

BackupFile fileInfoOf(const QString& path) {
    const QFileInfo info(path);
    return {info.absoluteFilePath(), info.fileName(), info.lastModified(), info.size()};
}

// Runs `work` on the backup worker, its failures carried back whole.
template <class F>
auto onWorker(F work) {
    return QtConcurrent::run(&backupPool(), [work = std::move(work)] {
        try {
            return work();
        } catch (const std::exception& e) {
            throw BackupWorkerError(e);
        }
    });
}

}  // namespace

BackupWorkerError::BackupWorkerError(const std::exception& e)
    : m_userMessage(userMessageOf(e)), m_detail(e.what()) {}

BackupService::BackupService(AppDatabase& db)
    : m_db(db), m_databasePath(QFileInfo(db.path()).absoluteFilePath()),
      m_folder(QFileInfo(db.path()).absolutePath()) {}

// ---------------------------------------------------------------- blocking

BackupFile BackupService::createBackupNow(const QDateTime& now) const {
    if (!QFileInfo(m_databasePath).isFile())
        throw AppError(QStringLiteral("ملف قاعدة البيانات غير موجود"),
                       QStringLiteral("Database file not found: %1").arg(m_databasePath));
    const QString name = backup_files::nameFor(now);
    const QString finalPath = QDir(m_folder).filePath(name);
    const QString partial = backup_files::partialPath(m_folder, name);
    try {
        db::Connection source(m_databasePath, db::Connection::OpenMode::ReadOnly);
        source.execute(QStringLiteral("VACUUM INTO ?"), {partial});
    } catch (const std::exception& e) {
        QFile::remove(partial);
        throw AppError(QStringLiteral("تعذر إنشاء النسخة الاحتياطية"), QString::fromUtf8(e.what()));
    }
    syncFile(partial);
    QString error;
    if (!renameOver(partial, finalPath, &error)) {
        QFile::remove(partial);
        throw AppError(QStringLiteral("تعذر إنشاء النسخة الاحتياطية"),
                       QStringLiteral("rename %1 -> %2: %3").arg(partial, finalPath, error));
    }
    syncFolder(m_folder);
    qCInfo(lcBackup) << "backup written:" << finalPath;
    return fileInfoOf(finalPath);
}

QList<BackupFile> BackupService::backupsNow() const {
    return backup_files::list(m_folder);
}

QString BackupService::exportCsvNow(const QString& table) const {
    db::Connection source(m_databasePath, db::Connection::OpenMode::ReadOnly);
    return csv_export::exportTable(source, table, m_folder);
}

QStringList BackupService::exportAllCsvNow() const {
    db::Connection source(m_databasePath, db::Connection::OpenMode::ReadOnly);
    // One read transaction: the eleven files show the same moment.
    source.exec(QStringLiteral("BEGIN"));
    QStringList paths;
    for (const QString& table : csv_export::tables()) paths << csv_export::exportTable(source, table, m_folder);
    source.exec(QStringLiteral("COMMIT"));
    return paths;
}

void BackupService::checkCandidateFile(const QString& candidate, const QString& folder) {
    const QFileInfo info(candidate);
    if (!backup_files::isBackupName(info.fileName()))
        throw refused(QStringLiteral("اسم الملف ليس اسم نسخة احتياطية (backup_ ثم أرقام ثم ‎.db)"),
                      QStringLiteral("not a backup name: %1").arg(candidate));
    if (QDir(info.absolutePath()).canonicalPath() != QDir(folder).canonicalPath())
        throw refused(QStringLiteral("الملف ليس في مجلد النسخ الاحتياطية"),
                      QStringLiteral("outside the backup folder: %1").arg(candidate));
    if (info.isSymLink() || !info.exists() || !info.isFile())
        throw refused(QStringLiteral("الملف ليس ملفًا عاديًا (اختصار أو مجلد أو غير موجود)"),
                      QStringLiteral("not a regular file: %1").arg(candidate));
}

void BackupService::checkDatabaseContent(const QString& path) {
    try {
        db::Connection file(path, db::Connection::OpenMode::Immutable);
        const QStringList integrity = firstColumn(file, QStringLiteral("PRAGMA integrity_check"));
        if (integrity != QStringList{QStringLiteral("ok")})
            throw refused(QStringLiteral("الملف تالف ولم يجتز فحص السلامة"),
                          QStringLiteral("integrity_check: %1").arg(integrity.mid(0, 5).join(QStringLiteral("; "))));
        const auto version = file.queryInt(QStringLiteral("PRAGMA user_version"));
        if (version > db::kSchemaVersion)
            throw refused(QStringLiteral("النسخة من إصدار أحدث من هذا التطبيق"),
                          QStringLiteral("user_version %1 above %2").arg(version).arg(db::kSchemaVersion));
        const QStringList present =
            firstColumn(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        QStringList missing;
        for (const auto& table : db::allTables())
            if (table.sinceVersion <= std::max<std::int64_t>(version, 1) && !present.contains(table.name))
                missing << table.name;
        if (version < 1 || !missing.isEmpty())
            throw refused(QStringLiteral("الملف لا يحوي جداول تاليرا المطلوبة"),
                          QStringLiteral("user_version %1, missing tables: %2").arg(version).arg(missing.join(u',')));
    } catch (const DatabaseError& e) {
        // SQLite could not read it at all: not a database, or damaged beyond reading.
        throw refused(QStringLiteral("الملف ليس قاعدة بيانات صالحة"), QString::fromUtf8(e.what()));
    }
}

StagedRestore BackupService::prepareRestoreNow(const QString& candidate, const QDateTime& now) const {
    checkCandidateFile(candidate, m_folder);
    // The checks read the very bytes that will be installed: the copy, not the original.
    const QString staged = backup_files::partialPath(m_folder, QStringLiteral("restore.db"));
    if (!QFile::copy(candidate, staged))
        throw AppError(QStringLiteral("تعذر نسخ ملف النسخة الاحتياطية"),
                       QStringLiteral("copy %1 -> %2 failed").arg(candidate, staged));
    try {
        checkDatabaseContent(staged);
        syncFile(staged);
        StagedRestore result{staged, {}};
        result.safetyBackup = createBackupNow(now).path;
        return result;
    } catch (...) {
        QFile::remove(staged);
        throw;
    }
}

void BackupService::installRestore(const StagedRestore& staged) {
    waitForWorker();  // no backup or export reads the file while it is replaced
    m_db.close();
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString leftover = m_databasePath + QLatin1String(suffix);
        if (QFile::exists(leftover) && !QFile::remove(leftover)) {
            m_db.connection();  // the old file stays in use
            QFile::remove(staged.stagedPath);
            throw AppError(QStringLiteral("تعذرت الاستعادة: تعذر حذف ملفات قاعدة البيانات المؤقتة"),
                           QStringLiteral("cannot remove %1").arg(leftover));
        }
    }
    QString error;
    if (!renameOver(staged.stagedPath, m_databasePath, &error)) {
        m_db.connection();
        QFile::remove(staged.stagedPath);
        throw AppError(QStringLiteral("تعذرت الاستعادة: تعذر استبدال ملف قاعدة البيانات"),
                       QStringLiteral("rename %1 -> %2: %3").arg(staged.stagedPath, m_databasePath, error));
    }
    syncFolder(m_folder);
    qCInfo(lcBackup) << "database restored; the previous one is in" << staged.safetyBackup;
    m_db.connection();  // opens the restored file (an older schema is upgraded here)
}

std::optional<BackupFile> BackupService::createDailyBackupIfDueNow(const QDateTime& now) const {
    const QList<BackupFile> existing = backupsNow();
    for (const BackupFile& file : existing)
        if (backup_files::timeOfName(file.fileName).date() == now.date()) return std::nullopt;
    BackupFile created = createBackupNow(now);
    const QList<BackupFile> all = backupsNow();
    for (qsizetype i = kKeptBackups; i < all.size(); ++i) {
        if (all[i].path == created.path) continue;
        if (QFile::remove(all[i].path))
            qCInfo(lcBackup) << "old backup removed:" << all[i].fileName;
        else
            qCWarning(lcBackup) << "old backup could not be removed:" << all[i].path;
    }
    return created;
}

void BackupService::waitForWorker() {
    backupPool().waitForDone();
}

// ---------------------------------------------------------------- asynchronous
// The workers get copies (and the time, read here): the service itself may be
// gone when they run, and they never use the application's connection.

QFuture<BackupFile> BackupService::createBackup() const {
    return onWorker([self = *this, now = AppEnvironment::now()] { return self.createBackupNow(now); });
}

QFuture<QList<BackupFile>> BackupService::getBackups() const {
    return onWorker([self = *this] { return self.backupsNow(); });
}

QFuture<QStringList> BackupService::exportAllCsv() const {
    return onWorker([self = *this] { return self.exportAllCsvNow(); });
}

QFuture<StagedRestore> BackupService::prepareRestore(const QString& candidate) const {
    return onWorker([self = *this, candidate, now = AppEnvironment::now()] {
        return self.prepareRestoreNow(candidate, now);
    });
}

QFuture<std::optional<BackupFile>> BackupService::createDailyBackupIfDue() const {
    return onWorker([self = *this, now = AppEnvironment::now()] { return self.createDailyBackupIfDueNow(now); });
}

}  // namespace ledgra
