/*
 * Tests that pictures referenced by product and category rows and by the business-logo setting
 * travel with a backup and come back on restore. They go into a pictures folder that sits beside
 * the backup file. The PictureFolders fixture points the documents folder at a temporary data
 * folder through an AppEnvironment override, which its destructor clears. pick() writes a
 * solid-colour PNG and stores a copy of it under that folder's media directory, so each test sets
 * the override before picking. The last test checks the picture_paths conversions between
 * absolute, stored and portable forms directly, against an explicit data folder.
 */
#include "core/backup/backup_files.h"
#include "core/backup/backup_service.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/media/image_asset_service.h"
#include "core/media/picture_paths.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "support/staff.h"
#include "support/file_hash.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// A fixed time, so backup names derived from it are predictable; later operations use addDays or
// addSecs so their names differ from earlier ones.
const QDateTime kMorning(QDate(2026, 3, 7), QTime(9, 5));

// Copies a folder's files and subfolders into another.
void copyTree(const QString& from, const QString& to) {
    // Files at any depth, hidden ones included; directories are not copied as such, so an empty
    // folder does not arrive, and each file's parent is created on demand below.
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path relative to the source root is joined to the destination root, so a file at
        // media/products/x.png under the source lands at the same relative place under the target.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        // QFile::copy refuses to overwrite an existing file, so the target folder must not already
        // hold these files.
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

// Runs a parameterless query and collects the first column as text, in the order the rows come
// back; the statement is reset so the one the connection hands out can be stepped again later.
QStringList column(db::Connection& conn, const QString& sql) {
    auto& st = conn.prepare(sql);
    st.bindAll({});
    QStringList values;
    while (st.step()) values << st.textValue(0);
    st.reset();
    return values;
}

// Fixture for the picture tests; picked holds the source images outside every data folder, so the
// stored copies are separate files from what was picked.
struct PictureFolders : ::testing::Test {
    QTemporaryDir picked;
    // Clears the documents-folder override so a later test does not resolve paths against a
    // temporary folder that has already been deleted.
    ~PictureFolders() override { AppEnvironment::resetOverrides(); }

    // A picture as the product form stores it: copied into the media folder
    // of the current documents folder. Its path as the chooser returns it.
    QString pick(const QString& folder, const QColor& color) {
        // A 32 by 20 image filled with one colour: the colour alone decides the bytes, so pictures
        // of different colours hash differently and can be told apart after a restore.
        QImage image(32, 20, QImage::Format_RGB32);
        image.fill(color);
        // The source is named after the colour's hex digits without the leading '#', for example
        // "0000ff.png" for Qt::blue; picking the same colour twice would reuse that name.
        const QString source = picked.filePath(QStringLiteral("%1.png").arg(color.name().mid(1)));
        EXPECT_TRUE(image.save(source, "png"));
        return ImageAssetService::storeCopy(folder, source);
    }
};

}  // namespace

