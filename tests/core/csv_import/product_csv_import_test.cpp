#include "core/backup/csv_export.h"
#include "core/catalog/products_dao.h"
#include "core/csv_import/product_csv_import.h"
#include "core/database/connection.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "support/staff.h"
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
        {"ملح,,,5,abc,x", "سطر 4: سعر التكلفة: اكتب المبلغ بالأرقام فقط، مثل 12.50"},  // junk is no number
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
        {QString(201, u'س') + ",,,3", "سطر 17: خطأ - طول «الاسم» يجب أن يكون من 1 إلى 200 حرفاً"},
        // What the product form refuses, with its reason.
        {"زيت,,,-5", "سطر 18: سعر البيع: لا يمكن أن يكون المبلغ سالبًا"},
        {"خل,,,5,-1", "سطر 19: سعر التكلفة: لا يمكن أن يكون المبلغ سالبًا"},
        {"عسل,,,5,,10,-2", "سطر 20: حد التنبيه لا يكون سالبًا"},
        {"جبن,,,5,0,-3,2", {}, "جبن", 500, 0, -3, 2},  // stock sold beyond the count: the form keeps it too
        {QStringLiteral("سم") + QChar(u'\0') + "ك,,,5", "سطر 22: الاسم يحتوي على حرف تحكم غير مسموح به"},
        {QStringLiteral("تمر,12") + QChar(0x1B) + ",,5", "سطر 23: الباركود يحتوي على حرف تحكم غير مسموح به"},
        {"حليب\tكامل,,,5", {}, "حليب\tكامل", 500},  // a tab inside a name stays
        {"'=1+2,'+20,,5", {}, "=1+2", 500, std::nullopt, 0, 0, true, "+20"},  // the export's formula guard comes off
        {"ملح ناعم,,,5,,x", "سطر 26: الكمية: اكتب رقمًا صحيحًا بدون كسور أو حروف"},
        {"ذهب خالص,,,1000000000.01", "سطر 27: المبلغ أكبر من الحد المسموح (1000000000.00)"},
        {"كمون,,,5,,٤٢", {}, "كمون", 500, std::nullopt, 42},  // digits of either script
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

// A file without a single product line says so, as a refusal: not a green "0 products, 0 errors".
TEST(ProductCsvImport, AFileWithoutProductsIsRefused) {
    TempDatabase t;
    for (const QString& text : {QString(), kHeader, kHeader.trimmed(), QString("\n")}) {
        try {
            ProductCsvImport::importText(t->connection(), text);
            ADD_FAILURE() << text.toStdString() << ": accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.userMessage(), "الملف لا يحتوي على أي منتج") << text.toStdString();
        }
    }
}

// A header of the products table's column names is read by name: lacking
// name_ar or unit_price, the file is refused whole, naming the column,
// instead of being read by position (ids as names, names as barcodes).
TEST(ProductCsvImport, AHeaderOfColumnNamesLackingARequiredOneIsRefusedWhole) {
    TempDatabase source;
    source->connection().execute("INSERT INTO categories (name_ar, icon, color) VALUES ('مشروبات', 'local_cafe', '#FF5722')");
    const QString categories = csv_export::exportTable(source->connection(), "categories", source.dir.path());

    TempDatabase t;
    t->connection();
    struct Case {
        const char* what;
        QString text;  // empty: the categories export
        QString message;
    };
    const std::vector<Case> cases{
        {"products export without unit_price", "id,name_ar,barcode,cost_price\n1,شاي,6221,100\n",
         "رأس الملف لا يحتوي على العمود «سعر البيع» (\u2066unit_price\u2069)، فلم يُستورد أي منتج"},
        {"prices without names", "id,barcode,unit_price,stock_qty\n1,6221,500,3\n",
         "رأس الملف لا يحتوي على العمود «الاسم» (\u2066name_ar\u2069)، فلم يُستورد أي منتج"},
        {"the categories export", {},
         "رأس الملف لا يحتوي على العمود «سعر البيع» (\u2066unit_price\u2069)، فلم يُستورد أي منتج"},
    };
    for (const auto& c : cases) {
        try {
            if (c.text.isEmpty())
                ProductCsvImport::importFile(t.path(), categories, test::addStaff(*t, "admin"));
            else
                ProductCsvImport::importText(t->connection(), c.text);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.userMessage(), c.message) << c.what;
        }
    }
    EXPECT_TRUE(products(*t).empty());
}

// A stray quotation mark joins nothing: its line is refused with its number,
// and the lines after it are read each on its own; text after a closing mark
// is refused too. A quoted field over several lines is kept when its record
// fills the header's columns, as the export and spreadsheets write it.
TEST(ProductCsvImport, AStrayQuoteCostsItsOwnLineOnly) {
    const QString text = kHeader +
                         "شاي,1,,5\n"
                         "\"أرز,2,,6\n"
                         "سكر,3,,7\n"
                         "ملح\",4,,8\n"
                         "زيت,5,,9\n"
                         "\"بن\"x,6,,10\n"
                         "\"عدس\",7,,11\n"
                         "\"شوفان\nأبيض\",8,,12,,0,0,نعم\n"
                         "\"فول,9,,13\n"
                         "كمون,10,,14\n";
    TempDatabase t;
    const auto report = ProductCsvImport::importText(t->connection(), text);
    EXPECT_EQ(report.log, (QStringList{"سطر 2: علامة تنصيص غير مغلقة", "سطر 6: نص بعد علامة التنصيص الختامية",
                                       "سطر 10: علامة تنصيص غير مغلقة", "اكتمل الاستيراد: 7 منتج، 3 خطأ"}));
    QStringList names;
    for (const auto& p : products(*t)) names << p.nameAr;
    EXPECT_EQ(names, (QStringList{"شاي", "سكر", "ملح\"", "زيت", "عدس", "شوفان\nأبيض", "كمون"}));
}

