#include "backup_service.h"

#include "core/audit/audit_log_dao.h"

#include "core/database/app_database.h"
#include "core/database/schema.h"
#include "core/database/schema_compare.h"
#include "core/errors/app_error.h"
#include "core/media/picture_paths.h"
#include "core/platform/app_environment.h"
#include "csv_export.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <sqlite3.h>
#include <vector>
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

// Cancellation at shutdown: a flag read between steps, and the worker's open
// connections, interrupted in the middle of a statement.
struct Cancellation {
    std::atomic<bool> requested{false};
    std::mutex mutex;
    std::vector<sqlite3*> connections;
};
Cancellation& cancellation() {
    static Cancellation state;
    return state;
}

void throwIfCancelled() {
    if (cancellation().requested.load())
        throw AppError(QStringLiteral("أُوقفت العملية لإغلاق التطبيق"), QStringLiteral("cancelled at shutdown"));
}

// While it lives, cancelAndWait interrupts what runs on `conn`.
class Interruptible {
public:
    explicit Interruptible(db::Connection& conn) : m_handle(conn.handle()) {
        auto& state = cancellation();
        const std::lock_guard lock(state.mutex);
        state.connections.push_back(m_handle);
    }
    ~Interruptible() {
        auto& state = cancellation();
        const std::lock_guard lock(state.mutex);
        std::erase(state.connections, m_handle);
    }
    Interruptible(const Interruptible&) = delete;
    Interruptible& operator=(const Interruptible&) = delete;

private:
    sqlite3* m_handle;
};

void tell(const BackupService::Progress& progress, const QString& text) {
    throwIfCancelled();
    if (progress) progress(text);
    throwIfCancelled();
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

enum class Sync { now, byCaller };

// Copies `source` to a new file `target` in pieces, stopping when cancelled,
// and writes it to the disk (or leaves that to the caller, who syncs it before
// relying on it). Throws AppError (the target removed) on failure.
void copyWhole(const QString& source, const QString& target, const QString& userMessage, Sync sync = Sync::now) {
    QFile in(source);
    QFile out(target);
    const auto fail = [&](const QString& why) {
        out.close();
        QFile::remove(target);
        throw AppError(userMessage, QStringLiteral("copy %1 -> %2: %3").arg(source, target, why));
    };
    if (!in.open(QIODevice::ReadOnly)) fail(in.errorString());
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) fail(out.errorString());
    QByteArray chunk;
    while (!in.atEnd()) {
        if (cancellation().requested.load()) fail(QStringLiteral("cancelled at shutdown"));
        chunk = in.read(4 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) fail(in.errorString());
        if (out.write(chunk) != chunk.size()) fail(out.errorString());
    }
    if (!out.flush()) fail(out.errorString());
    out.close();
    if (sync == Sync::byCaller) return;
    try {
        syncFile(target);
    } catch (const AppError& e) {
        fail(QString::fromUtf8(e.what()));
    }
}

void removeTree(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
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

// "الجدول customers: ينقصه العمود email" and the like, for the first few differences.
QString arabicDifferences(const std::vector<db::SchemaDifference>& differences) {
    const auto kindName = [](const QString& kind) {
        if (kind == QStringLiteral("table")) return QStringLiteral("الجدول");
        if (kind == QStringLiteral("index")) return QStringLiteral("الفهرس");
        if (kind == QStringLiteral("trigger")) return QStringLiteral("المشغّل");
        return QStringLiteral("العرض");
    };
    const auto hasColumn = [](const QStringList& facts, const QString& column) {
        for (const QString& fact : facts)
            if (fact.startsWith(QStringLiteral("column %1:").arg(column))) return true;
        return false;
    };
    constexpr std::size_t kNamed = 4;
    QStringList parts;
    for (std::size_t i = 0; i < differences.size() && i < kNamed; ++i) {
        const db::SchemaDifference& d = differences[i];
        const QString object = kindName(d.kind) + u' ' + d.name;
        if (d.missing) {
            parts << object + QStringLiteral(" غير موجود");
        } else if (d.unexpected) {
            parts << object + QStringLiteral(" زائد");
        } else if (d.kind == QStringLiteral("table") && !d.columns().isEmpty()) {
            QStringList columns;
            for (const QString& column : d.columns()) {
                const bool wanted = hasColumn(d.missingFacts, column);
                const bool found = hasColumn(d.unexpectedFacts, column);
                columns << (wanted && found ? QStringLiteral("العمود %1 مختلف")
                            : wanted        ? QStringLiteral("ينقصه العمود %1")
                                            : QStringLiteral("فيه عمود زائد %1"))
                               .arg(column);
            }
            parts << object + QStringLiteral(": ") + columns.join(QStringLiteral("، "));
        } else {
            parts << object + QStringLiteral(" مختلف");
        }
    }
    QString text = parts.join(QStringLiteral("؛ "));
    if (differences.size() > kNamed)
        text += QStringLiteral(" (و%1 فروق أخرى)").arg(differences.size() - kNamed);
    return text;
}

// The pictures folder of the backup `candidate`; empty when it has none (made
// before pictures were kept, or without any). Refuses anything but a folder.
QString picturesOf(const QString& candidate) {
    const QString folder = backup_files::picturesFolderFor(candidate);
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink()) return {};
    if (!info.isDir() || info.isSymLink())
        throw refused(QStringLiteral("مجلد صور النسخة ليس مجلدًا عاديًا"),
                      QStringLiteral("not a plain folder: %1").arg(folder));
    return folder;
}

