/*
 * Tests the catalog snapshot, the JSON one device exports from its database file and another
 * imports to replace its own catalog. Export reads the database path and data folder and yields
 * bytes. The tests check those bytes for key order, the products, variants and settings they
 * carry, and embedded pictures. Import parses the bytes into a live connection, returns the number
 * of products written, and writes received pictures into the receiving data folder. The cases
 * cover soft-deleted rows, dangling offer contents, malformed bodies that must leave the catalog
 * intact, lenient reading of loosely typed values, and which picture paths are read, embedded or
 * kept.
 */
#include "core/sync/catalog_snapshot.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "sync_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::SyncDevice;

namespace {

// Parses the exported bytes so a test can inspect fields without depending on their order.
QJsonObject exported(SyncDevice& device) {
    return QJsonDocument::fromJson(sync::exportCatalogSnapshot(device.db.path(), device.folder()).json).object();
}

// Imports into the device's live connection and returns the count of products written.
std::int64_t import(SyncDevice& device, const QByteArray& json) {
    return sync::importCatalogSnapshot(device.db->connection(), json, device.folder());
}

// Builds a minimal valid snapshot with one product that has an imagePath but no embedded image.
// The path-keeping rule alone then decides what gets stored.
QByteArray withoutPictures(std::int64_t productId, const QString& imagePath) {
    return QStringLiteral(R"({"app":"Tallyra","version":1,"categories":[],
        "products":[{"id":%1,"nameAr":"شاي","unitPrice":500,"imagePath":"%2"}]})")
        .arg(productId)
        .arg(imagePath)
        .toUtf8();
}

}  // namespace

TEST(CatalogSnapshot, KeysComeInTheirOrderAndSoftDeletedProductsStayHome) {
    SyncDevice primary;
    const auto category = primary.addCategory(QStringLiteral("مشروبات"));
    const auto tea = primary.addProduct(QStringLiteral("شاي"), 1250);
    // The last argument marks this product soft-deleted, so it must not appear among the exported
    // products.
    const auto gone = primary.addProduct(QStringLiteral("قديم"), 100, std::nullopt, true);
    // A variant on the deleted product, used to show that variants are exported whatever their
    // product's deletion flag.
    primary.db->productsDao().insertVariant(
        ProductVariantsCompanion()
            .set(&ProductVariant::productId, gone)
            .set(&ProductVariant::size, std::optional<QString>(QStringLiteral("L"))));
    primary.setSetting(keys::currencySymbol, QStringLiteral("ر.س"));

    const QByteArray json = sync::exportCatalogSnapshot(primary.db.path(), primary.folder()).json;
    // Everything before the settings key is compared as raw bytes, because parsing into a
    // QJsonObject would sort the keys and hide the export's own order.
    const QByteArray head = json.left(json.indexOf("\"settings\""));
    EXPECT_TRUE(head.startsWith(R"({"ok":true,"version":1,"app":"Tallyra","deviceName":)")) << head.constData();
    EXPECT_TRUE(head.contains(",\"exportedAt\":\""));
    const QJsonObject snapshot = QJsonDocument::fromJson(json).object();
    ASSERT_FALSE(snapshot.isEmpty());
    EXPECT_EQ(snapshot.value("settings").toObject().value("currency_symbol").toString(), QStringLiteral("ر.س"));
    // Exactly seven setting keys are carried here, the currency symbol set above among them.
    EXPECT_EQ(snapshot.value("settings").toObject().keys().size(), 7);
    const QJsonArray products = snapshot.value("products").toArray();
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].toObject().value("id").toInteger(), tea);
    EXPECT_EQ(products[0].toObject().value("unitPrice").toInteger(), 1250);
    // The variants of a soft-deleted product still travel.
    EXPECT_EQ(snapshot.value("variants").toArray().size(), 1);
    EXPECT_EQ(snapshot.value("categories").toArray()[0].toObject().value("id").toInteger(), category);
    // Adding 12, the length of the quoted key plus its colon and opening bracket, makes the slice
    // start at the first product object.
    const qsizetype productAt = json.indexOf("\"products\":[") + 12;
    // Field order and the explicit nulls for barcode and categoryId are part of the format, so
    // they are checked byte for byte.
    EXPECT_TRUE(
        json.mid(productAt).startsWith(QByteArray("{\"id\":") + QByteArray::number(static_cast<qlonglong>(tea)) +
                                       ",\"nameAr\":\"شاي\",\"barcode\":null,\"categoryId\":null,\"unitPrice\":1250"));
}

