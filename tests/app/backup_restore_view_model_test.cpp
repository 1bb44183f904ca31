/*
 * Tests BackupRestoreViewModel against a detached AppBootstrap over a temporary database. The
 * fixture completes device and business setup, signs in with the PIN 7403 and routes to /backup.
 * It then wires the view model to the bootstrap's auth and restart hook, and to a share target
 * that only records the folder and clipboard text. Every finished signal is stored in messages as
 * "kind: text", so the tests can check the exact outcome texts. The tests cover creating and
 * listing a backup, restoring with a deferred restart, refusing a file that is not a database, CSV
 * export, and the daily-failure warning.
 */
#include "backup/backup_restore_view_model.h"
#include "core/backup/backup_health.h"
#include "core/business/starter_data_service.h"
#include "core/database/database_provider.h"
#include "core/platform/app_environment.h"
#include "core/settings/settings_dao.h"
#include "startup/app_bootstrap.h"
#include "support/plain_invoices.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace ledgra;
using Stage = AppBootstrap::Stage;

// The application signed in as the administrator on the backup screen.
class BackupRestoreViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        boot->startWithPath(dir.filePath("tallyra.db"));
        AppDatabase& db = *boot->database();
        // Each setup flag is written directly and then invalidated, so the bootstrap re-checks it
        // and moves past that stage.
        db.settingsDao().setValue("device_setup_completed", "true");
        boot->invalidateDeviceSetup();
        StarterDataService(db).completeBusinessSetup(BusinessType::retail);
        boot->invalidateBusinessSetup();
        // If the stage is not Ready, errorText says why in the failure output.
        ASSERT_EQ(boot->stage(), Stage::Ready) << boot->errorText().toStdString();
        ASSERT_TRUE(boot->auth()->signIn("7403"));
        boot->router()->go("/backup");
        ASSERT_EQ(boot->router()->currentPath(), "/backup");

        vm = std::make_unique<BackupRestoreViewModel>();
        vm->setAuth(boot->auth());
        vm->setRestartHook(boot->restartHook());
        // Both share callbacks return true, standing for a successful open and copy, and record
        // what they were given.
        vm->setShareTarget(ShareTarget([this](const QUrl& url) { openedFolder = url; return true; },
                                       [this](const QString& text) { clipboard = text; return true; }));
        // Using vm as the context ends the connection when vm is destroyed.
        QObject::connect(vm.get(), &BackupRestoreViewModel::finished, vm.get(),
                         [this](bool, const QString& text) { messages << vm->outcomeKind() + ": " + text; });
    }

    // Returns whether busy went false before waitUntil stopped waiting.
    bool idle() { return test::waitUntil([this] { return !vm->busy(); }); }

    QTemporaryDir dir;
    // Members are destroyed in reverse order, so vm and the bootstrap are gone before the
    // temporary folder is removed.
    std::unique_ptr<AppBootstrap> boot = AppBootstrap::createDetached();
    std::unique_ptr<BackupRestoreViewModel> vm;
    QStringList messages;
    QUrl openedFolder;
    QString clipboard;
};

TEST_F(BackupRestoreViewModelTest, CreatedBackupIsNamedAndListedNewestFirst) {
    // The backup list fills asynchronously, so the test waits until it is read and confirmed
    // empty.
    EXPECT_TRUE(test::waitUntil([&] { return vm->backups()->backups().isEmpty(); }));
    vm->createBackup();
    // busy is already true right after the call, because the backup runs asynchronously.
    EXPECT_TRUE(vm->busy());
    EXPECT_EQ(vm->busyText(), "جاري إنشاء النسخة الاحتياطية…");
    ASSERT_TRUE(idle());
    ASSERT_TRUE(test::waitUntil([&] { return vm->backups()->rowCount() == 1; }));
    EXPECT_EQ(messages, QStringList{"success: تم إنشاء النسخة الاحتياطية بنجاح"});
    const QString name = vm->backups()->backups().first().fileName;
    // The file name is wrapped in the Unicode left-to-right isolate and pop-directional-isolate
    // marks, so it keeps its direction inside Arabic text.
    EXPECT_TRUE(vm->lastBackupText().startsWith(QChar(0x2066) + name + QChar(0x2069) + " — ")) << vm->lastBackupText().toStdString();
    const QModelIndex first = vm->backups()->index(0);
    EXPECT_EQ(first.data(BackupListModel::FileNameRole).toString(), name);
    // 19 characters is the length of yyyy-MM-dd HH:mm:ss.
    EXPECT_EQ(first.data(BackupListModel::DateTextRole).toString().size(), 19);  // yyyy-MM-dd HH:mm:ss
    // The backup is audited under user id 1, with the file name as its details.
    EXPECT_EQ(boot->database()->connection().queryInt(
                  "SELECT COUNT(*) FROM audit_log WHERE action = 'backup_created' AND user_id = 1 AND details = ?",
                  {name}),
              1);
}

