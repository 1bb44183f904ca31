/*
 * Tests CSV export end to end: escaping single fields, writing whole tables through BackupService
 * or csv_export::exportTable, and reading the files back with the import's own CsvReader, so each
 * file is checked against the parser that will consume it. The readCsv helper reports a malformed
 * quoted field as a test failure but still keeps the row. The contentOf helper returns empty bytes
 * for a file it cannot open, so a missing file fails a prefix or emptiness check instead of
 * crashing. Further tests cover which tables may be exported, overwriting on a repeat export, the
 * exact bytes of ordinary rows, and the formula guard's round trip from export into
 * ProductCsvImport.
 */
#include "core/backup/backup_service.h"
#include "core/backup/csv_export.h"
#include "core/catalog/products_dao.h"
#include "core/csv_import/csv_reader.h"
#include "core/csv_import/formula_guard.h"
#include "core/csv_import/product_csv_import.h"
#include "core/database/app_database.h"
#include "core/errors/app_error.h"
#include "support/staff.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// The rows as the import reads them: what the export writes must read back.
std::vector<QStringList> readCsv(const QString& text) {
    std::vector<QStringList> rows;
    csv::CsvReader reader(text);
    csv::CsvRecord record;
    // Every record is checked and kept even when faulty, so one bad line reports its line number
    // without hiding the rows after it.
    while (reader.next(record)) {
        EXPECT_EQ(record.fault, csv::CsvRecord::Fault::none) << "malformed quoted field on line " << record.line;
        rows.push_back(record.fields);
    }
    return rows;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives empty bytes, which the callers' startsWith and isEmpty
    // checks then report.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(CsvExport, FieldsAreQuotedOnlyWhenTheyMustBe) {
    // Each pair is input and expected output. Quoting is added only for a comma, double quote,
    // line feed or carriage return, and an inner quote is doubled: say "hi" becomes "say ""hi""".
    // Empty text, non-Latin letters and surrounding spaces pass through untouched.
    const std::vector<std::pair<QString, QString>> cases{
        {"", ""},
        {"قهوة", "قهوة"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"  spaced  ", "  spaced  "},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(csv_export::escapeField(text), expected) << text.toStdString();
}

TEST(CsvExport, RowsWithSeparatorsReadBackExactly) {
    TempDatabase t;
    // The names cover every separator the escaper handles, including one value mixing a comma,
    // quotes and CRLF; the last name is plain, as a control.
    const QStringList names{"شاي, بالنعناع", "قهوة \"تركي\"", "سطر\nثاني", "عودة\rالسطر", "مزيج,\"\r\n\"", "عادي"};
    for (const QString& name : names)
        t->productsDao().insertProduct(ProductsCompanion()
                                           .set(&Product::nameAr, name)
                                           .set(&Product::unitPrice, std::int64_t{1250}));
    BackupService service(*t);
    const QString path = service.exportCsvNow("products");
    // exportCsvNow names the file after the table and returns its full path.
    EXPECT_EQ(QFileInfo(path).fileName(), "export_products.csv");

    const QByteArray bytes = contentOf(path);
    // The file must start with the three-byte UTF-8 byte order mark, which mid(3) strips before
    // parsing.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const auto rows = readCsv(QString::fromUtf8(bytes.mid(3)));
    // One header row plus one row per product, so six names give seven rows; an embedded line
    // break that split a record would change this count.
    ASSERT_EQ(rows.size(), std::size_t(names.size() + 1));
    const QStringList header = rows[0];
    // Columns are looked up by header name, so the checks do not depend on column order.
    const auto nameColumn = header.indexOf("name_ar");
    const auto priceColumn = header.indexOf("unit_price");
    ASSERT_GE(nameColumn, 0);
    ASSERT_GE(priceColumn, 0);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Each row having exactly the header's width shows that no embedded comma split a field.
        ASSERT_EQ(rows[std::size_t(i + 1)].size(), header.size());
        EXPECT_EQ(rows[std::size_t(i + 1)][nameColumn], names[i]);
        // The integer price comes back as plain digits.
        EXPECT_EQ(rows[std::size_t(i + 1)][priceColumn], "1250");
    }
}

TEST(CsvExport, AllElevenTablesEmptyOnesEmptyAndAgainOverwritten) {
    TempDatabase t;
    t->productsDao().insertProduct(
        ProductsCompanion().set(&Product::nameAr, QString("خبز")).set(&Product::unitPrice, std::int64_t{500}));
    BackupService service(*t);
    const QStringList first = service.exportAllCsvNow();
    // The eleven paths come back in the order of csv_export::tables(), and each file name is the
    // one fileNameFor gives its table.
    ASSERT_EQ(first.size(), 11);
    for (qsizetype i = 0; i < first.size(); ++i)
        EXPECT_EQ(QFileInfo(first[i]).fileName(), csv_export::fileNameFor(csv_export::tables()[i]));
    // The empty suppliers table yields a completely empty file: no header and no byte order mark.
    EXPECT_TRUE(contentOf(t.dir.filePath("export_suppliers.csv")).isEmpty());

    t->productsDao().insertProduct(
        ProductsCompanion().set(&Product::nameAr, QString("جبن")).set(&Product::unitPrice, std::int64_t{900}));
    // A second export after another insert reuses the same eleven paths, overwriting the files
    // rather than adding new ones.
    EXPECT_EQ(service.exportAllCsvNow(), first);
    const auto rows = readCsv(QString::fromUtf8(contentOf(first[0]).mid(3)));
    // The products file now holds the header plus two rows, three in all.
    EXPECT_EQ(rows.size(), 3u);
}