TEST(CatalogSnapshot, ImportReplacesTheWholeCatalogAndTheCarriedSettings) {
    SyncDevice primary, companion;
    primary.addCategory(QStringLiteral("مشروبات"));
    const auto tea = primary.addProduct(QStringLiteral("شاي"), 1250);
    const auto offer = primary.addProduct(QStringLiteral("عرض"), 2000);
    primary.db->productsDao().replaceBundleItems(offer, {ProductBundleItemsCompanion()
                                                             .set(&ProductBundleItem::productId, tea)
                                                             .set(&ProductBundleItem::qty, std::int64_t{2})});
    primary.setSetting(keys::taxRate, QStringLiteral("14"));
    // Set so the test can check that the business name is not among the settings an import
    // carries.
    primary.setSetting(keys::businessName, QStringLiteral("لا يسافر"));
    // This companion-only product must vanish, since an import replaces the catalog instead of
    // merging into it.
    companion.addProduct(QStringLiteral("منتج الجهاز المصاحب"), 10);

    const std::int64_t count = import(companion, sync::exportCatalogSnapshot(primary.db.path(), primary.folder()).json);
    // Two products, tea and the offer; the companion's own product is gone.
    EXPECT_EQ(count, 2);
    const auto products = companion.products();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].nameAr, QStringLiteral("شاي"));
    EXPECT_EQ(products[0].unitPrice, 1250);
    // Ids travel unchanged, so the bundle item that refers to tea by id still matches.
    EXPECT_EQ(products[0].id, tea);
    EXPECT_EQ(db::selectRows<ProductBundleItem>(companion.db->connection()).size(), 1u);
    EXPECT_EQ(companion.setting(keys::taxRate), QStringLiteral("14"));
    // The business name stays local, so only some settings travel.
    EXPECT_NE(companion.setting(keys::businessName), QStringLiteral("لا يسافر"));
}

TEST(CatalogSnapshot, OfferContentsNamingAMissingProductAreLeftOut) {
    SyncDevice companion;
    // Of the three bundle items, only the first names an offer and a product that both exist. The
    // second points at product 99 and the third at offer 77, and neither is in the snapshot.
    const QByteArray json = R"({"app":"Tallyra","version":1,"categories":[],
        "products":[{"id":1,"nameAr":"عرض","unitPrice":100,"isOffer":true},{"id":2,"nameAr":"شاي","unitPrice":50}],
        "bundleItems":[{"id":1,"offerProductId":1,"productId":2,"qty":2},
                       {"id":2,"offerProductId":1,"productId":99,"qty":1},
                       {"id":3,"offerProductId":77,"productId":2,"qty":1}]})";
    // The count covers products only, and the dropped bundle items do not fail the import.
    EXPECT_EQ(import(companion, json), 2);
    const auto items = db::selectRows<ProductBundleItem>(companion.db->connection());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].productId, 2);
    EXPECT_EQ(items[0].qty, 2);
}

TEST(CatalogSnapshot, WhatIsNotASnapshotChangesNothing) {
    SyncDevice companion;
    companion.addProduct(QStringLiteral("يبقى"), 10);
    // Each body fails a different check: not an object, not JSON, missing categories or products,
    // wrong app, wrong version, version as a string, categories as an object, variants not an
    // array, or bytes inside a name that are not valid UTF-8.
    const QByteArray refused[] = {
        "{}",
        "[]",
        "not json",
        R"({"app":"Tallyra","version":1,"categories":[]})",
        R"({"app":"Tallyra","version":1,"products":[]})",
        R"({"app":"Other","version":1,"categories":[],"products":[]})",
        R"({"app":"Tallyra","version":2,"categories":[],"products":[]})",
        R"({"app":"Tallyra","version":"1","categories":[],"products":[]})",
        R"({"app":"Tallyra","version":1,"categories":{},"products":[]})",
        R"({"app":"Tallyra","version":1,"categories":[],"products":[],"variants":5})",
        QByteArray(R"({"app":"Tallyra","version":1,"categories":[],"products":[{"id":1,"nameAr":")") + "\xff\xfe" +
            R"("}]})",
    };
    for (const QByteArray& body : refused) {
        try {
            import(companion, body);
            ADD_FAILURE() << "accepted " << body.constData();
        } catch (const AppError& e) {
            // Every rejection gives the same user message, whatever the cause.
            EXPECT_EQ(e.userMessage(), QStringLiteral("بيانات المزامنة غير مفهومة")) << body.constData();
        }
        // Checked after each body: a rejected import must leave the existing product in place.
        const auto products = companion.products();
        ASSERT_EQ(products.size(), 1u) << body.constData();
        EXPECT_EQ(products[0].nameAr, QStringLiteral("يبقى"));
    }
    // An empty but well-formed snapshot is a real (empty) catalog.
    EXPECT_EQ(import(companion, R"({"app":"Tallyra","version":1,"categories":[],"products":[]})"), 0);
    EXPECT_TRUE(companion.products().empty());
}

