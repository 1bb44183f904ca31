/*
 * Names, lists and cleans up backup copies in one folder. A backup's name carries its creation
 * time in milliseconds, and its pictures sit in a sibling folder derived from that name, so remove
 * deletes both. Files still being written get partialPath names, which the backup pattern never
 * matches. sweepStale later removes those, and any pictures folders left without a backup, once
 * they are older than a given time.
 */
#include "backup_files.h"

#include "core/errors/app_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>

namespace ledgra::backup_files {

namespace {
const QRegularExpression& namePattern() {
    // At most 18 digits keeps the number under the qint64 limit, so toLongLong in timeOfName
    // cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^backup_([0-9]{1,18})\\.db$"));
    return pattern;
}
}  // namespace

QString nameFor(const QDateTime& time) {
    return QStringLiteral("backup_%1.db").arg(time.toMSecsSinceEpoch());
}

bool isBackupName(const QString& fileName) {
    return namePattern().match(fileName).hasMatch();
}

QDateTime timeOfName(const QString& fileName) {
    const auto match = namePattern().match(fileName);
    if (!match.hasMatch()) return {};
    return QDateTime::fromMSecsSinceEpoch(match.captured(1).toLongLong());
}

QList<BackupFile> list(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists())
        throw AppError(QStringLiteral("تعذر قراءة مجلد النسخ الاحتياطية"),
                       QStringLiteral("backup folder missing: %1").arg(folder));
    QList<BackupFile> out;
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("backup_*.db")}, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& info : entries) {
        // The glob lets through names like backup_x.db; the anchored pattern rejects them, and
        // symlinks are dropped a second time here.
        if (!info.isFile() || info.isSymLink() || !isBackupName(info.fileName())) continue;
        out.append({info.absoluteFilePath(), info.fileName(), info.lastModified(), info.size()});
    }
    std::sort(out.begin(), out.end(), [](const BackupFile& a, const BackupFile& b) {
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.fileName > b.fileName;  // same second: the later name first
    });
    return out;
}

QString picturesFolderFor(const QString& backupPath) {
    QString path = backupPath;
    // /docs/backup_5.db gives /docs/backup_5.pictures; a path not ending in .db just gets
    // .pictures appended.
    if (path.endsWith(QStringLiteral(".db"))) path.chop(3);
    return path + QStringLiteral(".pictures");
}

bool remove(const BackupFile& file) {
    if (!QFile::remove(file.path)) return false;
    const QFileInfo pictures(picturesFolderFor(file.path));
    // The result depends only on the backup file: a pictures folder that fails to go still reports
    // true.
    if (pictures.isDir() && !pictures.isSymLink()) QDir(pictures.filePath()).removeRecursively();
    return true;
}

QStringList sweepStale(const QString& folder, const QDateTime& staleBefore) {
    static const QRegularExpression partial(QStringLiteral("^\\..+\\.part(-journal|-wal|-shm)?$"));
    static const QRegularExpression pictures(QStringLiteral("^(backup_[0-9]{1,18})\\.pictures$"));
    QStringList removed;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (info.lastModified() >= staleBefore) continue;
        const QString name = info.fileName();
        const auto orphan = pictures.match(name);
        // For example, .backup_5.db.1a2b3c4d.part-wal counts as partial, and backup_5.pictures is
        // an orphan only when backup_5.db is gone.
        const bool stale = partial.match(name).hasMatch() ||
                           (orphan.hasMatch() && !QFileInfo::exists(dir.filePath(orphan.captured(1) + ".db")));
        if (!stale) continue;
        // A symlink goes, never what it points to.
        const bool gone = info.isDir() && !info.isSymLink() ? QDir(info.filePath()).removeRecursively()
                                                            : QFile::remove(info.filePath());
        if (gone) removed << name;
    }
    return removed;
}

// Eight random characters keep repeat calls for the same name apart. backup_5.db gives
// .backup_5.db.<eight characters>.part, which isBackupName rejects because of the leading dot.
QString partialPath(const QString& folder, const QString& finalName) {
    // A leading dot and a ".part" ending: never listed, never restorable.
    return QDir(folder).filePath(QStringLiteral(".%1.%2.part")
                                     .arg(finalName, QUuid::createUuid().toString(QUuid::Id128).left(8)));
}

}  // namespace ledgra::backup_files
