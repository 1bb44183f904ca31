#include "core/backup/csv_export.h"
#include "core/catalog/products_dao.h"
#include "core/csv_import/product_csv_import.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

const QString kHeader = QStringLiteral("الاسم,الباركود,الفئة,سعر البيع,سعر التكلفة,الكمية,حد التنبيه,متابعة المخزون\n");

std::vector<Product> products(AppDatabase& db) {
    return db::selectRows<Product>(db.connection(), {}, {}, QStringLiteral("id"));
}

QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

}  // namespace

// Each line of one file: what the log says about it, and the row it wrote.
TEST(ProductCsvImport, EachLineIsImportedOrReportedWithItsReason) {
    struct Case {
        QString line;
        QString log;  // empty: imported
        QString name = {};
        std::int64_t price = 0;
        std::optional<std::int64_t> cost = {};
        std::int64_t stock = 0;
        std::int64_t minimum = 0;
        bool track = true;
        std::optional<QString> barcode = {};
    };
    const std::vector<Case> cases{
        {"شاي,6221,مشروبات,12.5,10,50,5,نعم", {}, "شاي", 1250, 1000, 50, 5, true, "6221"},
        {"أرز,,,30", {}, "أرز", 3000},
        {"بن,,,40,,50,7,لا", {}, "بن", 4000, std::nullopt, 0, 0, false},
        {"ملح,,,5,abc,x", {}, "ملح", 500, std::nullopt, 0},  // unreadable cost and stock: none and 0
        {"a,b,c", "سطر 5: بيانات غير مكتملة"},
        {"", "سطر 6: بيانات غير مكتملة"},
        {"قهوة,,,abc", "سطر 7: اسم أو سعر غير صحيح"},
        {",,,10", "سطر 8: اسم أو سعر غير صحيح"},
        {"مياه,,,0", "سطر 9: اسم أو سعر غير صحيح"},
        {"ذهب,,,inf", "سطر 10: مبلغ خارج الحدود المسموح بها"},
        {"فضة,,,99999999999999999999", "سطر 11: مبلغ خارج الحدود المسموح بها"},
        {"نحاس,,,5,1e400", "سطر 12: مبلغ خارج الحدود المسموح بها"},
        {"\"سكر, أبيض\",777,,7.25", {}, "سكر, أبيض", 725, std::nullopt, 0, 0, true, "777"},
        {"\"عصير \"\"طازج\"\"\",,,9", {}, "عصير \"طازج\"", 900},
        {"5\" شاشة,,,100", {}, "5\" شاشة", 10000},
        {"\"بلا إغلاق,,,3", "سطر 16: علامة تنصيص غير مغلقة"},
        {QString(201, u'س') + ",,,3", "سطر 17: خطأ - طول «nameAr» يجب أن يكون من 1 إلى 200 حرفاً"},
    };
    QString text = kHeader;
    for (const auto& c : cases) text += c.line + "\r\n";

    TempDatabase t;
    const CsvImportReport report = ProductCsvImport::importText(t->connection(), text);

    QStringList expectedLog;
    std::vector<const Case*> imported;
    for (const auto& c : cases) {
        if (c.log.isEmpty())
            imported.push_back(&c);
        else
            expectedLog << c.log;
    }
    expectedLog << ProductCsvImport::completionLine(int(imported.size()), int(expectedLog.size()), 0);
    EXPECT_EQ(report.log, expectedLog);
    EXPECT_EQ(report.imported, int(imported.size()));
    EXPECT_EQ(report.errors, int(expectedLog.size()) - 1);

    const auto rows = products(*t);
    ASSERT_EQ(rows.size(), imported.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Case& c = *imported[i];
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(rows[i].nameAr, c.name);
        EXPECT_EQ(rows[i].unitPrice, c.price);
        EXPECT_EQ(rows[i].costPrice, c.cost);
        EXPECT_EQ(rows[i].stockQty, c.stock);
        EXPECT_EQ(rows[i].minStockAlert, c.minimum);
        EXPECT_EQ(rows[i].trackStock, c.track);
        EXPECT_EQ(rows[i].barcode, c.barcode);
        EXPECT_EQ(rows[i].categoryId, std::nullopt);
        EXPECT_FALSE(rows[i].hasVariants || rows[i].isOffer || rows[i].isDeleted);
        EXPECT_TRUE(rows[i].isActive);
    }
}

