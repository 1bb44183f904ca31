#include "core/backup/backup_files.h"
#include "core/backup/backup_service.h"
#include "core/catalog/products_dao.h"
#include "core/database/app_database.h"
#include "support/staff.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <atomic>
#include <filesystem>
#include <thread>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

const QDateTime kMorning(QDate(2026, 3, 7), QTime(9, 5));

// Everything in the folder but the live database and its WAL.
QStringList leftovers(const QString& folder) {
    QStringList out;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!name.startsWith(QStringLiteral("tallyra.db"))) out << name;
    return out;
}

// Holds the worker inside an operation's step until released (or until
// shutdown cancels it); a bounded wait so a broken test fails instead of hanging.
struct HeldStep {
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
    BackupService::Progress observer() {
        return [this](const QString&) {
            entered = true;
            const QDeadlineTimer deadline(20'000);
            while (!released && !BackupService::cancelling() && !deadline.hasExpired()) std::this_thread::yield();
        };
    }
};

}  // namespace

// At shutdown the running backup stops at its next step: no file under a
// backup's name, no partial file; a queued operation ends without running.
TEST(BackupWorker, ShutdownStopsARunningBackupAndLeavesNoHalfBackup) {
    TempDatabase t;
    t->productsDao().insertProduct(
        ProductsCompanion().set(&Product::nameAr, QString("شاي")).set(&Product::unitPrice, std::int64_t{1500}));
    BackupService service(*t);
    HeldStep held;
    const QFuture<BackupFile> running = service.createBackup(held.observer());
    const QFuture<QList<BackupFile>> queued = service.getBackups();
    ASSERT_TRUE(test::waitUntil([&] { return held.entered.load(); }));

    BackupService::cancelAndWait();
    ASSERT_TRUE(running.isFinished());
    ASSERT_TRUE(queued.isFinished());
    for (const auto& outcome : {std::function<void()>([&] { takeResult(running); }),
                                std::function<void()>([&] { takeResult(queued); })}) {
        try {
            outcome();
            ADD_FAILURE() << "an operation went on after shutdown";
        } catch (const AppError& e) {
            EXPECT_EQ(e.userMessage(), "أُوقفت العملية لإغلاق التطبيق");
        }
    }
    EXPECT_EQ(leftovers(t.dir.path()), QStringList{});
    EXPECT_FALSE(BackupService::cancelling());
    // The worker takes new work afterwards.
    const QFuture<BackupFile> next = service.createBackup();
    ASSERT_TRUE(test::waitUntil([&] { return next.isFinished(); }));
    EXPECT_TRUE(backup_files::isBackupName(takeResult(next).fileName));
}

// Waiting for the worker before a restore is installed never blocks the
// caller: the answer comes from the event loop once the queue has run, and
// an install asked for meanwhile is refused instead of waiting.
TEST(BackupWorker, TheRestoreWaitsForTheWorkerWithoutBlocking) {
    TempDatabase t;
    const auto admin = test::addStaff(*t, "admin");
    t->productsDao().insertProduct(
        ProductsCompanion().set(&Product::nameAr, QString("شاي")).set(&Product::unitPrice, std::int64_t{1500}));
    BackupService service(*t);
    const BackupFile backup = service.createBackupNow(kMorning);
    t->productsDao().insertProduct(
        ProductsCompanion().set(&Product::nameAr, QString("قهوة")).set(&Product::unitPrice, std::int64_t{2000}));
    const StagedRestore staged = service.prepareRestoreNow(backup.path, kMorning.addSecs(60));

    HeldStep held;
    const QFuture<BackupFile> running = service.createBackup(held.observer());
    ASSERT_TRUE(test::waitUntil([&] { return held.entered.load(); }));
    EXPECT_FALSE(BackupService::workerIdle());
    EXPECT_THROW(service.installRestore(staged, admin), AppError);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM products"), 2) << "nothing replaced";

    QObject context;
    bool called = false;
    bool idleWhenCalled = false;
    BackupService::whenWorkerIdle(&context, [&] {
        called = true;
        idleWhenCalled = running.isFinished() && BackupService::workerIdle();
    });
    EXPECT_FALSE(called) << "returned at once, the backup still running";
    held.released = true;
    ASSERT_TRUE(test::waitUntil([&] { return called; }));
    EXPECT_TRUE(idleWhenCalled);

    const StagedRestore again = service.prepareRestoreNow(backup.path, kMorning.addSecs(120));
    service.installRestore(again, admin);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM products"), 1);
}

