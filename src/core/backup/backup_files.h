#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace ledgra {

// One backup copy in the documents folder.
struct BackupFile {
    QString path;
    QString fileName;
    QDateTime modified;
    qint64 size = 0;
};

// Backup names: "backup_" + milliseconds since the epoch + ".db", directly in
// the documents folder, beside "tallyra.db".
namespace backup_files {

QString nameFor(const QDateTime& time);
// True only for "backup_<digits>.db".
bool isBackupName(const QString& fileName);
// The creation time the name carries; invalid for other names.
QDateTime timeOfName(const QString& fileName);
// The regular files of `folder` (not its subfolders, no symlinks) with a backup
// name, newest first by modification time. Throws AppError when the folder
// cannot be read.
QList<BackupFile> list(const QString& folder);
// A name for a file being written in `folder` that never looks like a backup.
QString partialPath(const QString& folder, const QString& finalName);

// The pictures of the backup at `backupPath`: the folder beside it named
// after it, "backup_<milliseconds>.pictures", holding each picture at its
// path relative to the data folder ("media/products/….jpg").
QString picturesFolderFor(const QString& backupPath);
// Removes a backup file and its pictures folder; false when the file stays.
bool remove(const BackupFile& file);
// What an interrupted run left in `folder`: partial files and folders
// (".….part", their SQLite journals) and pictures folders without their
// backup, untouched since `staleBefore` (a running operation of another
// instance keeps its files fresh). Returns the names removed.
QStringList sweepStale(const QString& folder, const QDateTime& staleBefore);

}  // namespace backup_files

}  // namespace ledgra
