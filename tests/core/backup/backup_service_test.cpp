/*
 * Tests BackupService on a live database file whose backups are written into the same folder:
 * creation, the error for a missing file, listing, daily pruning, backup names and restores. A
 * restore takes two calls. prepareRestoreNow validates a candidate file and stages a copy,
 * throwing AppError with a user message if it refuses. installRestore then swaps the staged copy
 * in for a user allowed to do so. strayFiles lists what an operation left beside the database, and
 * most refusal cases also compare a hash of the live file before and after.
 */
#include "core/backup/backup_files.h"
#include "core/backup/backup_service.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/database/app_database.h"
#include "core/database/schema.h"
#include "core/errors/app_error.h"
#include "support/plain_invoices.h"
#include "support/staff.h"
#include "support/file_hash.h"
#include "support/temp_database.h"

#include "core/database/schema.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// The fixed time backups are named from; later restores use offsets from it.
const QDateTime kMorning(QDate(2026, 3, 7), QTime(9, 5));

// Products at a fixed price of 1000 with no category; only the name matters to the tests.
void addProduct(AppDatabase& db, const QString& name) {
    db.productsDao().insertProduct(
        ProductsCompanion().set(&Product::nameAr, name).set(&Product::unitPrice, std::int64_t{1000}));
}

// The product names a database file holds, in id order, which is their insertion order.
QStringList productNamesIn(const QString& path) {
    db::Connection file(path, db::Connection::OpenMode::Immutable);
    auto& st = file.prepare(QStringLiteral("SELECT name_ar FROM products ORDER BY id"));
    st.bindAll({});
    QStringList names;
    while (st.step()) names << st.textValue(0);
    st.reset();
    return names;
}

// Files of the folder that are neither the database nor its WAL: what an
// operation left behind.
QStringList strayFiles(const QString& folder) {
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!name.startsWith(QStringLiteral("tallyra.db"))) out << name;
    return out;
}

}  // namespace