// The copy is taken in steps; a sale committed between two steps is not in
// it, and the copy is whole.
TEST(BackupWorker, CommitsDuringTheCopyAreNotInIt) {
    TempDatabase t;
    // Some 24 MB: several steps of the copy.
    t->connection().exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
        "INSERT INTO products (name_ar, unit_price, notes) SELECT 'صنف ' || i, 100, hex(randomblob(2000)) FROM n");
    BackupService service(*t);
    int copySteps = 0;  // told after each step but the last
    const BackupFile backup = service.createBackupNow(kMorning, [&](const QString& text) {
        if (!text.startsWith("نسخ قاعدة البيانات") || ++copySteps != 1) return;
        db::Connection other(t.path());
        other.exec("INSERT INTO products (name_ar, unit_price) VALUES ('بعد البداية', 1)");
        other.exec("UPDATE products SET unit_price = 999 WHERE id IN (1, 6000)");
    });
    EXPECT_GE(copySteps, 1) << "the copy went on after the commit";
    db::Connection copy(backup.path, db::Connection::OpenMode::Immutable);
    EXPECT_EQ(copy.queryInt("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
    EXPECT_EQ(copy.queryInt("SELECT COUNT(*) FROM products"), 6000);
    EXPECT_EQ(copy.queryInt("SELECT COUNT(*) FROM products WHERE unit_price = 999"), 0);
    QFile header(backup.path);
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    EXPECT_EQ(header.read(20).mid(18, 2), QByteArray("\x01\x01", 2)) << "a rollback-journal file, not WAL";
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM products"), 6001);
}

// What an interrupted run left goes at start-up: partial files and folders
// and pictures without their backup, once nothing has touched them for a while.
TEST(BackupSweep, RemovesWhatAnInterruptedRunLeftAndNothingElse) {
    TempDatabase t;
    t->connection();
    BackupService service(*t);
    const BackupFile backup = service.createBackupNow(kMorning);
    const QDir dir(t.dir.path());
    const auto make = [&](const QString& name, bool folder) {
        if (folder) {
            ASSERT_TRUE(dir.mkpath(name + "/media/products"));
            QFile file(dir.filePath(name + "/media/products/1.jpg"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
    };
    const auto age = [&](const QString& name) {
        std::filesystem::last_write_time(QFile::encodeName(dir.filePath(name)).toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    };
    struct Entry {
        QString name;
        bool folder;
        bool old;
        bool removed;
    };
    const QString ownPictures = QFileInfo(backup_files::picturesFolderFor(backup.path)).fileName();
    const std::vector<Entry> entries{
        {".restore.db.1a2b3c4d.part", false, true, true},  // an abandoned restore's full copy
        {".backup_1.db.9f9f9f9f.part", false, true, true},
        {".backup_1.db.9f9f9f9f.part-journal", false, true, true},
        {".backup_1.pictures.9f9f9f9f.part", true, true, true},
        {"backup_2.pictures", true, true, true},            // its backup is gone
        {".restore.db.abcdabcd.part", false, false, false},  // another instance is writing it
        {ownPictures, true, true, false},
        {"notes.part", false, true, false},
        {".settings.txt", false, true, false},
    };
    for (const Entry& e : entries) {
        make(e.name, e.folder);
        if (e.old) age(e.name);
    }
    QStringList expected;
    for (const Entry& e : entries)
        if (e.removed) expected << e.name;
    QStringList removed = service.sweepStaleNow(QDateTime::currentDateTime());
    removed.sort();
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const Entry& e : entries) EXPECT_EQ(QFileInfo::exists(dir.filePath(e.name)), !e.removed) << e.name.toStdString();
    EXPECT_TRUE(QFileInfo(backup.path).isFile());
}
