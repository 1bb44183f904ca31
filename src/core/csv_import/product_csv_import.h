#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <chrono>
#include <functional>
#include <stop_token>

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
    bool cancelled = false;  // stopped on request; what was imported before stays
    QStringList log;
};

// Adds products from a CSV file: a header line, then one product per line
// with the columns name, barcode, category (not used), price, cost, quantity,
// minimum alert, stock tracking, prices in currency units. A header that uses
// the products table's column names (the backup screen's export_products.csv,
// amounts in cents) is read by those names; when it lacks name_ar or
// unit_price the file is refused whole, naming the column. A file with no
// line after its header is refused too.
//
// A line is refused, with its line number (the header is line 0) and the
// Arabic reason, for what the product form refuses (no name, a price that is
// not above zero, a negative cost or alert) and for a malformed quoted field
// or a control character in a name or barcode; the other lines are kept.
//
// The file is read and checked outside any transaction and written in
// batches of kBatchLines lines, in transactions of at most about
// kMaxLockHold, so other writers (a sale) wait milliseconds for the write
// lock, never the whole import. A product already in the catalog (same
// barcode; without a barcode, same name) is not added again, checked inside
// the writing transaction: importing a file a second time adds nothing, and
// importing it again after a cancel or a failure adds exactly what is missing.
class ProductCsvImport {
public:
    static constexpr qint64 kMaxFileBytes = 20LL * 1024 * 1024;
    static constexpr int kMaxLogLines = 1000;  // further refused or skipped lines are only counted
    // Lines checked, then written; a stop request is looked at between batches.
    static constexpr int kBatchLines = 1000;
    // A batch is written in transactions that hold the write lock about this
    // long at most (a few on a slow disk)...
    static constexpr std::chrono::milliseconds kMaxLockHold{10};
    // ... and leave it free at least this long between them: a writer
    // waiting for it (retrying every millisecond) gets its turn.
    static constexpr std::chrono::milliseconds kPauseBetweenBatches{2};
    using ProgressFn = std::function<void(const CsvImportProgress&)>;

    // The file's text: at most kMaxFileBytes, valid UTF-8, byte-order mark
    // dropped. Throws AppError (with the Arabic reason) otherwise.
    static QString readFile(const QString& path);
    // Imports `text` through `conn` (which must not be inside a transaction).
    // `progress` is told after each batch, with no transaction open.
    // A stop request takes effect once the batch under way is written; the
    // report then says so. Throws AppError, with nothing written, for a file
    // refused whole or when the first batch cannot be written; a failure
    // after that ends the import with the reason as its closing line.
    static CsvImportReport importText(db::Connection& conn, QStringView text, const ProgressFn& progress = {},
                                      std::stop_token stop = {});
    // The worker's job: reads the file and imports it through a connection of
    // its own to the database at `databasePath`.
    // The service's entry: only a user who may import the catalog, as stored
    // when the import starts; what it added is audited under that user.
    static CsvImportReport importFile(const QString& databasePath, const QString& csvPath,
                                      std::optional<std::int64_t> actingUserId, const ProgressFn& progress = {},
                                      std::stop_token stop = {});

    // "اكتمل الاستيراد: 3 منتج، 1 خطأ" (and the skipped count when there is one).
    static QString completionLine(int imported, int errors, int skipped);
    // The closing line of a cancelled import.
    static QString cancelledLine(int imported);
    static QString noProductsRefusal() { return QStringLiteral("الملف لا يحتوي على أي منتج"); }
};

}  // namespace ledgra