// The backup runs on the same connection while an uncommitted write is open on it.
TEST(BackupCreate, CopiesOnlyCommittedRowsWhileTheAppHoldsAWriteTransaction) {
    TempDatabase t;
    addProduct(*t, "قبل النسخة");
    BackupService service(*t);
    BackupFile backup;
    {
        db::Transaction tx(t->connection());
        addProduct(*t, "لم تُثبَّت");
        // Taken mid-transaction; the product added just above must not appear in the copy.
        backup = service.createBackupNow(kMorning);
        // The transaction is still open here and rolls back.
    }
    // The file name comes only from the time passed in.
    EXPECT_EQ(backup.fileName, backup_files::nameFor(kMorning));
    EXPECT_GT(backup.size, 0);
    db::Connection copy(backup.path, db::Connection::OpenMode::Immutable);
    // integrity_check returns a single row reading "ok" when the file is sound, so the count is 1.
    EXPECT_EQ(copy.queryInt("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
    // The copy carries the schema version in user_version.
    EXPECT_EQ(copy.queryInt("PRAGMA user_version"), db::kSchemaVersion);
    EXPECT_EQ(productNamesIn(backup.path), QStringList{"قبل النسخة"});
    // Nothing half-written stays behind under any name.
    EXPECT_EQ(strayFiles(t.dir.path()), QStringList{backup.fileName});
}

TEST(BackupCreate, MissingDatabaseFileIsReported) {
    QTemporaryDir dir;
    // The file is created only when the database is opened, so here there is no file to copy.
    AppDatabase db(dir.filePath("tallyra.db"));  // never opened: no file yet
    BackupService service(db);
    try {
        // Expected to throw AppError; FAIL is reached only if it returns.
        service.createBackupNow(kMorning);
        FAIL() << "a backup of a missing file";
    } catch (const AppError& e) {
        EXPECT_EQ(e.userMessage(), "ملف قاعدة البيانات غير موجود");
    }
    // A refused backup leaves no partial file behind.
    EXPECT_TRUE(strayFiles(dir.path()).isEmpty());
}

TEST(BackupList, OnlyRegularBackupFilesOfTheFolderNewestFirstByModificationTime) {
    TempDatabase t;
    t->connection();
    // Writes one byte and sets the modification time, which the listing sorts by.
    const auto touch = [&](const QString& name, const QDateTime& modified) {
        QFile file(t.dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();  // a later flush would set the time again
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    };
    // The number in a name says nothing about the order.
    touch("backup_3000.db", kMorning.addDays(-2));
    touch("backup_1000.db", kMorning);
    touch("backup_2000.db", kMorning.addDays(-1));
    // Names the listing skips: a .txt extension, letters among the digits, a prefix before
    // "backup_", a file in a subfolder, and a link.
    touch("backup_notes.txt", kMorning);
    touch("backup_12ab.db", kMorning);
    touch("mybackup_4000.db", kMorning);
    QDir(t.dir.path()).mkdir("sub");
    touch("sub/backup_5000.db", kMorning);
    // A link with a valid backup name pointing at a real backup is still skipped, as it is not a
    // regular file.
    QFile::link(t.dir.filePath("backup_1000.db"), t.dir.filePath("backup_6000.db"));

    QStringList names;
    for (const BackupFile& file : BackupService(*t).backupsNow()) names << file.fileName;
    // Newest first by modification time, so 1000, 2000, 3000, even though the numbers in the names
    // run the other way.
    EXPECT_EQ(names, (QStringList{"backup_1000.db", "backup_2000.db", "backup_3000.db"}));
}

TEST(BackupRestore, GoodBackupReplacesTheLiveDataAndKeepsTheOldOneAsABackup) {
    TempDatabase t;
    StarterDataService(*t).ensureReady();
    test::addPlainInvoice(*t, "INV-1");
    auto& customers = t->customersDao();
    // The id is kept to check that the restored customer keeps it.
    const auto kept = customers.saveCustomerProfile("منى", {"0100 200 3000"}, {});
    BackupService service(*t);
    const BackupFile backup = service.createBackupNow(kMorning);
    // Made after the backup, so the restore must remove it.
    test::addPlainInvoice(*t, "INV-2");  // the sale made after the backup
    ASSERT_EQ(test::invoiceCount(*t), 2);
    // Customers found from memory before the restore: the copy must not outlive the file.
    customers.saveCustomerProfile("هالة", {"0100 200 4000"}, {});
    customers.saveCustomerProfile("منى سالم", {"0111"}, {}, kept);
    // One match before the restore: the renamed customer; the new customer's number does not start
    // with "0100 200", so it is not found.
    ASSERT_EQ(customers.search("0100 200").size(), 1u);
    ASSERT_EQ(customers.search("منى").front().name, "منى سالم");

    // A cashier cannot put an old file over the shop's data, whatever a screen let through.
    const auto cashier = test::addStaff(*t, "cashier");
    EXPECT_THROW(service.installRestore(service.prepareRestoreNow(backup.path, kMorning.addSecs(30)), cashier),
                 AppError);
    // The refused install changed nothing.
    ASSERT_EQ(test::invoiceCount(*t), 2);

    // Staged again at a later time after the refused attempt.
    const StagedRestore staged = service.prepareRestoreNow(backup.path, kMorning.addSecs(60));
    // The install is made as user 1, which the audit row below must record.
    service.installRestore(staged, 1);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE action = 'restore_completed' AND "
                                       "user_id = 1"),
              1);

    // Back to the single invoice the backup held.
    EXPECT_EQ(test::invoiceCount(*t), 1);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM invoices WHERE invoice_number = 'INV-2'"), 0);
    // After the restore, search must answer from the restored file: the old name, and no customer
    // added after the backup.
    const auto found = customers.search("0100 200");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().name, "منى");
    // The restored customer is found under the same id.
    EXPECT_EQ(customers.matchingIds("0100 200", 10), std::vector<std::int64_t>{kept});
    EXPECT_TRUE(customers.search("هالة").empty());
    // The staged copy is consumed by the install.
    EXPECT_FALSE(QFile::exists(staged.stagedPath));
    // The database as it was before is itself a backup, holding the later sale.
    db::Connection before(staged.safetyBackup, db::Connection::OpenMode::Immutable);
    EXPECT_EQ(before.queryInt("SELECT COUNT(*) FROM invoices"), 2);
    // The kept file is named by the backup pattern.
    EXPECT_TRUE(backup_files::isBackupName(QFileInfo(staged.safetyBackup).fileName()));
    // The reopened file is whole and writable.
    test::addPlainInvoice(*t, "INV-3");
    EXPECT_EQ(test::invoiceCount(*t), 2);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
}