TEST(CatalogSnapshot, ReadingRulesForLooseValues) {
    SyncDevice companion;
    // The values here have the wrong JSON types: numeric strings, the string null, an empty
    // categoryId, non-boolean text, padded strings, a timestamp with microseconds and an
    // unparsable timestamp.
    const QByteArray json = R"({"app":"Tallyra","version":1,
        "categories":[{"id":"4","nameAr":"فئة","isActive":"0","sortOrder":"x"}],
        "products":[{"id":3,"nameAr":"منتج","unitPrice":"1500","costPrice":"null","categoryId":"",
                     "trackStock":"maybe","hasVariants":"TRUE","barcode":"  ","notes":" ملاحظة ",
                     "expiryDate":"2025-01-02T10:00:00.123456","createdAt":"bad"}]})";
    import(companion, json);
    const auto categories = db::selectRows<Category>(companion.db->connection());
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].id, 4);
    // The string 0 is read as false.
    EXPECT_FALSE(categories[0].isActive);
    // A non-numeric sortOrder falls back to zero.
    EXPECT_EQ(categories[0].sortOrder, 0);
    // The missing icon and color take import defaults, which differ from the color the fixture's
    // addCategory uses.
    EXPECT_EQ(categories[0].icon, QStringLiteral("category"));
    EXPECT_EQ(categories[0].color, QStringLiteral("#2563EB"));
    const auto p = companion.products().at(0);
    EXPECT_EQ(p.unitPrice, 1500);
    // The string null yields no cost price instead of zero.
    EXPECT_FALSE(p.costPrice.has_value());
    EXPECT_FALSE(p.categoryId.has_value());
    EXPECT_TRUE(p.trackStock);  // not a boolean: its fallback
    // Upper-case TRUE is accepted as true.
    EXPECT_TRUE(p.hasVariants);
    // A whitespace-only barcode becomes none, while notes are trimmed and kept.
    EXPECT_FALSE(p.barcode.has_value());
    EXPECT_EQ(p.notes, QStringLiteral("ملاحظة"));
    ASSERT_TRUE(p.expiryDate.has_value());
    // Fractional seconds past milliseconds do not stop the date from being read.
    EXPECT_EQ(p.expiryDate->date(), QDate(2025, 1, 2));
    // An unparsable creation time still yields a valid timestamp, and the row is not rejected.
    EXPECT_TRUE(p.createdAt.isValid());
}

TEST(CatalogSnapshot, PicturesTravelUpToFiveMebibytesAndLandInTheSyncedFolder) {
    SyncDevice primary, companion;
    // This file is padded to exactly the limit, which must still travel. The next one is one byte
    // over.
    primary.writePicture(QStringLiteral("media/products/exact.png"), sync::kMaxPictureBytes);
    primary.writePicture(QStringLiteral("media/products/over.png"), sync::kMaxPictureBytes + 1);
    // The file name has spaces, non-Latin letters and an upper-case extension.
    primary.writePicture(QStringLiteral("media/categories/صورة المنتج.JPG"));
    const auto exact = primary.addProduct(QStringLiteral("بالضبط"), 1, QStringLiteral("media/products/exact.png"));
    const auto over = primary.addProduct(QStringLiteral("أكبر"), 1, QStringLiteral("media/products/over.png"));
    const auto category =
        primary.addCategory(QStringLiteral("فئة"), QStringLiteral("media/categories/صورة المنتج.JPG"));

    const QJsonObject snapshot = exported(primary);
    const QJsonArray products = snapshot.value("products").toArray();
    // The exact product was added first, so it comes first and carries an embedded image object;
    // the oversized one gets null.
    EXPECT_TRUE(products[0].toObject().value("image").isObject());
    EXPECT_TRUE(products[1].toObject().value("image").isNull());

    import(companion, sync::exportCatalogSnapshot(primary.db.path(), primary.folder()).json);
    const auto rows = companion.products();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, exact);
    // Received pictures are written under the synced images folder, named from the kind, the row
    // id and part of the original name, and ending in .png.
    EXPECT_EQ(rows[0].imagePath, QStringLiteral("tallyra_synced_images/products/product_%1_exact.png").arg(exact));
    // The written file keeps every byte, padding included.
    EXPECT_EQ(QFileInfo(QDir(companion.folder()).filePath(*rows[0].imagePath)).size(), sync::kMaxPictureBytes);
    // Too large to travel: the primary's path is kept, a relative one inside the media folder.
    EXPECT_EQ(rows[1].id, over);
    EXPECT_EQ(rows[1].imagePath, QStringLiteral("media/products/over.png"));
    const auto categories = db::selectRows<Category>(companion.db->connection());
    // For this name the stored file keeps only the JPG text from the original, followed by .png.
    EXPECT_EQ(categories.at(0).imagePath,
              QStringLiteral("tallyra_synced_images/categories/category_%1_JPG.png").arg(category));
}

