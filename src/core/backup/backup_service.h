#pragma once

#include "backup_files.h"

#include "core/errors/app_error.h"

#include <QException>
#include <QFuture>
#include <QStringList>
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
};

// Backups, restore and CSV export of the one database file. File and database
// work runs on a worker with a connection of its own; only the swap of a
// restored file touches the application's connection, on its thread.
class BackupService {
public:
    // Backups and exports live beside the database file (the documents folder).
    explicit BackupService(AppDatabase& db);

    static constexpr int kKeptBackups = 7;

    QString folder() const { return m_folder; }
    QString databasePath() const { return m_databasePath; }

    // ---- asynchronous, on the backup worker (one operation at a time)
    QFuture<BackupFile> createBackup() const;
    QFuture<QList<BackupFile>> getBackups() const;
    QFuture<QStringList> exportAllCsv() const;
    QFuture<StagedRestore> prepareRestore(const QString& candidate) const;
    // At start-up: one backup a day at most, then the newest kKeptBackups kept.
    QFuture<std::optional<BackupFile>> createDailyBackupIfDue() const;

    // ---- blocking forms, for the worker and for tests
    // A consistent copy of the live database (VACUUM INTO on a connection of
    // its own, so an open transaction of the application is not in it),
    // written under a temporary name and renamed when complete.
    BackupFile createBackupNow(const QDateTime& now) const;
    QList<BackupFile> backupsNow() const;
    QStringList exportAllCsvNow() const;
    QString exportCsvNow(const QString& table) const;
    // Checks `candidate`, backs up the live database, and copies the candidate
    // beside it. Throws AppError with the Arabic reason; nothing live changes.
    StagedRestore prepareRestoreNow(const QString& candidate, const QDateTime& now) const;
    std::optional<BackupFile> createDailyBackupIfDueNow(const QDateTime& now) const;

    // On the database's thread: closes the application's connection, removes
    // the live file's journal leftovers, renames the staged copy over it in
    // one step and opens it again (an older schema is upgraded then). On a
    // failure before the rename the old file is opened again.
    void installRestore(const StagedRestore& staged);

    // Refuses what is not a backup of this folder: a name other than
    // "backup_<digits>.db", a file elsewhere, a symlink or a non-regular file.
    static void checkCandidateFile(const QString& candidate, const QString& folder);
    // Refuses a copy that is not a whole database of this application: not
    // SQLite, failing integrity_check, a newer schema version, missing tables.
    static void checkDatabaseContent(const QString& path);

    // Waits for every queued backup operation (before the live file changes).
    static void waitForWorker();

private:
    AppDatabase& m_db;
    QString m_databasePath;
    QString m_folder;
};

}  // namespace ledgra