// A shop's backup taken to another machine: the restored rows point at
// pictures that exist in the new data folder, with the same bytes.
TEST_F(PictureFolders, ARestoreIntoAnotherDataFolderShowsEveryPicture) {
    // Hashes of the stored copies, taken while the first data folder still exists and compared
    // against the restored files at the end.
    QByteArray teaPicture, coffeePicture, categoryPicture, logoPicture;
    QString backupName;
    // Declared outside the block so its folder can still be copied from after the backup is made.
    TempDatabase first;
    {
        // Must come before pick(), so the copies land in the media folder of this data folder.
        AppEnvironment::overrideDocumentsDir(first.dir.path());
        const QString tea = pick("products", Qt::darkGreen);
        const QString coffee = pick("products", QColor(111, 78, 55));
        const QString drinks = pick("categories", Qt::blue);
        const QString logo = pick("brand", Qt::red);
        teaPicture = test::fileHash(tea);
        coffeePicture = test::fileHash(coffee);
        categoryPicture = test::fileHash(drinks);
        logoPicture = test::fileHash(logo);

        // Rows as the editors write them: the picture's path relative to the data folder.
        const auto categoryId = first->categoriesDao().insertCategory(CategoriesCompanion()
                                                                         .set(&Category::nameAr, QString("مشروبات"))
                                                                         .set(&Category::icon, QString("coffee"))
                                                                         .set(&Category::color, QString("#795548"))
                                                                         .set(&Category::imagePath, picture_paths::toStored(drinks)));
        // Inserts a product at price 1500 in the drinks category; the optional picture lets one
        // row keep a null image path.
        const auto product = [&](const QString& name, const std::optional<QString>& picture) {
            first->productsDao().insertProduct(ProductsCompanion()
                                                   .set(&Product::nameAr, name)
                                                   .set(&Product::unitPrice, std::int64_t{1500})
                                                   .set(&Product::categoryId, std::optional<std::int64_t>(categoryId))
                                                   .set(&Product::imagePath, picture_paths::toStored(picture)));
        };
        product("شاي", tea);
        product("قهوة", coffee);
        // A product without a picture keeps image_path NULL, so the later IS NOT NULL query
        // returns only tea and coffee.
        product("ماء", std::nullopt);
        // The logo is stored as a setting value rather than a row column; it still has to be
        // carried by the backup.
        first->settingsDao().setValue(keys::businessLogo, *picture_paths::toStored(logo));

        // Taken while the override still points at the first folder, so the pictures it gathers
        // are that folder's.
        const BackupFile backup = BackupService(*first).createBackupNow(kMorning);
        backupName = backup.fileName;
        // The pictures folder is derived from the backup file's path, not stored separately.
        EXPECT_TRUE(QFileInfo(backup_files::picturesFolderFor(backup.path)).isDir());
    }

    // The other machine: its own shop, in a folder at another path.
    TempDatabase second;
    // installRestore needs the id of a staff member allowed to restore; this one is an admin.
    const auto admin = test::addStaff(*second, "admin");  // who restores
    const QString arrived = second.dir.filePath(backupName);
    // Both the database file and its pictures folder are moved, as a user carrying a backup to
    // another machine would.
    ASSERT_TRUE(QFile::copy(first.dir.filePath(backupName), arrived));
    copyTree(backup_files::picturesFolderFor(first.dir.filePath(backupName)), backup_files::picturesFolderFor(arrived));
    // The connection is closed before the folder is removed, so afterwards any read from the first
    // path would fail.
    first.db.reset();
    ASSERT_TRUE(first.dir.remove());  // nothing of the first folder is left to read

    // Switched before the restore so restored pictures are written under the second folder and
    // stored paths resolve there.
    AppEnvironment::overrideDocumentsDir(second.dir.path());
    BackupService service(*second);
    // A later time than the backup, so anything named by this time does not collide with the
    // arrived file.
    const StagedRestore staged = service.prepareRestoreNow(arrived, kMorning.addDays(1));
    service.installRestore(staged, admin);
    // Four pictures: tea, coffee, the category and the logo; the product without a picture adds
    // none.
    EXPECT_EQ(staged.picturesRestored, 4);

    auto& conn = second->connection();
    // ORDER BY id gives tea then coffee, the insertion order, which the pairs below rely on.
    const QStringList products = column(conn, "SELECT image_path FROM products WHERE image_path IS NOT NULL ORDER BY id");
    ASSERT_EQ(products.size(), 2);
    const QString category = column(conn, "SELECT image_path FROM categories").value(0);
    const QString logo = column(conn, "SELECT value FROM settings WHERE key = 'business_logo'").value(0);
    // Each stored path is paired with the hash its picture had on the first machine.
    const std::pair<QString, QByteArray> expected[] = {
        {products[0], teaPicture}, {products[1], coffeePicture}, {category, categoryPicture}, {logo, logoPicture}};
    for (const auto& [stored, bytes] : expected) {
        SCOPED_TRACE(stored.toStdString());
        // The stored form is relative to the data folder, which is what lets it resolve on another
        // machine.
        EXPECT_TRUE(stored.startsWith("media/")) << "stored relative to the data folder";
        // Resolves against the current documents folder; an empty result means no file exists
        // there.
        const QString file = picture_paths::existingFile(stored);
        ASSERT_FALSE(file.isEmpty());
        // The file resolves inside the second folder, not at the first folder's old path.
        EXPECT_TRUE(file.startsWith(second.dir.path() + '/'));
        EXPECT_EQ(test::fileHash(file), bytes);
    }
}