TEST(CsvExport, OnlyTheListedTablesAreExported) {
    TempDatabase t;
    BackupService service(*t);
    // Tables outside the export list, a name shaped like an injected statement, and SQLite's
    // schema table must each be refused with AppError.
    for (const char* table : {"users", "settings", "products; DROP TABLE products", "sqlite_master"})
        EXPECT_THROW(service.exportCsvNow(table), AppError) << table;
    // The products table still exists afterwards, so the injected statement never ran.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM sqlite_master WHERE name = 'products'"), 1);
}

// Ordinary data is written byte for byte as it always was (names with
// commas and marks quoted, NULL and empty text empty, negative numbers as they are).
TEST(CsvExport, OrdinaryRowsAreWrittenAsBefore) {
    TempDatabase t;
    // Raw SQL gives one row with an empty color, a negative sort order, a NULL business type, and
    // names carrying a comma or quotes.
    t->connection().exec(
        "INSERT INTO categories (name_ar, icon, color, business_type, sort_order) VALUES "
        "('مشروبات', 'local_cafe', '#FF5722', 'retail', 1), ('خضار, فاكهة', 'eco', '', 'grocery', -2), "
        "('قهوة \"تركي\"', 'coffee', '#795548', NULL, 3)");
    // exportTable is called directly with the connection and target folder, without BackupService.
    const QString path = csv_export::exportTable(t->connection(), "categories", t.dir.path());
    // The header follows the table's column order, and unset columns show their stored defaults.
    // NULL and empty text are both written as nothing between commas, -2 gets no formula mark, and
    // only the two marked names are quoted.
    EXPECT_EQ(contentOf(path), QByteArray("\xEF\xBB\xBF"
                                          "id,name_ar,icon,color,image_path,business_type,sort_order,is_active,is_deleted\n"
                                          "1,مشروبات,local_cafe,#FF5722,,retail,1,1,0\n"
                                          "2,\"خضار, فاكهة\",eco,,,grocery,-2,1,0\n"
                                          "3,\"قهوة \"\"تركي\"\"\",coffee,#795548,,,3,1,0\n"));
}

// A text cell a spreadsheet would run as a formula gets one leading mark;
// the import takes exactly that mark off, so every text reads back as it was.
TEST(CsvExport, FormulaGuardIsUndoneExactly) {
    // Each pair is the original text and what guardFormula writes. A leading =, +, -, @, tab or
    // carriage return gets one apostrophe, and so does an apostrophe followed by one of those
    // marks ('=x becomes ''=x). 'abc, a lone apostrophe, a leading space and an inner = are left
    // alone, so unguarding strips one apostrophe only where guarding would have added it.
    const std::vector<std::pair<QString, QString>> cases{
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"}, {"+20", "'+20"},         {"-خصم", "'-خصم"},
        {"@user", "'@user"},             {"\tx", "'\tx"},         {"\rx", "'\rx"},
        {"'=x", "''=x"},                 {"'abc", "'abc"},         {"a=b", "a=b"},
        {"", ""},                        {"'", "'"},               {" =x", " =x"},
    };
    // Both directions are checked per case: guarding gives the written form, and unguarding that
    // form gives the original back.
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(csv::guardFormula(text), written) << text.toStdString();
        EXPECT_EQ(csv::unguardFormula(written), text) << text.toStdString();
    }
}

// Through the files: formula-like names are guarded in the export and read
// back exactly by the import; a negative number stays a number both ways.
TEST(CsvExport, FormulaLikeNamesAndNegativeNumbersRoundTrip) {
    TempDatabase source;
    // Each name starts with a formula mark or with an apostrophe before one. Each barcode is '-'
    // plus the name's last two characters, so it starts with a mark too.
    const QStringList names{"=HYPERLINK(\"http://x\")", "+20 قطعة", "-خصم", "@عرض", "'=مقتبس"};
    for (const QString& name : names)
        source->productsDao().insertProduct(ProductsCompanion()
                                                .set(&Product::nameAr, name)
                                                .set(&Product::barcode, std::optional<QString>("-" + name.right(2)))
                                                .set(&Product::unitPrice, std::int64_t{250})
                                                .set(&Product::stockQty, std::int64_t{-5}));
    // Stock is set to -5 so a negative integer travels beside the guarded text.
    const QString path = csv_export::exportTable(source->connection(), "products", source.dir.path());
    const auto rows = readCsv(QString::fromUtf8(contentOf(path).mid(3)));
    ASSERT_EQ(rows.size(), std::size_t(names.size() + 1));
    const auto nameColumn = rows[0].indexOf("name_ar");
    const auto stockColumn = rows[0].indexOf("stock_qty");
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Every exported name starts with the guard's apostrophe, while the integer stock -5 is
        // written without one.
        EXPECT_TRUE(rows[std::size_t(i + 1)][nameColumn].startsWith(u'\'')) << names[i].toStdString();
        EXPECT_EQ(rows[std::size_t(i + 1)][stockColumn], "-5");
    }

    TempDatabase target;
    const auto admin = test::addStaff(*target, "admin");  // imports are an administrator's
    // importFile takes the target database path, the exported file and the importing
    // administrator, and returns counts of imported rows and errors.
    const auto report = ProductCsvImport::importFile(target.path(), path, admin);
    EXPECT_EQ(report.imported, names.size());
    EXPECT_EQ(report.errors, 0);
    const auto before = source->productsDao().all();
    const auto after = target->productsDao().all();
    ASSERT_EQ(after.size(), before.size());
    // Rows are paired by index, relying on both DAOs listing products in the same order; names and
    // barcodes must match with their apostrophes removed.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].nameAr, before[i].nameAr);
        EXPECT_EQ(after[i].barcode, before[i].barcode);
        EXPECT_EQ(after[i].stockQty, -5);
    }
}
