#pragma once

#include "backup_files.h"

#include "core/auth/user_role.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

namespace ledgra {

// What the administrator is told about the backups, so a shop does not run
// for weeks without one: the failure of the last daily backup (until a
// backup succeeds) and the age of the newest backup. Lives on the UI thread
// for the run; the one the application records into is shared().
class BackupHealth : public QObject {
    Q_OBJECT
public:
    struct Failure {
        QDateTime at;
        QString userMessage;
    };

    using QObject::QObject;
    static BackupHealth& shared();

    void recordDailyFailure(const QDateTime& at, const QString& userMessage);
    // Any backup written (daily, by hand, before a restore): the failure is old news.
    void recordSuccess();
    const std::optional<Failure>& dailyFailure() const { return m_failure; }

    // "تعذر إنشاء النسخة الاحتياطية اليومية: <reason>. …" while a failure is
    // recorded; empty otherwise and for anyone but an administrator.
    QString warningFor(std::optional<UserRole> role) const;
    // The failure as the backup screen shows it; empty when there is none.
    QString failureText() const;

    // "آخر نسخة احتياطية: منذ 3 أيام" (Western digits) for the newest of
    // `backups` by the time in its name, or "لا توجد نسخة احتياطية بعد".
    static QString newestBackupText(const QList<BackupFile>& backups, const QDateTime& now);
    // "الآن", "منذ دقيقة", "منذ ساعتين", "منذ 3 أيام", "منذ 11 يومًا".
    static QString ageText(const QDateTime& then, const QDateTime& now);

signals:
    void changed();

private:
    std::optional<Failure> m_failure;
};

}  // namespace ledgra