// Spreadsheets that end lines with CR alone, or mix line ends, are read line by line.
TEST(ProductCsvImport, ReadsCrLfAndCrLineEnds) {
    for (const char* end : {"\r", "\n", "\r\n"}) {
        TempDatabase t;
        QString text = kHeader.trimmed() + end + "شاي,1,,5" + end + "أرز,,,7" + end + ",,,1" + end;
        const auto report = ProductCsvImport::importText(t->connection(), text);
        EXPECT_EQ(report.imported, 2) << end;
        EXPECT_EQ(report.log, (QStringList{"سطر 3: اسم أو سعر غير صحيح", "اكتمل الاستيراد: 2 منتج، 1 خطأ"})) << end;
    }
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

    // A variant's code is refused, naming the variant: a scan could find only one of them.
    t->connection().execute("INSERT INTO product_variants (product_id, size, sku) VALUES (1, 'L', 'V-9')");
    const auto variant = ProductCsvImport::importText(t->connection(), kHeader + "كوب,V-9,,5\n");
    EXPECT_EQ(variant.imported, 0);
    EXPECT_EQ(variant.errors, 1);
    EXPECT_EQ(variant.log.first(), "سطر 1: هذا الباركود مستخدم لمتغير آخر: شاي - L");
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
            ProductCsvImport::importFile(t.path(), path, test::addStaff(*t, "admin"));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.userMessage(), c.message) << c.what;
        }
        EXPECT_TRUE(products(*t).empty()) << c.what;
    }
    // At the cap exactly the file is read.
    tooLarge.chop(1);
    const auto report = ProductCsvImport::importFile(t.path(), writeFile(folder, "in.csv", tooLarge), test::addStaff(*t, "admin"));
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
    const auto report = ProductCsvImport::importFile(target.path(), file, test::addStaff(*target, "admin"));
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

// Between two batches the import holds no transaction: another connection
// writes at once, instead of waiting for the whole file.
TEST(ProductCsvImport, OtherWritersGetInBetweenBatches) {
    QString text = kHeader;
    const int lines = 3 * ProductCsvImport::kBatchLines;
    for (int i = 1; i <= lines; ++i) text += QStringLiteral("منتج %1,%2,,5\n").arg(i).arg(700000 + i);
    TempDatabase t;
    t->connection();
    db::Connection importConn(t.path());
    db::Connection other(t.path());
    int writes = 0;
    const auto report = ProductCsvImport::importText(importConn, text, [&](const CsvImportProgress&) {
        EXPECT_FALSE(importConn.inTransaction());
        db::Transaction tx(other);
        other.execute("INSERT INTO categories (name_ar, icon, color) VALUES (?, 'eco', '')",
                      {QStringLiteral("فئة %1").arg(++writes)});
        tx.commit();
    });
    EXPECT_EQ(report.imported, lines);
    EXPECT_GE(writes, 3);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM categories"), writes);
}

// A cancelled import keeps what it wrote and says so; importing the same
// file again adds exactly the rest.
TEST(ProductCsvImport, ACancelledImportIsFinishedByImportingAgain) {
    QString text = kHeader;
    const int lines = 4 * ProductCsvImport::kBatchLines + 7;
    for (int i = 1; i <= lines; ++i) text += QStringLiteral("منتج %1,%2,,5\n").arg(i).arg(800000 + i);
    TempDatabase t;
    std::stop_source stop;
    const auto first = ProductCsvImport::importText(
        t->connection(), text, [&](const CsvImportProgress&) { stop.request_stop(); }, stop.get_token());
    EXPECT_TRUE(first.cancelled);
    EXPECT_EQ(first.imported, ProductCsvImport::kBatchLines);
    EXPECT_EQ(first.log, QStringList{QStringLiteral("أُلغي الاستيراد بعد إضافة %1 منتج؛ استيراد الملف نفسه مرة أخرى "
                                                    "يكمل الباقي دون تكرار")
                                         .arg(ProductCsvImport::kBatchLines)});
    EXPECT_EQ(products(*t).size(), std::size_t(first.imported));

    const auto again = ProductCsvImport::importText(t->connection(), text);
    EXPECT_FALSE(again.cancelled);
    EXPECT_EQ(again.imported, lines - first.imported);
    EXPECT_EQ(again.skipped, first.imported);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(DISTINCT barcode) FROM products"), lines);
}

// Lines go to the database several to a statement; one the database refuses
// costs only its own line, with the reason, and its neighbours are written.
TEST(ProductCsvImport, ALineTheDatabaseRefusesCostsOnlyItself) {
    TempDatabase t;
    auto& conn = t->connection();
    conn.exec("CREATE TEMP TRIGGER refuse_one BEFORE INSERT ON products WHEN new.name_ar = 'ممنوع' "
              "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    const auto report = ProductCsvImport::importText(conn, kHeader + "شاي,1,,5\nممنوع,2,,5\nأرز,3,,5\n");
    EXPECT_EQ(report.log, (QStringList{"سطر 2: خطأ - تعذر تنفيذ العملية على قاعدة البيانات",
                                       "اكتمل الاستيراد: 2 منتج، 1 خطأ"}));
    QStringList names;
    for (const auto& p : products(*t)) names << p.nameAr;
    EXPECT_EQ(names, (QStringList{"شاي", "أرز"}));
}
