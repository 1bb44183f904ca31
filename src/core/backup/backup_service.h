#pragma once

#include "backup_files.h"
#include "core/auth/permissions.h"

#include "core/errors/app_error.h"

#include <QException>
#include <QFuture>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace ledgra {

class AppDatabase;

// A failure on the backup worker, carried to the thread that reads the future
// (Qt Concurrent carries only QException types).
class BackupWorkerError : public QException {
public:
    explicit BackupWorkerError(const std::exception& e);
    void raise() const override { throw *this; }
    BackupWorkerError* clone() const override { return new BackupWorkerError(*this); }
    const char* what() const noexcept override { return m_detail.constData(); }
    AppError toAppError() const { return AppError(m_userMessage, QString::fromUtf8(m_detail)); }

private:
    QString m_userMessage;
    QByteArray m_detail;
};

// The result of a finished backup operation; its failure as the AppError it was.
template <class T>
T takeResult(const QFuture<T>& future) {
    try {
        return future.result();
    } catch (const BackupWorkerError& e) {
        throw e.toAppError();
    }
}

// A backup checked and copied beside the live file, ready to take its place.
struct StagedRestore {
    QString stagedPath;     // the checked copy, under a name that is never a backup's
    QString safetyBackup;   // the backup of the database as it was before
    QString candidatePath;  // the backup being restored
    int picturesRestored = 0;  // pictures of the backup put back into the data folder
};

// Backups, restore and CSV export of the one database file. File and database
// work runs on a worker with a connection of its own; only the swap of a
// restored file touches the application's connection, on its thread.
class BackupService {
public:
    // Told what a long operation is doing ("نسخ قاعدة البيانات…"); called on
    // the thread doing it, between its steps.
    using Progress = std::function<void(const QString& text)>;

    // Backups and exports live beside the database file (the documents folder).
    explicit BackupService(AppDatabase& db);

    static constexpr int kKeptBackups = 7;
    // Partial files untouched this long are left over from an interrupted run.
    static constexpr int kStaleAfterSeconds = 10 * 60;

    QString folder() const { return m_folder; }
    QString databasePath() const { return m_databasePath; }

    // ---- asynchronous, on the backup worker (one operation at a time); the
    // futures carry each step's text as their progress text
    QFuture<BackupFile> createBackup(Progress observer = {}) const;
    QFuture<QList<BackupFile>> getBackups() const;
    QFuture<QStringList> exportAllCsv() const;
    QFuture<StagedRestore> prepareRestore(const QString& candidate) const;
    // At start-up: one backup a day at most, then the newest kKeptBackups kept.
    QFuture<std::optional<BackupFile>> createDailyBackupIfDue() const;
    // At start-up, before any other operation: what an interrupted run left.
    QFuture<QStringList> sweepStale() const;

    // ---- blocking forms, for the worker and for tests
    // A consistent copy of the live database and its pictures. The file is
    // copied page by page (SQLite's online backup) on a connection of its own
    // that holds one read transaction throughout, so a sale committed while
    // it runs is wholly in it or not at all; then the pictures its rows refer
    // to are copied beside it. Both are written under temporary names and
    // renamed when complete, the pictures first.
    BackupFile createBackupNow(const QDateTime& now, const Progress& progress = {}) const;
    QList<BackupFile> backupsNow() const;
    QStringList exportAllCsvNow() const;
    QString exportCsvNow(const QString& table) const;
    // Checks `candidate`, backs up the live database, copies the candidate
    // beside it and puts the backup's pictures back into the data folder.
    // Throws AppError with the Arabic reason; the live file does not change.
    StagedRestore prepareRestoreNow(const QString& candidate, const QDateTime& now,
                                    const Progress& progress = {}) const;
    std::optional<BackupFile> createDailyBackupIfDueNow(const QDateTime& now) const;
    QStringList sweepStaleNow(const QDateTime& now) const;

    // On the database's thread, with the worker idle (see whenWorkerIdle):
    // closes the application's connection, removes the live file's journal
    // leftovers, renames the staged copy over it in one step and opens it
    // again (an older schema is upgraded then). On a failure before the
    // rename the old file is opened again. Refuses while the worker runs.
    // Only a user who may restore, as stored in the file being replaced; the
    // restored file records who restored it and from which backup.
    void installRestore(const StagedRestore& staged, std::optional<std::int64_t> actingUserId);
    // Throws AppError unless the user, as stored now, may `permission`
    // (backup or restore): asked before the worker is given the job.
    void requireRight(Permission permission, std::optional<std::int64_t> actingUserId) const;
    // The audit entry of a backup made on request (the worker has no say in the log).
    void recordBackup(const BackupFile& file, std::optional<std::int64_t> actingUserId) const;

    // Refuses what is not a backup of this folder: a name other than
    // "backup_<digits>.db", a file elsewhere, a symlink or a non-regular file.
    static void checkCandidateFile(const QString& candidate, const QString& folder);
    // Refuses a copy that is not a whole database of this application: not
    // SQLite, failing quick_check, a newer schema version, or a schema
    // (tables, columns, indexes, triggers) other than this build's for the
    // version it carries. The message names what differs.
    static void checkDatabaseContent(const QString& path);

    // Calls `then` on `context`'s thread once no backup operation runs or
    // waits: at once when the worker is idle, else after the queued ones,
    // from the event loop. Never blocks.
    static void whenWorkerIdle(QObject* context, std::function<void()> then);
    static bool workerIdle();
    // At shutdown: the running operation stops at its next step and removes
    // its partial files, queued ones end at once, all failing as cancelled;
    // returns when the worker is idle (a step is short: no long wait).
    static void cancelAndWait();
    // True while cancelAndWait runs.
    static bool cancelling();

private:
    void copyDatabase(const QString& target, const Progress& progress) const;
    int copyPictures(const QString& backupCopy, const QString& picturesTarget, const Progress& progress) const;
    int restorePictures(const QString& candidate, const Progress& progress) const;

    AppDatabase& m_db;
    QString m_databasePath;
    QString m_folder;
};

}  // namespace ledgra
