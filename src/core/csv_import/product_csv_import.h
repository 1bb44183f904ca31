#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace ledgra {

namespace db {
class Connection;
}

// Where an import stands, reported while it runs.
struct CsvImportProgress {
    qsizetype done = 0;   // characters of the file read
    qsizetype total = 0;  // characters in the file
    int imported = 0;
    int errors = 0;
    int skipped = 0;  // already in the catalog (or deleted rows of an export)
};

// What an import did: counts and one log line per refused or skipped line,
// then the closing line.
struct CsvImportReport {
    int imported = 0;
    int errors = 0;
    int skipped = 0;
    QStringList log;
};

// Adds products from a CSV file: a header line, then one product per line
// with the columns name, barcode, category (not used), price, cost, quantity,
// minimum alert, stock tracking, prices in currency units. A file exported by
// the backup screen (export_products.csv, header of column names, amounts in
// cents) is read by its column names.
//
// The whole file is one transaction and each line a savepoint in it: a bad
// line is reported with its line number (the header is line 0) and skipped,
// the good ones are kept, and nothing is visible to anyone until the end.
// A product already in the catalog (same barcode; without a barcode, same
// name) is not added again, so importing a file a second time adds nothing.
class ProductCsvImport {
public:
    static constexpr qint64 kMaxFileBytes = 20LL * 1024 * 1024;
    static constexpr int kMaxLogLines = 1000;  // further refused or skipped lines are only counted
    using ProgressFn = std::function<void(const CsvImportProgress&)>;

    // The file's text: at most kMaxFileBytes, valid UTF-8, byte-order mark
    // dropped. Throws AppError (with the Arabic reason) otherwise.
    static QString readFile(const QString& path);
    // Imports `text` through `conn` (which must not be inside a transaction).
    // Throws AppError when the transaction itself fails: then nothing is written.
    static CsvImportReport importText(db::Connection& conn, QStringView text, const ProgressFn& progress = {});
    // The worker's job: reads the file and imports it through a connection of
    // its own to the database at `databasePath`.
    static CsvImportReport importFile(const QString& databasePath, const QString& csvPath,
                                      const ProgressFn& progress = {});

    // "اكتمل الاستيراد: 3 منتج، 1 خطأ" (and the skipped count when there is one).
    static QString completionLine(int imported, int errors, int skipped);
};

}  // namespace ledgra