// The pictures that go into a backup and come back from one are those under
// the media folder: a row or a pictures folder cannot make a backup carry,
// or a restore overwrite, any other file.
TEST_F(PictureFolders, OnlyPicturesUnderTheMediaFolderGoIntoABackupAndComeBack) {
    TempDatabase t;
    const auto admin = test::addStaff(*t, "admin");
    AppEnvironment::overrideDocumentsDir(t.dir.path());
    const QString kept = pick("products", Qt::green);
    // A file at the top of the data folder, outside media, used to show that a restore does not
    // overwrite it.
    QFile notes(t.dir.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("the shop's own notes");
    notes.close();
    // Five rows: the real picture, a file at the data root, a path climbing out of media, a path
    // outside the data folder, and a missing file under media; only the first can be carried.
    for (const QString& stored : {*picture_paths::toStored(kept), QString("notes.txt"), QString("media/../tallyra.db"),
                                  QString("../outside.png"), QString("media/products/missing.png")})
        t->productsDao().insertProduct(ProductsCompanion()
                                           .set(&Product::nameAr, QString("صنف"))
                                           .set(&Product::unitPrice, std::int64_t{100})
                                           .set(&Product::imagePath, stored));
    BackupService service(*t);
    const BackupFile backup = service.createBackupNow(kMorning);
    const QString pictures = backup_files::picturesFolderFor(backup.path);
    QStringList carried;
    QDirIterator it(pictures, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) carried << QDir(pictures).relativeFilePath(it.next());
    // Exactly one file is carried, at the same relative path the row stores.
    EXPECT_EQ(carried, QStringList{*picture_paths::toStored(kept)});

    // A pictures folder changed by hand: a file at its top, a link out.
    QFile planted(QDir(pictures).filePath("notes.txt"));
    // A file named like notes.txt at the top of the pictures folder; if a restore copied it into
    // the data folder, it would replace the shop's notes.
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("written over by a restore");
    planted.close();
    // A link inside media/products that points at notes.txt; a restore that followed it would
    // bring outside content into media.
    ASSERT_TRUE(QFile::link(t.dir.filePath("notes.txt"), QDir(pictures).filePath("media/products/linked.png")));
    // Deleting the live picture means the restore has to put it back from the backup.
    QFile::remove(kept);

    const StagedRestore staged = service.prepareRestoreNow(backup.path, kMorning.addSecs(60));
    service.installRestore(staged, admin);
    // Only the one real picture counts; the planted file and the link are not restored.
    EXPECT_EQ(staged.picturesRestored, 1);
    EXPECT_TRUE(QFileInfo(kept).isFile()) << "the missing picture came back";
    // The link is not recreated in the data folder.
    EXPECT_FALSE(QFileInfo::exists(t.dir.filePath("media/products/linked.png")));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "the shop's own notes");
    // Rows whose paths are refused for pictures still come back; only their files are left out.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM products"), 5);
}