// A file of bad lines lists the first ones and counts the rest.
TEST(ProductCsvImport, TheLogOfAFileOfBadLinesIsBounded) {
    const int bad = ProductCsvImport::kMaxLogLines + 500;
    TempDatabase t;
    const auto report = ProductCsvImport::importText(t->connection(), kHeader + QString(bad, u'\n'));
    EXPECT_EQ(report.errors, bad);
    ASSERT_EQ(report.log.size(), ProductCsvImport::kMaxLogLines + 2);
    EXPECT_EQ(report.log.at(report.log.size() - 2), "… و500 سطر آخر لم يُعرض");
    EXPECT_EQ(report.log.last(), QStringLiteral("اكتمل الاستيراد: 0 منتج، %1 خطأ").arg(bad));
}

TEST(ProductCsvImport, OnlyAHeaderImportsNothing) {
    TempDatabase t;
    const auto report = ProductCsvImport::importText(t->connection(), kHeader);
    EXPECT_EQ(report.log, QStringList{"اكتمل الاستيراد: 0 منتج، 0 خطأ"});
    EXPECT_EQ(report.imported + report.errors + report.skipped, 0);
}

// The same file again adds nothing: a barcode finds its product, a line
// without one finds the product of its name; a repeat inside one file too.
TEST(ProductCsvImport, ImportingAgainNeverDuplicates) {
    const QString text = kHeader + "شاي,6221,,12\nأرز,,,30\nشاي أخضر,6221,,14\n";
    TempDatabase t;
    const auto first = ProductCsvImport::importText(t->connection(), text);
    EXPECT_EQ(first.imported, 2);
    EXPECT_EQ(first.skipped, 1);
    EXPECT_EQ(first.log.first(), "سطر 3: موجود مسبقًا بالباركود \u20666221\u2069");

    const auto again = ProductCsvImport::importText(t->connection(), text);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(again.log.at(1), "سطر 2: موجود مسبقًا بالاسم نفسه");
    EXPECT_EQ(again.log.last(), "اكتمل الاستيراد: 0 منتج، 0 خطأ، 3 موجود مسبقًا");
    EXPECT_EQ(products(*t).size(), 2u);

    // A deleted product is no longer in the catalog: importing brings it back as new.
    t->connection().execute("UPDATE products SET is_deleted = 1 WHERE barcode = '6221'");
    EXPECT_EQ(ProductCsvImport::importText(t->connection(), text).imported, 1);
}

// A file that is not UTF-8, or too large, is refused before anything is written.
TEST(ProductCsvImport, RefusedFilesWriteNothing) {
    TempDatabase t;
    t->connection();  // the schema exists before the worker's connection opens
    const QString folder = t.dir.path();
    struct Case {
        const char* what;
        QByteArray bytes;
        QString message;
    };
    QByteArray tooLarge = kHeader.toUtf8() + "شاي,,,12\n";
    tooLarge.append(QByteArray(ProductCsvImport::kMaxFileBytes + 1 - tooLarge.size(), ' '));  // one blank last line
    const std::vector<Case> cases{
        {"Windows-1256 text", kHeader.toUtf8() + "\xd4\xc7\xc7,,,12\n", "الملف ليس بترميز UTF-8، احفظه بترميز UTF-8 ثم أعد المحاولة"},
        {"one byte over the cap", tooLarge, "حجم الملف أكبر من الحد المسموح به (20 ميجابايت)"},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(folder, "in.csv", c.bytes);
        try {
            ProductCsvImport::importFile(t.path(), path);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.userMessage(), c.message) << c.what;
        }
        EXPECT_TRUE(products(*t).empty()) << c.what;
    }
    // At the cap exactly the file is read.
    tooLarge.chop(1);
    const auto report = ProductCsvImport::importFile(t.path(), writeFile(folder, "in.csv", tooLarge));
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.errors, 1);  // the line of spaces
}

