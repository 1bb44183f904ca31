/*
 * Tests BackupHealth. A recorded daily backup failure gives a failure text and a warning shown
 * only to administrators, until recordSuccess() clears both; each of the two emits changed. Static
 * helpers write a backup's age and pick the newest backup by the time in its file name.
 */
#include "core/backup/backup_health.h"

#include <gtest/gtest.h>

using namespace ledgra;

TEST(BackupHealth, AFailedDailyBackupWarnsAdministratorsUntilABackupSucceeds) {
    BackupHealth health;
    int changes = 0;
    QObject::connect(&health, &BackupHealth::changed, [&] { ++changes; });
    EXPECT_EQ(health.warningFor(UserRole::admin), "");
    health.recordDailyFailure(QDateTime(QDate(2026, 3, 7), QTime(9, 5)), "لا توجد مساحة كافية على القرص");
    const QString expected = "تعذر إنشاء النسخة الاحتياطية اليومية (2026-03-07 09:05): لا توجد مساحة كافية على القرص";
    EXPECT_EQ(health.failureText(), expected);
    EXPECT_EQ(health.warningFor(UserRole::admin), expected + ". أنشئ نسخة من شاشة النسخ الاحتياطي.");
    // Managers, cashiers and no signed-in user get no warning.
    for (const auto role : {std::optional(UserRole::manager), std::optional(UserRole::cashier), std::optional<UserRole>()})
        EXPECT_EQ(health.warningFor(role), "");
    health.recordSuccess();
    EXPECT_EQ(health.warningFor(UserRole::admin), "");
    EXPECT_EQ(health.failureText(), "");
    // Once for the failure, once for the success.
    EXPECT_EQ(changes, 2);
}

TEST(BackupHealth, TheNewestBackupsAgeInArabicWithWesternDigits) {
    const QDateTime now(QDate(2026, 3, 20), QTime(12, 0));
    struct Case {
        qint64 secondsAgo;
        const char* text;
    };
    // Under 60 s, and times in the future, read as now. 150 s rounds down to two minutes, two
    // hours and 59 s to two hours, and three days and two hours to three days.
    const Case cases[] = {
        {0, "الآن"},         {59, "الآن"},          {60, "منذ دقيقة"},      {150, "منذ دقيقتين"},
        {3 * 60, "منذ 3 دقائق"}, {11 * 60, "منذ 11 دقيقة"}, {3600, "منذ ساعة"},    {2 * 3600 + 59, "منذ ساعتين"},
        {10 * 3600, "منذ 10 ساعات"}, {23 * 3600, "منذ 23 ساعة"}, {86400, "منذ يوم"}, {2 * 86400, "منذ يومين"},
        {3 * 86400 + 7200, "منذ 3 أيام"}, {15 * 86400, "منذ 15 يومًا"}, {-3600, "الآن"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupHealth::ageText(now.addSecs(-c.secondsAgo), now), QString::fromUtf8(c.text)) << c.secondsAgo;

    // The newest by the time in its name, whatever the order of the list.
    const auto named = [&](qint64 daysAgo) {
        const QString name = backup_files::nameFor(now.addDays(-daysAgo));
        // Each entry has the same time, now, so only the name can order them.
        return BackupFile{"/shop/" + name, name, now, 1};
    };
    EXPECT_EQ(BackupHealth::newestBackupText({named(9), named(3), named(5)}, now), "آخر نسخة احتياطية: منذ 3 أيام");
    // An empty list gives its own text rather than an age.
    EXPECT_EQ(BackupHealth::newestBackupText({}, now), "لا توجد نسخة احتياطية بعد");
}