// Removing an old backup removes its pictures; a backup without pictures has no folder.
TEST_F(PictureFolders, OldBackupsGoWithTheirPictures) {
    TempDatabase t;
    AppEnvironment::overrideDocumentsDir(t.dir.path());
    // Opens the database so the file exists before the first backup; a backup of a missing file is
    // refused.
    t->connection();
    BackupService service(*t);
    // The first daily backup is made before any picture exists.
    ASSERT_TRUE(service.createDailyBackupIfDueNow(kMorning));
    // A backup with no pictures gets no pictures folder.
    EXPECT_FALSE(QFileInfo::exists(backup_files::picturesFolderFor(service.backupsNow().first().path)));
    const QString picture = pick("products", Qt::yellow);
    t->productsDao().insertProduct(ProductsCompanion()
                                       .set(&Product::nameAr, QString("صنف"))
                                       .set(&Product::unitPrice, std::int64_t{100})
                                       .set(&Product::imagePath, picture_paths::toStored(picture)));
    // kKeptBackups + 1 more daily backups, one a day, make kKeptBackups + 2 in all, so the oldest
    // ones are pruned; every later backup carries the yellow picture.
    for (int day = 1; day <= BackupService::kKeptBackups + 1; ++day)
        ASSERT_TRUE(service.createDailyBackupIfDueNow(kMorning.addDays(day)));
    // The pictures folders actually on disk, found by the naming pattern.
    QStringList folders = QDir(t.dir.path()).entryList({"backup_*.pictures"}, QDir::Dirs);
    QStringList expected;
    // The folder names each kept backup should have.
    for (const BackupFile& file : service.backupsNow())
        expected << QFileInfo(backup_files::picturesFolderFor(file.path)).fileName();
    folders.sort();
    expected.sort();
    EXPECT_EQ(folders, expected);
    // There are exactly as many folders as kept backups: each kept backup has one, and the pruned
    // backups took theirs with them. The first backup had no folder to begin with.
    EXPECT_EQ(folders.size(), BackupService::kKeptBackups);
}

// Calls the path functions with an explicit data folder, so no environment override is involved.
TEST(PicturePaths, StoredRelativeInsideTheDataFolderAndResolvedAgainstIt) {
    const QString data = "/home/shop/Documents";
    struct Case {
        QString path;
        QString stored;
    };
    // Paths inside the data folder become relative and cleaned ("./" and "//" dropped). A sibling
    // folder sharing the prefix "Documents2", the data folder itself, and a path elsewhere stay
    // absolute. A relative or empty path is kept as it is.
    const Case cases[] = {
        {"/home/shop/Documents/media/products/1.jpg", "media/products/1.jpg"},
        {"/home/shop/Documents/./media//brand/2.png", "media/brand/2.png"},
        {"/home/shop/Documents2/media/3.jpg", "/home/shop/Documents2/media/3.jpg"},
        {"/home/shop/Documents", "/home/shop/Documents"},
        {"/srv/pictures/4.jpg", "/srv/pictures/4.jpg"},
        {"media/products/5.jpg", "media/products/5.jpg"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture_paths::toStored(c.path, data), c.stored) << c.path.toStdString();
        // Resolving a stored path gives the cleaned original; for an absolute path QDir::filePath
        // returns it unchanged, so the expectation holds for both forms.
        if (!c.path.isEmpty()) {
            EXPECT_EQ(picture_paths::resolve(c.stored, data), QDir::cleanPath(QDir(data).filePath(c.path)))
                << c.path.toStdString();
        }
    }
    struct Portable {
        QString stored;
        std::optional<QString> portable;
    };
    // portable accepts only a relative path with something below media, normalised. It refuses
    // anything that climbs out with "..", a path outside media, an absolute path, and bare
    // "media".
    const Portable portables[] = {
        {"media/products/1.jpg", QString("media/products/1.jpg")},
        {"media/./products//1.jpg", QString("media/products/1.jpg")},
        {"media/../tallyra.db", std::nullopt},
        {"media/../../etc/passwd", std::nullopt},
        {"notes.txt", std::nullopt},
        {"/home/shop/Documents/media/1.jpg", std::nullopt},
        {"media", std::nullopt},
    };
    for (const Portable& p : portables)
        EXPECT_EQ(picture_paths::portable(p.stored), p.portable) << p.stored.toStdString();
}