TEST(ProductCsvImport, ByteOrderMarkIsNotPartOfTheHeader) {
    TempDatabase t;
    t->connection();
    const QByteArray bytes = "\xEF\xBB\xBF" + kHeader.toUtf8() + "شاي,,,12\n";
    const QString text = ProductCsvImport::readFile(writeFile(t.dir.path(), "bom.csv", bytes));
    EXPECT_FALSE(text.startsWith(QChar(0xFEFF)));
    EXPECT_TRUE(text.startsWith(u"الاسم"));
}

// The backup screen's products export, imported into another shop's file.
TEST(ProductCsvImport, ReadsBackTheBackupExportOfProducts) {
    TempDatabase source;
    auto& dao = source->productsDao();
    dao.insertProduct(ProductsCompanion()
                          .set(&Product::nameAr, QString("سكر, \"فاخر\"\nكيلو"))
                          .set(&Product::barcode, std::optional<QString>("6221"))
                          .set(&Product::unitPrice, std::int64_t{1999})
                          .set(&Product::costPrice, std::optional<std::int64_t>(1500))
                          .set(&Product::stockQty, std::int64_t{12})
                          .set(&Product::minStockAlert, std::int64_t{3}));
    dao.insertProduct(ProductsCompanion()
                          .set(&Product::nameAr, QString("خدمة توصيل"))
                          .set(&Product::unitPrice, std::int64_t{500})
                          .set(&Product::trackStock, false)
                          .set(&Product::isActive, false));
    dao.insertProduct(ProductsCompanion()
                          .set(&Product::nameAr, QString("محذوف"))
                          .set(&Product::unitPrice, std::int64_t{100})
                          .set(&Product::isDeleted, true));
    const QString file = csv_export::exportTable(source->connection(), "products", source.dir.path());

    TempDatabase target;
    target->connection();
    const auto report = ProductCsvImport::importFile(target.path(), file);
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.errors, 0);
    EXPECT_EQ(report.log.first(), "سطر 4: منتج محذوف في الملف");

    const auto before = products(*source);
    const auto after = products(*target);
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(before[i].nameAr.toStdString());
        EXPECT_EQ(after[i].nameAr, before[i].nameAr);
        EXPECT_EQ(after[i].barcode, before[i].barcode);
        EXPECT_EQ(after[i].unitPrice, before[i].unitPrice);
        EXPECT_EQ(after[i].costPrice, before[i].costPrice);
        EXPECT_EQ(after[i].stockQty, before[i].stockQty);
        EXPECT_EQ(after[i].minStockAlert, before[i].minStockAlert);
        EXPECT_EQ(after[i].trackStock, before[i].trackStock);
        EXPECT_EQ(after[i].isActive, before[i].isActive);
    }
}

// A large file is one transaction: every good line is there at the end.
TEST(ProductCsvImport, TenThousandLinesAllArrive) {
    QString text = kHeader;
    for (int i = 1; i <= 10000; ++i) text += QStringLiteral("منتج %1,%2,,%3.25,1,10,2\n").arg(i).arg(100000 + i).arg(i);
    TempDatabase t;
    std::vector<CsvImportProgress> told;
    const auto report =
        ProductCsvImport::importText(t->connection(), text, [&](const CsvImportProgress& p) { told.push_back(p); });
    EXPECT_EQ(report.imported, 10000);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM products"), 10000);
    EXPECT_EQ(t->connection().queryInt("SELECT SUM(unit_price) FROM products"),
              std::int64_t{10000} * 10001 / 2 * 100 + 10000 * 25);
    ASSERT_GT(told.size(), 10u);
    EXPECT_EQ(told.back().done, told.back().total);
    EXPECT_EQ(told.back().imported, 10000);
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GE(told[i].done, told[i - 1].done);
}