TEST_F(BackupRestoreViewModelTest, RestoreBringsBackTheBackupAndStartsOverAtSignIn) {
    AppDatabase& db = *boot->database();
    test::addPlainInvoice(db, "INV-1");
    vm->createBackup();
    ASSERT_TRUE(idle());
    ASSERT_TRUE(test::waitUntil([&] { return vm->backups()->rowCount() == 1; }));
    const QString backup = vm->backups()->backups().first().path;
    // The second invoice is added after the backup, so a restore must bring the count back to 1.
    test::addPlainInvoice(db, "INV-2");

    messages.clear();
    vm->restore(backup);
    // The messages are included in the failure output when the restart never becomes pending.
    ASSERT_TRUE(test::waitUntil([&] { return vm->restartPending(); })) << messages.join('\n').toStdString();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("success: تمت الاستعادة بنجاح.")) << messages[0].toStdString();
    EXPECT_EQ(test::invoiceCount(db), 1);
    EXPECT_TRUE(boot->auth()->isAuthenticated());  // until the user has read the outcome

    // finishRestore signs the user out, keeps the stage Ready and routes to /login.
    vm->finishRestore();
    EXPECT_FALSE(vm->restartPending());
    EXPECT_FALSE(boot->auth()->isAuthenticated());
    EXPECT_EQ(boot->stage(), Stage::Ready);
    EXPECT_EQ(boot->router()->currentPath(), "/login");
    EXPECT_EQ(test::invoiceCount(db), 1);
    // The earlier data was kept as a backup of its own.
    ASSERT_TRUE(test::waitUntil([&] { return vm->backups()->rowCount() == 2; }));
}

TEST_F(BackupRestoreViewModelTest, RefusedRestoreSaysWhyInArabicAndChangesNothing) {
    AppDatabase& db = *boot->database();
    test::addPlainInvoice(db, "INV-1");
    // The file is named like a backup but holds plain text, so it must be refused by its contents,
    // not by its name.
    QFile fake(dir.filePath("backup_123.db"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a database at all, just some words");
    fake.close();

    vm->restore(fake.fileName());
    ASSERT_TRUE(idle());
    ASSERT_TRUE(test::waitUntil([&] { return !messages.isEmpty(); }));
    // A refused restore leaves the invoice count, the sign-in and the restart state unchanged.
    EXPECT_EQ(messages, QStringList{"error: حدث خطأ: لم تتم الاستعادة: الملف ليس قاعدة بيانات صالحة"});
    EXPECT_FALSE(vm->restartPending());
    EXPECT_EQ(test::invoiceCount(db), 1);
    EXPECT_TRUE(boot->auth()->isAuthenticated());
}

TEST_F(BackupRestoreViewModelTest, ExportAndShareNamesTheFolderAndTheFiles) {
    vm->exportAndShareCsv();
    ASSERT_TRUE(idle());
    ASSERT_TRUE(test::waitUntil([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages.first(), "success: تم التصدير. فُتح المجلد في مدير الملفات ونُسخ مسارات الملفات إلى الحافظة");
    EXPECT_EQ(openedFolder, QUrl::fromLocalFile(dir.path()));
    // Eleven paths, one per line, match the eleven files named in exportText.
    EXPECT_EQ(clipboard.split('\n').size(), 11);
    EXPECT_TRUE(clipboard.startsWith(dir.filePath("export_products.csv")));
    EXPECT_EQ(vm->exportText(), "صُدّر 11 ملفًا (export_*.csv)");
    EXPECT_TRUE(vm->encodingText().contains("UTF-8"));
}

// A failed daily backup is not only logged: the backup screen shows it with
// the age of the newest backup, and an administrator is warned once signed in.
TEST_F(BackupRestoreViewModelTest, AFailedDailyBackupAndTheNewestBackupsAgeAreShown) {
    // The destructor resets the backup health and the overrides even when an assertion returns
    // early.
    struct ResetOverrides {
        ~ResetOverrides() {
            BackupHealth::shared().recordSuccess();
            AppEnvironment::resetOverrides();
        }
    } reset;
    QDateTime now(QDate(2026, 3, 7), QTime(9, 5));
    // The clock lambda reads now by reference, so moving now forward also moves the application's
    // clock.
    AppEnvironment::overrideClock([&] { return now; });
    vm->refreshBackups();
    ASSERT_TRUE(test::waitUntil([&] { return vm->newestBackupText() == "لا توجد نسخة احتياطية بعد"; }));

    vm->createBackup();
    ASSERT_TRUE(idle());
    // Three days after the backup was made, its age reads as 3 days.
    now = now.addDays(3);
    vm->refreshBackups();
    EXPECT_TRUE(test::waitUntil([&] { return vm->newestBackupText() == "آخر نسخة احتياطية: منذ 3 أيام"; }))
        << vm->newestBackupText().toStdString();

    QStringList warnings;
    // Each backupWarningChanged appends the current warning, so the count shows how often it
    // changed.
    QObject::connect(boot.get(), &AppBootstrap::backupWarningChanged, [&] { warnings << boot->backupWarning(); });
    // The failure is recorded at the advanced clock time, and that time appears in the text.
    BackupHealth::shared().recordDailyFailure(now, "لا توجد مساحة كافية على القرص");
    EXPECT_EQ(vm->dailyFailureText(),
              "تعذر إنشاء النسخة الاحتياطية اليومية (2026-03-10 09:05): لا توجد مساحة كافية على القرص");
    // Recording a single failure changes the warning exactly once.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().startsWith(vm->dailyFailureText())) << warnings.first().toStdString();
    boot->auth()->logout();
    // After logout the warning is empty, and it returns unchanged once the administrator signs in
    // again.
    EXPECT_EQ(boot->backupWarning(), "") << "told to a signed-in administrator only";
    ASSERT_TRUE(boot->auth()->signIn("7403"));
    EXPECT_EQ(boot->backupWarning(), warnings.first());

    // A backup that works clears it.
    vm->createBackup();
    // A successful backup clears both the daily-failure text and the sign-in warning.
    ASSERT_TRUE(idle());
    EXPECT_EQ(vm->dailyFailureText(), "");
    EXPECT_EQ(boot->backupWarning(), "");
}
