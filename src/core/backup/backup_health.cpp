/*
 * Keeps the last daily-backup failure in memory and turns it, and the backup list, into Arabic
 * status text. recordDailyFailure always replaces the stored failure and signals; recordSuccess
 * signals only when it clears one, so repeated successes stay quiet. A backup's age comes from the
 * time in its file name, not its modification time.
 */
#include "backup_health.h"

namespace ledgra {

BackupHealth& BackupHealth::shared() {
    // It is created on the first call and shared by every caller after that.
    static BackupHealth health;
    return health;
}

void BackupHealth::recordDailyFailure(const QDateTime& at, const QString& userMessage) {
    m_failure = Failure{at, userMessage};
    emit changed();
}

void BackupHealth::recordSuccess() {
    if (!m_failure) return;
    m_failure.reset();
    emit changed();
}

QString BackupHealth::failureText() const {
    if (!m_failure) return {};
    return QStringLiteral("تعذر إنشاء النسخة الاحتياطية اليومية (%1): %2")
        .arg(m_failure->at.toString(QStringLiteral("yyyy-MM-dd HH:mm")), m_failure->userMessage);
}

QString BackupHealth::warningFor(std::optional<UserRole> role) const {
    // No role, as when nobody is signed in, gets nothing, as do managers and cashiers.
    if (!m_failure || role != UserRole::admin) return {};
    return failureText() + QStringLiteral(". أنشئ نسخة من شاشة النسخ الاحتياطي.");
}

QString BackupHealth::newestBackupText(const QList<BackupFile>& backups, const QDateTime& now) {
    QDateTime newest;
    for (const BackupFile& file : backups) {
        const QDateTime made = backup_files::timeOfName(file.fileName);
        if (made.isValid() && (!newest.isValid() || made > newest)) newest = made;
    }
    if (!newest.isValid()) return QStringLiteral("لا توجد نسخة احتياطية بعد");
    return QStringLiteral("آخر نسخة احتياطية: ") + ageText(newest, now);
}

QString BackupHealth::ageText(const QDateTime& then, const QDateTime& now) {
    // Arabic counts: one and two have their own words, 3 to 10 take the plural, 11 and up the singular.
    struct Unit {
        qint64 seconds;
        const char* one;
        const char* two;
        const char* few;
        const char* many;
    };
    static const Unit units[] = {
        {86400, "منذ يوم", "منذ يومين", "منذ %1 أيام", "منذ %1 يومًا"},
        {3600, "منذ ساعة", "منذ ساعتين", "منذ %1 ساعات", "منذ %1 ساعة"},
        {60, "منذ دقيقة", "منذ دقيقتين", "منذ %1 دقائق", "منذ %1 دقيقة"},
    };
    const qint64 elapsed = then.secsTo(now);
    for (const Unit& unit : units) {
        // Integer division picks the largest unit that fits: 277200 s is 3 days and takes the few
        // form, and 950400 s is 11 days and takes the many form.
        const qint64 count = elapsed / unit.seconds;
        if (count < 1) continue;
        if (count == 1) return QString::fromUtf8(unit.one);
        if (count == 2) return QString::fromUtf8(unit.two);
        return QString::fromUtf8(count <= 10 ? unit.few : unit.many).arg(count);
    }
    return QStringLiteral("الآن");  // under a minute, or a clock set back since
}

}  // namespace ledgra