TEST(CatalogSnapshot, PicturePathsOutsideThePictureFoldersAreNeitherReadNorKept) {
    SyncDevice primary, companion;
    // A row pointing at the database itself, and a link in the media folder leading out of it.
    primary.writePicture(QStringLiteral("media/products/real.png"));
    QDir(primary.folder()).mkpath(QStringLiteral("media/products"));
    // A symbolic link inside the media folder that targets the database file.
    QFile::link(primary.db.path(), QDir(primary.folder()).filePath(QStringLiteral("media/products/link.png")));
    // An absolute path to the database itself.
    primary.addProduct(QStringLiteral("قاعدة"), 1, primary.db.path());
    primary.addProduct(QStringLiteral("رابط"), 1, QStringLiteral("media/products/link.png"));
    // A relative path that climbs out of media back to the database.
    primary.addProduct(QStringLiteral("صعود"), 1, QStringLiteral("media/../tallyra.db"));
    const QJsonArray products = exported(primary).value("products").toArray();
    ASSERT_EQ(products.size(), 3);
    // None of the three is read, so no export carries the database's bytes as an image.
    for (const auto& p : products) EXPECT_TRUE(p.toObject().value("image").isNull());

    // Incoming: only paths inside this device's picture folders are kept.
    struct Case {
        QString path;
        std::optional<QString> kept;
    };
    QDir(companion.folder()).mkpath(QStringLiteral("media/products"));
    // Dropped: absolute paths outside the folder, bare file names, and paths that climb out. Kept:
    // a relative media path as given, and an absolute path inside this device's folder, which is
    // stored as a relative path.
    const Case cases[] = {
        {companion.db.path(), std::nullopt},
        {QStringLiteral("tallyra.db"), std::nullopt},
        {QStringLiteral("media/../tallyra.db"), std::nullopt},
        {QStringLiteral("/etc/passwd"), std::nullopt},
        {QStringLiteral("media/products/x.png"), QStringLiteral("media/products/x.png")},
        {QDir(companion.folder()).filePath(QStringLiteral("media/products/y.png")),
         QStringLiteral("media/products/y.png")},
    };
    for (const Case& c : cases) {
        import(companion, withoutPictures(1, c.path));
        EXPECT_EQ(companion.products().at(0).imagePath, c.kept) << c.path.toStdString();
    }
}

TEST(CatalogSnapshot, WhatIsNoPictureIsNotWritten) {
    SyncDevice companion;
    // The first image decodes from base64 but is not a picture; the second is not valid base64 at
    // all.
    const QByteArray json = QStringLiteral(R"({"app":"Tallyra","version":1,"categories":[],
        "products":[{"id":1,"nameAr":"ليس صورة","unitPrice":1,"imagePath":null,
                     "image":{"fileName":"evil.png","base64":"%1"}},
                    {"id":2,"nameAr":"ليس نص","unitPrice":1,"image":{"fileName":"x.png","base64":"@@@"}}]})")
                                .arg(QString::fromLatin1(QByteArray("#!/bin/sh\nrm -rf /\n").toBase64()))
                                .toUtf8();
    import(companion, json);
    // Neither product gets an imagePath, and no file is created under the name the first one would
    // have had.
    for (const Product& p : companion.products()) EXPECT_FALSE(p.imagePath.has_value()) << p.nameAr.toStdString();
    EXPECT_FALSE(QDir(companion.folder()).exists(QStringLiteral("tallyra_synced_images/products/product_1_evil.png")));
}