TEST(BackupRestore, RefusedFilesLeaveTheLiveFileUntouched) {
    struct Case {
        const char* label;
        QString fileName;
        std::function<void(const QString& path, const QString& goodBackup)> make;
        QString reason;
    };
    // A plain copy of the good backup, used by several cases and as the maker for the
    // out-of-pattern name.
    const auto copyOf = [](const QString& path, const QString& good) { ASSERT_TRUE(QFile::copy(good, path)); };
    const std::vector<Case> cases{
        {"text file named like a backup", "backup_111.db",
         [](const QString& path, const QString&) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // "notes of the day\n" is 17 bytes; 400 repeats give 6800 bytes of plain text under a
             // valid backup name.
             file.write(QByteArray("notes of the day\n").repeated(400));
         },
         "الملف ليس قاعدة بيانات صالحة"},
        {"newer schema version", "backup_222.db",
         [&](const QString& path, const QString& good) {
             copyOf(path, good);
             // A schema version above the one this build knows.
             db::Connection(path).exec("PRAGMA user_version = 99");
         },
         "النسخة من إصدار أحدث من هذا التطبيق"},
        {"corrupt page", "backup_333.db",
         [&](const QString& path, const QString& good) {
             copyOf(path, good);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Assumes 4096-byte pages; offset 3 × 4096 is the start of the fourth page, and its
             // first 64 bytes are inverted.
             const qint64 pageSize = 4096;
             // The file must have more than four pages for that page to exist; the 300 long
             // product names below provide them.
             ASSERT_GT(file.size(), pageSize * 4);
             // Flip the bytes of a b-tree page's header and cell pointers.
             file.seek(pageSize * 3);
             QByteArray bytes = file.read(64);
             for (char& byte : bytes) byte = char(~byte);
             file.seek(pageSize * 3);
             file.write(bytes);
         },
         {}},
        {"symlink to a good backup", "backup_444.db",
         [](const QString& path, const QString& good) { ASSERT_TRUE(QFile::link(good, path)); },
         "الملف ليس ملفًا عاديًا (اختصار أو مجلد أو غير موجود)"},
        {"name outside the pattern", "backup_notes.db", copyOf,
         "اسم الملف ليس اسم نسخة احتياطية (backup_ ثم أرقام ثم ‎.db)"},
        {"database without the tables", "backup_555.db",
         [](const QString& path, const QString&) { db::Connection(path).exec("CREATE TABLE notes (x TEXT)"); },
         "الملف لا يحوي جداول تاليرا المطلوبة"},
        {"backup in a subfolder", "old/backup_666.db",
         [&](const QString& path, const QString& good) {
             // The candidate is copied into a subfolder of the backups folder.
             QDir().mkpath(QFileInfo(path).absolutePath());
             copyOf(path, good);
         },
         "الملف ليس في مجلد النسخ الاحتياطية"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDatabase t;
        // 300 products in one transaction make the file large enough for the corrupt-page case.
        t->transaction([&] {
            for (int i = 0; i < 300; ++i) addProduct(*t, QStringLiteral("منتج رقم %1 بوصف طويل للصفحات").arg(i));
        });
        BackupService service(*t);
        const QString good = service.createBackupNow(kMorning).path;
        // A TRUNCATE checkpoint moves committed pages into the main file and empties the WAL, so
        // the hash of the main file below reflects all the data.
        t->connection().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        const QByteArray liveBefore = test::fileHash(t.path());
        // Taken before the candidate is made; it already includes the good backup.
        const QStringList filesBefore = strayFiles(t.dir.path());

        const QString candidate = t.dir.filePath(c.fileName);
        c.make(candidate, good);
        try {
            // Every case must throw here, so staging never happens.
            service.prepareRestoreNow(candidate, kMorning.addSecs(60));
            ADD_FAILURE() << "restored";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.userMessage().startsWith("لم تتم الاستعادة: ")) << e.userMessage().toStdString();
            if (!c.reason.isEmpty()) {
                EXPECT_EQ(e.userMessage(), "لم تتم الاستعادة: " + c.reason);
            }
        }
        EXPECT_EQ(test::fileHash(t.path()), liveBefore);
        QStringList filesAfter = strayFiles(t.dir.path());
        // The candidate is the only new file allowed; for the subfolder case it is not in the top
        // folder, and this removes nothing.
        filesAfter.removeAll(QFileInfo(candidate).fileName());
        EXPECT_EQ(filesAfter, filesBefore);  // no staged copy, no extra backup
        EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM products"), 300);
    }
}