BackupFile fileInfoOf(const QString& path) {
    const QFileInfo info(path);
    return {info.absoluteFilePath(), info.fileName(), info.lastModified(), info.size()};
}

// Runs `work` on the backup worker, its failures carried back whole and each
// step's text reported as the future's progress text.
template <class T, class F>
QFuture<T> onWorker(F work, BackupService::Progress observer = {}) {
    return QtConcurrent::run(&backupPool(), [work = std::move(work), observer = std::move(observer)](
                                                QPromise<T>& promise) {
        try {
            throwIfCancelled();
            int step = 0;
            const BackupService::Progress progress = [&](const QString& text) {
                promise.setProgressValueAndText(++step, text);
                if (observer) observer(text);
            };
            promise.addResult(work(progress));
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

void BackupService::copyDatabase(const QString& target, const Progress& progress) const {
    db::Connection source(m_databasePath, db::Connection::OpenMode::ReadOnly);
    Interruptible interruptSource(source);
    // One read transaction for all the steps: they copy one committed state,
    // whatever the application commits meanwhile.
    source.exec(QStringLiteral("BEGIN"));
    source.queryInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    {
        db::Connection copy(target);
        Interruptible interruptCopy(copy);
        // A partial file is thrown away on any failure and synced before its
        // rename: no journal and no syncs while it is written.
        copy.exec(QStringLiteral("PRAGMA synchronous = OFF; PRAGMA journal_mode = OFF"));
        sqlite3_backup* backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
        if (!backup) copy.throwError(sqlite3_errcode(copy.handle()));
        constexpr int kPagesPerStep = 4096;  // 16 MB of 4 KB pages
        int rc = SQLITE_OK;
        while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            rc = sqlite3_backup_step(backup, kPagesPerStep);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
            if (rc != SQLITE_OK) sqlite3_sleep(5);  // the copy's file is ours alone: rare and short
            const int total = sqlite3_backup_pagecount(backup);
            const int done = total - sqlite3_backup_remaining(backup);
            try {
                tell(progress, QStringLiteral("نسخ قاعدة البيانات… %1٪").arg(total > 0 ? done * 100 / total : 0));
            } catch (...) {
                sqlite3_backup_finish(backup);
                throw;
            }
        }
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) copy.throwError(rc);
        // The copy carries the live file's WAL flag; a backup is one self-contained file.
        copy.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    source.exec(QStringLiteral("COMMIT"));
}

int BackupService::copyPictures(const QString& backupCopy, const QString& picturesTarget,
                                const Progress& progress) const {
    QStringList referenced;
    {
        // The rows of the copy, not of the live file: the pictures match the data.
        db::Connection copy(backupCopy, db::Connection::OpenMode::Immutable);
        referenced = picture_paths::referencedPortable(copy);
    }
    const QDir data(m_folder);
    const QDir target(picturesTarget);
    int copied = 0;
    for (const QString& relative : referenced) {
        const QString source = data.filePath(relative);
        const QFileInfo info(source);
        if (!info.isFile()) {
            qCWarning(lcBackup) << "picture missing, not in the backup:" << source;
            continue;
        }
        tell(progress, QStringLiteral("نسخ الصور… %1 من %2").arg(copied + 1).arg(referenced.size()));
        if (!QDir().mkpath(QFileInfo(target.filePath(relative)).absolutePath()))
            throw AppError(QStringLiteral("تعذر نسخ صور المنتجات"),
                           QStringLiteral("cannot create a folder for %1").arg(target.filePath(relative)));
        copyWhole(source, target.filePath(relative), QStringLiteral("تعذر نسخ صور المنتجات"));
        ++copied;
    }
    return copied;
}

BackupFile BackupService::createBackupNow(const QDateTime& now, const Progress& progress) const {
    if (!QFileInfo(m_databasePath).isFile())
        throw AppError(QStringLiteral("ملف قاعدة البيانات غير موجود"),
                       QStringLiteral("Database file not found: %1").arg(m_databasePath));
    const QString name = backup_files::nameFor(now);
    const QString finalPath = QDir(m_folder).filePath(name);
    const QString finalPictures = backup_files::picturesFolderFor(finalPath);
    const QString partial = backup_files::partialPath(m_folder, name);
    const QString partialPictures = backup_files::partialPath(m_folder, QFileInfo(finalPictures).fileName());
    bool picturesInPlace = false;
    const auto discard = [&] {
        QFile::remove(partial);
        for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(partial + QLatin1String(suffix));
        removeTree(partialPictures);
        if (picturesInPlace) removeTree(finalPictures);
    };
    try {
        try {
            copyDatabase(partial, progress);
        } catch (const DatabaseError& e) {
            throwIfCancelled();
            throw AppError(QStringLiteral("تعذر إنشاء النسخة الاحتياطية"), QString::fromUtf8(e.what()));
        }
        const int pictures = copyPictures(partial, partialPictures, progress);
        syncFile(partial);
        QString error;
        if (pictures > 0) {
            removeTree(finalPictures);  // left by a run that died before its file was renamed
            if (!renameOver(partialPictures, finalPictures, &error))
                throw AppError(QStringLiteral("تعذر إنشاء النسخة الاحتياطية"),
                               QStringLiteral("rename %1 -> %2: %3").arg(partialPictures, finalPictures, error));
            picturesInPlace = true;
        }
        tell(progress, QStringLiteral("حفظ النسخة…"));
        if (!renameOver(partial, finalPath, &error))
            throw AppError(QStringLiteral("تعذر إنشاء النسخة الاحتياطية"),
                           QStringLiteral("rename %1 -> %2: %3").arg(partial, finalPath, error));
        syncFolder(m_folder);
        qCInfo(lcBackup) << "backup written:" << finalPath << "with" << pictures << "pictures";
    } catch (...) {
        discard();
        throw;
    }
    return fileInfoOf(finalPath);
}

QList<BackupFile> BackupService::backupsNow() const {
    return backup_files::list(m_folder);
}

QString BackupService::exportCsvNow(const QString& table) const {
    db::Connection source(m_databasePath, db::Connection::OpenMode::ReadOnly);
    Interruptible interrupt(source);
    return csv_export::exportTable(source, table, m_folder);
}

QStringList BackupService::exportAllCsvNow() const {
    db::Connection source(m_databasePath, db::Connection::OpenMode::ReadOnly);
    Interruptible interrupt(source);
    // One read transaction: the eleven files show the same moment.
    source.exec(QStringLiteral("BEGIN"));
    QStringList paths;
    for (const QString& table : csv_export::tables()) {
        throwIfCancelled();
        paths << csv_export::exportTable(source, table, m_folder);
    }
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
        Interruptible interrupt(file);
        // Every page, b-tree, record, overflow chain and free page of the file,
        // and the NOT NULL columns, in one pass. Not checked: that each index
        // entry matches its row, which takes four times as long on a large
        // shop and concerns only what SQLite can rebuild from the rows.
        const QStringList integrity = firstColumn(file, QStringLiteral("PRAGMA quick_check"));
        if (integrity != QStringList{QStringLiteral("ok")})
            throw refused(QStringLiteral("الملف تالف ولم يجتز فحص السلامة"),
                          QStringLiteral("quick_check: %1").arg(integrity.mid(0, 5).join(QStringLiteral("; "))));
        const auto version = file.queryInt(QStringLiteral("PRAGMA user_version"));
        if (version > db::kSchemaVersion)
            throw refused(QStringLiteral("النسخة من إصدار أحدث من هذا التطبيق"),
                          QStringLiteral("user_version %1 above %2").arg(version).arg(db::kSchemaVersion));
        if (version < 1)
            throw refused(QStringLiteral("الملف لا يحوي جداول تاليرا المطلوبة"),
                          QStringLiteral("user_version %1").arg(version));
        // The whole schema of its version, as this build makes and upgrades it:
        // a file that differs would fail later, on the first row it touches.
        const auto differences =
            db::compareSchemas(db::describeSchema(file), db::expectedSchemaAt(static_cast<int>(version)));
        if (!differences.empty()) {
            const QString detail = QStringLiteral("schema of user_version %1 differs:\n%2")
                                       .arg(version)
                                       .arg(db::describeDifferences(differences));
            qCWarning(lcBackup).noquote() << "restore refused," << detail;
            throw refused(QStringLiteral("بنية الملف لا تطابق بنية إصدار المخطط %1 في هذا التطبيق: %2")
                              .arg(version)
                              .arg(arabicDifferences(differences)),
                          detail);
        }
    } catch (const DatabaseError& e) {
        throwIfCancelled();
        // SQLite could not read it at all: not a database, or damaged beyond reading.
        throw refused(QStringLiteral("الملف ليس قاعدة بيانات صالحة"), QString::fromUtf8(e.what()));
    }
}

int BackupService::restorePictures(const QString& candidate, const Progress& progress) const {
    const QString folder = picturesOf(candidate);
    if (folder.isEmpty()) return 0;
    const QDir source(folder);
    const QDir data(m_folder);
    int restored = 0;
    // Symlinks are neither followed nor copied.
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const auto relative = picture_paths::portable(source.relativeFilePath(file));
        if (!relative) {
            qCWarning(lcBackup) << "not restored, outside the media folder:" << file;
            continue;
        }
        tell(progress, QStringLiteral("استعادة الصور… %1").arg(restored + 1));
        const QString target = data.filePath(*relative);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw AppError(QStringLiteral("تعذرت استعادة الصور"), QStringLiteral("cannot create a folder for %1").arg(target));
        // Written whole beside the target, then renamed over it.
        const QString partial = backup_files::partialPath(QFileInfo(target).absolutePath(), QFileInfo(target).fileName());
        copyWhole(file, partial, QStringLiteral("تعذرت استعادة الصور"));
        QString error;
        if (!renameOver(partial, target, &error)) {
            QFile::remove(partial);
            throw AppError(QStringLiteral("تعذرت استعادة الصور"),
                           QStringLiteral("rename %1 -> %2: %3").arg(partial, target, error));
        }
        ++restored;
    }
    return restored;
}

StagedRestore BackupService::prepareRestoreNow(const QString& candidate, const QDateTime& now,
                                               const Progress& progress) const {
    checkCandidateFile(candidate, m_folder);
    // The checks read the very bytes that will be installed: the copy, not the original.
    const QString staged = backup_files::partialPath(m_folder, QStringLiteral("restore.db"));
    tell(progress, QStringLiteral("نسخ ملف النسخة الاحتياطية…"));
    // The disk takes the copy in while it is checked and the current data
    // backed up; it is synced before anything relies on it.
    copyWhole(candidate, staged, QStringLiteral("تعذر نسخ ملف النسخة الاحتياطية"), Sync::byCaller);
    try {
        tell(progress, QStringLiteral("فحص النسخة الاحتياطية…"));
        checkDatabaseContent(staged);
        picturesOf(candidate);  // refused before anything is written
        tell(progress, QStringLiteral("حفظ نسخة من البيانات الحالية…"));
        StagedRestore result{staged, createBackupNow(now, progress).path, candidate, 0};
        syncFile(staged);
        result.picturesRestored = restorePictures(candidate, progress);
        return result;
    } catch (...) {
        QFile::remove(staged);
        throw;
    }
}

void BackupService::requireRight(Permission permission, std::optional<std::int64_t> actingUserId) const {
    requirePermission(m_db, actingUserId, permission);
}

void BackupService::recordBackup(const BackupFile& file, std::optional<std::int64_t> actingUserId) const {
    m_db.auditLogDao().log(audit::backupCreated, QStringLiteral("backup"), 0, file.fileName, actingUserId);
}

void BackupService::installRestore(const StagedRestore& staged, std::optional<std::int64_t> actingUserId) {
    try {
        requirePermission(m_db, actingUserId, Permission::restore);
    } catch (...) {
        QFile::remove(staged.stagedPath);
        throw;
    }
    // No backup or export may read the file while it is replaced; the caller
    // waits for that without blocking (whenWorkerIdle).
    if (!workerIdle()) {
        QFile::remove(staged.stagedPath);
        throw AppError(QStringLiteral("تعذرت الاستعادة: عملية نسخ احتياطي أخرى جارية، أعد المحاولة بعد انتهائها"),
                       QStringLiteral("installRestore called while the backup worker runs"));
    }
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
    m_db.auditLogDao().log(audit::restoreCompleted, QStringLiteral("backup"), 0,
                           QStringLiteral("الاستعادة من ") + QFileInfo(staged.candidatePath).fileName() +
                               QStringLiteral("، النسخة السابقة: ") + QFileInfo(staged.safetyBackup).fileName(),
                           actingUserId);
}

std::optional<BackupFile> BackupService::createDailyBackupIfDueNow(const QDateTime& now) const {
    const QList<BackupFile> existing = backupsNow();
    for (const BackupFile& file : existing)
        if (backup_files::timeOfName(file.fileName).date() == now.date()) return std::nullopt;
    BackupFile created = createBackupNow(now);
    const QList<BackupFile> all = backupsNow();
    for (qsizetype i = kKeptBackups; i < all.size(); ++i) {
        if (all[i].path == created.path) continue;
        if (backup_files::remove(all[i]))
            qCInfo(lcBackup) << "old backup removed:" << all[i].fileName;
        else
            qCWarning(lcBackup) << "old backup could not be removed:" << all[i].path;
    }
    return created;
}

QStringList BackupService::sweepStaleNow(const QDateTime& now) const {
    const QStringList removed = backup_files::sweepStale(m_folder, now.addSecs(-kStaleAfterSeconds));
    for (const QString& name : removed) qCInfo(lcBackup) << "left over by an interrupted run, removed:" << name;
    return removed;
}

bool BackupService::workerIdle() {
    // With one thread, a queued operation waits only behind a running one.
    return backupPool().activeThreadCount() == 0;
}

void BackupService::whenWorkerIdle(QObject* context, std::function<void()> then) {
    if (workerIdle()) {
        then();
        return;
    }
    // Queued behind everything already asked for; looks again when it has run.
    QtConcurrent::run(&backupPool(), [] {}).then(context, [context, then = std::move(then)]() mutable {
        whenWorkerIdle(context, std::move(then));
    });
}

void BackupService::cancelAndWait() {
    auto& state = cancellation();
    state.requested = true;
    {
        const std::lock_guard lock(state.mutex);
        for (sqlite3* handle : state.connections) sqlite3_interrupt(handle);
    }
    backupPool().waitForDone();
    state.requested = false;
}

bool BackupService::cancelling() {
    return cancellation().requested.load();
}

// ---------------------------------------------------------------- asynchronous
// The workers get copies (and the time, read here): the service itself may be
// gone when they run, and they never use the application's connection.

QFuture<BackupFile> BackupService::createBackup(Progress observer) const {
    return onWorker<BackupFile>(
        [self = *this, now = AppEnvironment::now()](const Progress& progress) {
            return self.createBackupNow(now, progress);
        },
        std::move(observer));
}

QFuture<QList<BackupFile>> BackupService::getBackups() const {
    return onWorker<QList<BackupFile>>([self = *this](const Progress&) { return self.backupsNow(); });
}

QFuture<QStringList> BackupService::exportAllCsv() const {
    return onWorker<QStringList>([self = *this](const Progress&) { return self.exportAllCsvNow(); });
}

QFuture<StagedRestore> BackupService::prepareRestore(const QString& candidate) const {
    return onWorker<StagedRestore>([self = *this, candidate, now = AppEnvironment::now()](const Progress& progress) {
        return self.prepareRestoreNow(candidate, now, progress);
    });
}

QFuture<std::optional<BackupFile>> BackupService::createDailyBackupIfDue() const {
    return onWorker<std::optional<BackupFile>>(
        [self = *this, now = AppEnvironment::now()](const Progress&) { return self.createDailyBackupIfDueNow(now); });
}

QFuture<QStringList> BackupService::sweepStale() const {
    return onWorker<QStringList>(
        [self = *this, now = QDateTime::currentDateTime()](const Progress&) { return self.sweepStaleNow(now); });
}

}  // namespace ledgra