TEST(BackupDaily, OneADayAndTheNewestSevenKept) {
    TempDatabase t;
    t->connection();
    BackupService service(*t);
    // The first call on a day makes a backup.
    ASSERT_TRUE(service.createDailyBackupIfDueNow(kMorning).has_value());
    // Three hours later on the same day, no backup is due.
    EXPECT_FALSE(service.createDailyBackupIfDueNow(kMorning.addSecs(3 * 3600)).has_value());
    // Nine more days make ten backups in all.
    for (int day = 1; day <= 9; ++day) ASSERT_TRUE(service.createDailyBackupIfDueNow(kMorning.addDays(day)));

    QStringList kept;
    for (const BackupFile& file : service.backupsNow()) kept << file.fileName;
    QStringList expected;
    // The newest seven are kept, days 9 down to 3, newest first.
    for (int day = 9; day >= 3; --day) expected << backup_files::nameFor(kMorning.addDays(day));
    EXPECT_EQ(kept, expected);
}

TEST(BackupNames, PatternAndTime) {
    // The name is "backup_", then milliseconds since the epoch, then ".db"; timeOfName reads the
    // time back from it.
    EXPECT_EQ(backup_files::nameFor(QDateTime::fromMSecsSinceEpoch(1709802300000)), "backup_1709802300000.db");
    EXPECT_EQ(backup_files::timeOfName("backup_1709802300000.db").toMSecsSinceEpoch(), 1709802300000);
    // Refused: no digits, a trailing suffix, an uppercase extension, a sign, a leading character,
    // a trailing space, and a 20-digit number, larger than a signed 64-bit integer holds.
    for (const char* bad : {"backup_.db", "backup_12.db.part", "backup_1.DB", "backup_-1.db", "xbackup_1.db",
                            "backup_1.db ", "backup_12345678901234567890.db"})
        EXPECT_FALSE(backup_files::isBackupName(bad)) << bad;
}

namespace {
// Reads the schema SQL of an earlier version from the schema history folder set at build time;
// returns an empty string if the file cannot be opened.
QString historicSchemaSql(int version) {
    QFile f(QStringLiteral(TALLYRA_SCHEMA_HISTORY_DIR "/schema_v%1.sql").arg(version));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
}  // namespace

// A file whose schema is not the one its version has in this build is
// refused before anything changes, naming what differs; what an open adds by
// itself (a lookup index) may be missing.
TEST(BackupRestore, TheWholeSchemaOfTheStoredVersionIsChecked) {
    struct Case {
        const char* label;
        const char* change;
        // The parts the refusal message must contain.
        QStringList named;  // empty: accepted
    };
    const std::vector<Case> cases{
        {"a column dropped", "ALTER TABLE customers DROP COLUMN email", {"الجدول customers", "ينقصه العمود email"}},
        {"a column added", "ALTER TABLE products ADD COLUMN colour TEXT", {"الجدول products", "فيه عمود زائد colour"}},
        {"a trigger added", "CREATE TRIGGER wipe AFTER INSERT ON invoices BEGIN DELETE FROM products; END",
         {"المشغّل wipe زائد"}},
        {"an index of other columns",
         "DROP INDEX idx_invoices_created; CREATE INDEX idx_invoices_created ON invoices (total)",
         {"الفهرس idx_invoices_created مختلف"}},
        {"a unique index added", "CREATE UNIQUE INDEX one_name ON customers (name)", {"الفهرس one_name زائد"}},
        {"a table missing", "DROP TABLE loyalty_transactions", {"الجدول loyalty_transactions غير موجود"}},
        {"a lookup index missing", "DROP INDEX idx_products_name", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDatabase t;
        StarterDataService(*t).ensureReady();
        BackupService service(*t);
        const QString good = service.createBackupNow(kMorning).path;
        const QString candidate = t.dir.filePath("backup_42.db");
        ASSERT_TRUE(QFile::copy(good, candidate));
        // The change is made to a copy placed in the backups folder under a valid name.
        db::Connection(candidate).exec(c.change);
        const QByteArray liveBefore = test::fileHash(t.path());
        try {
            service.installRestore(service.prepareRestoreNow(candidate, kMorning.addSecs(60)), 1);
            // Reached only if the restore went through, which only the accepted case allows.
            EXPECT_TRUE(c.named.isEmpty()) << "restored";
            // After the install, the dropped lookup index exists again.
            EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_products_name'"), 1);
        } catch (const AppError& e) {
            // Reached only on refusal, which the accepted case must not hit.
            ASSERT_FALSE(c.named.isEmpty()) << e.what();
            // The message names the schema version this build expects, then what differs.
            EXPECT_TRUE(e.userMessage().startsWith(
                QStringLiteral("لم تتم الاستعادة: بنية الملف لا تطابق بنية إصدار المخطط %1 في هذا التطبيق: ")
                    .arg(db::kSchemaVersion)))
                << e.userMessage().toStdString();
            for (const QString& part : c.named) EXPECT_TRUE(e.userMessage().contains(part)) << e.userMessage().toStdString();
            // A refused file leaves the live database byte for byte as it was.
            EXPECT_EQ(test::fileHash(t.path()), liveBefore);
        }
    }
}

// Backups written by every earlier release are taken and upgraded.
TEST(BackupRestore, BackupsOfEachEarlierReleaseAreAccepted) {
    // Every schema version from 1 up to the one before the current.
    for (int version = 1; version < db::kSchemaVersion; ++version) {
        SCOPED_TRACE(version);
        TempDatabase t;
        StarterDataService(*t).ensureReady();
        const QString candidate = t.dir.filePath(QStringLiteral("backup_%1.db").arg(version));
        {
            // Scoped so the connection is closed before the file is restored.
            db::Connection old(candidate);
            old.exec(historicSchemaSql(version));
            // Inserts only name_ar and unit_price.
            old.exec("INSERT INTO products (name_ar, unit_price) VALUES ('قديم', 700)");
        }
        BackupService service(*t);
        // Installed as user 1.
        service.installRestore(service.prepareRestoreNow(candidate, kMorning), 1);
        // The restored file is upgraded to the current schema version.
        EXPECT_EQ(db::readUserVersion(t->connection()), db::kSchemaVersion);
        // The row written under the old schema survives the upgrade.
        EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM products WHERE name_ar = 'قديم'"), 1);
    }
}
