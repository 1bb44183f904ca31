#include "product_csv_import.h"

#include "core/audit/audit_log_dao.h"
#include "core/auth/permissions.h"
#include "core/catalog/catalog_codes.h"
#include "core/database/connection.h"
#include "core/database/table_ops.h"
#include "core/database/tables/catalog_tables.h"
#include "core/errors/app_error.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/money_math.h"
#include "core/formatting/whole_number_entry.h"
#include "csv_reader.h"
#include "formula_guard.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <thread>

namespace ledgra {

Q_LOGGING_CATEGORY(lcCsvImport, "tallyra.csv_import", QtInfoMsg)

namespace {

// Column positions of one file's layout; -1: the file has no such column.
struct ColumnLayout {
    int name = 0;
    int barcode = 1;
    int price = 3;
    int cost = 4;
    int stock = 5;
    int minStock = 6;
    int track = 7;
    int active = -1;
    int deleted = -1;
    int minimumCells = 4;
    int headerCells = 0;
    bool amountsInCents = false;
};

bool isProductColumnName(const QString& name) {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const auto& column : db::tableFor<Product>().columnInfos()) set.insert(column.name);
        return set;
    }();
    return names.contains(name);
}

// A header that uses the products table's column names (the backup's export)
// is read by name, and must name the two columns a product cannot do
// without: read by position instead, another table's export would store ids
// as names. Any other header is the screen's fixed layout.
ColumnLayout layoutFor(const QStringList& header) {
    QStringList names;
    for (const QString& h : header) names << h.trimmed();
    ColumnLayout l;
    l.headerCells = int(header.size());
    if (std::none_of(names.begin(), names.end(), isProductColumnName)) return l;
    struct Required {
        const char* column;
        const char* label;
    };
    for (const Required& r : {Required{"name_ar", "الاسم"}, Required{"unit_price", "سعر البيع"}}) {
        if (!names.contains(QLatin1String(r.column)))
            throw AppError(QStringLiteral("رأس الملف لا يحتوي على العمود «%1» (%2)، فلم يُستورد أي منتج")
                               .arg(QString::fromUtf8(r.label), bidi::isolateLtr(QLatin1String(r.column))),
                           QStringLiteral("CSV header names product columns but lacks %1: %2")
                               .arg(QLatin1String(r.column), names.join(u',')));
    }
    l.name = int(names.indexOf(QStringLiteral("name_ar")));
    l.price = int(names.indexOf(QStringLiteral("unit_price")));
    l.barcode = int(names.indexOf(QStringLiteral("barcode")));
    l.cost = int(names.indexOf(QStringLiteral("cost_price")));
    l.stock = int(names.indexOf(QStringLiteral("stock_qty")));
    l.minStock = int(names.indexOf(QStringLiteral("min_stock_alert")));
    l.track = int(names.indexOf(QStringLiteral("track_stock")));
    l.active = int(names.indexOf(QStringLiteral("is_active")));
    l.deleted = int(names.indexOf(QStringLiteral("is_deleted")));
    l.minimumCells = std::max(l.name, l.price) + 1;
    l.amountsInCents = true;
    return l;
}

QString cell(const QStringList& cells, int index) {
    return index >= 0 && index < cells.size() ? cells[index] : QString();
}

bool isFalseWord(const QString& text) {
    static const QStringList falseWords{"false", "0", "no", "n", "off", "لا", "بدون"};
    return falseWords.contains(text.toLower());
}

std::int64_t wholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? value : 0;
}

// A control character has no place in a name or a barcode (a NUL cuts the
// text short in other programs). Tabs and line breaks stay: a quoted name may
// hold a line break, and the export writes it so.
bool holdsControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
    });
}

// The text of one amount cell: nullopt when empty or not a number; throws
// (refusing the line) for a number that cannot be an amount.
struct RefusedAmount {};
std::optional<std::int64_t> amountOf(const QString& text, bool inCents) {
    if (text.isEmpty()) return std::nullopt;
    if (inCents) {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        if (ok) return value;
        std::int64_t ignored = 0;
        if (CurrencyUtils::classifyAmount(text, ignored) == CurrencyUtils::AmountReading::notANumber) return std::nullopt;
        throw RefusedAmount{};  // a fraction or beyond 64 bits where cents are expected
    }
    std::int64_t cents = 0;
    switch (CurrencyUtils::classifyAmount(text, cents)) {
        case CurrencyUtils::AmountReading::amount: return cents;
        case CurrencyUtils::AmountReading::notANumber: return std::nullopt;
        case CurrencyUtils::AmountReading::refused: break;
    }
    throw RefusedAmount{};
}

QString lineText(int line, const QString& what) {
    return QStringLiteral("سطر %1: %2").arg(line).arg(what);
}

// A line that passed every check, waiting for its batch.
struct PendingProduct {
    int line = 0;
    QString name;
    QString barcode;
    ProductsCompanion row;
};

// One import: lines are checked as they are read, and the good ones written
// a batch at a time, in transactions of a few milliseconds rather than one
// for the whole file: a 20 MB file holds hundreds of thousands of products,
// and one transaction would keep every sale waiting (and failing after its
// 5 s busy timeout) until the end. Checking for the product inside the
// writing transaction makes every one of them idempotent, so an import
// cancelled or broken off is finished by importing the same file again.
class ImportRun {
public:
    ImportRun(db::Connection& conn, CsvImportReport& report, const ColumnLayout& layout)
        : m_conn(conn), m_report(report), m_layout(layout) {}

    // Checks one record; a good line waits for the next write().
    void check(const csv::CsvRecord& record, csv::CsvReader& reader) {
        const int n = record.line;
        using Fault = csv::CsvRecord::Fault;
        if (record.fault == Fault::unclosedQuote) return refuse(n, QStringLiteral("علامة تنصيص غير مغلقة"));
        if (record.fault == Fault::textAfterQuote)
            return refuse(n, QStringLiteral("نص بعد علامة التنصيص الختامية"));
        // A quoted field may hold line breaks, but a record over several
        // lines must fill the header's columns exactly (the export and
        // spreadsheets write every column): otherwise it is a stray mark
        // joining lines, and those lines are read again on their own.
        if (record.spansLines() && record.fields.size() != m_layout.headerCells) {
            reader.rereadAfterFirstLine();
            return refuse(n, QStringLiteral("علامة تنصيص غير مغلقة"));
        }
        QStringList cells;
        cells.reserve(record.fields.size());
        for (const QString& f : record.fields) cells << csv::unguardFormula(f).trimmed();
        if (cells.size() < m_layout.minimumCells) return refuse(n, QStringLiteral("بيانات غير مكتملة"));
        if (m_layout.deleted >= 0 && wholeNumber(cell(cells, m_layout.deleted)) != 0)
            return skip(n, QStringLiteral("منتج محذوف في الملف"));

        const QString name = cell(cells, m_layout.name);
        const QString barcode = cell(cells, m_layout.barcode);
        if (holdsControlCharacter(name)) return refuse(n, QStringLiteral("الاسم يحتوي على حرف تحكم غير مسموح به"));
        if (holdsControlCharacter(barcode))
            return refuse(n, QStringLiteral("الباركود يحتوي على حرف تحكم غير مسموح به"));
        std::optional<std::int64_t> price, cost;
        try {
            price = amountOf(cell(cells, m_layout.price), m_layout.amountsInCents);
            cost = amountOf(cell(cells, m_layout.cost), m_layout.amountsInCents);
        } catch (const RefusedAmount&) {
            return refuse(n, QStringLiteral("مبلغ خارج الحدود المسموح بها"));
        }
        // What the product form refuses, the import refuses: a cost that is
        // written but no number is refused, never read as none.
        if (name.isEmpty() || !price || *price == 0) return refuse(n, QStringLiteral("اسم أو سعر غير صحيح"));
        if (!cost && !cell(cells, m_layout.cost).isEmpty())
            return refuse(n, QStringLiteral("سعر التكلفة: ") + AmountEntry::notPlainRefusal());
        if (*price < 0) return refuse(n, QStringLiteral("سعر البيع: ") + AmountEntry::negativeRefusal());
        if (cost && *cost < 0) return refuse(n, QStringLiteral("سعر التكلفة: ") + AmountEntry::negativeRefusal());
        if (*price > limits::kMaxAmountCents || (cost && *cost > limits::kMaxAmountCents))
            return refuse(n, AmountEntry::tooLargeRefusal());

        const bool track = m_layout.track < 0 || cells.size() <= m_layout.track ||
                           !isFalseWord(cell(cells, m_layout.track));
        const bool active = m_layout.active < 0 || cell(cells, m_layout.active).isEmpty() ||
                            !isFalseWord(cell(cells, m_layout.active));
        // Whole numbers read as every form reads them; junk is refused, not 0.
        // A stock below zero is a count sold beyond what was counted: the export writes it so.
        const WholeNumberEntry stockEntry(cell(cells, m_layout.stock), -limits::kMaxStock, limits::kMaxStock, 0);
        const WholeNumberEntry minimumEntry(cell(cells, m_layout.minStock), 0, limits::kMaxStock, 0);
        if (track && !stockEntry.acceptable()) return refuse(n, QStringLiteral("الكمية: ") + stockEntry.problem());
        if (track && !minimumEntry.acceptable()) {
            const auto typed = WholeNumberEntry::read(cell(cells, m_layout.minStock));
            return refuse(n, typed && *typed < 0 ? QStringLiteral("حد التنبيه لا يكون سالبًا")
                                                 : QStringLiteral("حد التنبيه: ") + minimumEntry.problem());
        }
        const std::int64_t stock = track ? *stockEntry.value() : 0;
        const std::int64_t minimum = track ? *minimumEntry.value() : 0;

        auto row = ProductsCompanion()
                       .set(&Product::nameAr, name)
                       .set(&Product::barcode, barcode.isEmpty() ? std::nullopt : std::optional<QString>(barcode))
                       .set(&Product::unitPrice, *price)
                       .set(&Product::costPrice, cost)
                       .set(&Product::stockQty, stock)
                       .set(&Product::minStockAlert, minimum)
                       .set(&Product::trackStock, track)
                       .set(&Product::hasVariants, false)
                       .set(&Product::isOffer, false)
                       .set(&Product::isActive, active)
                       .set(&Product::isDeleted, false);
        try {
            db::validateCompanion(row, true);  // lengths and required values, before any lock is taken
        } catch (const std::exception& e) {
            return refuse(n, QStringLiteral("خطأ - ") + userMessageOf(e));
        }
        m_pending.push_back({n, name, barcode, std::move(row)});
    }

    // Writes the lines checked since the last call, in transactions that
    // hold the write lock at most about kMaxLockHold each, then adds their
    // log lines, in line order, to the report. Throws when a transaction
    // fails: what the earlier ones wrote is counted, the rest is not written.
    void write() {
        std::size_t next = 0;
        while (next < m_pending.size()) next = writeFrom(next);
        m_pending.clear();
        flushNotes();
    }
    // After a failed write: the lines not written are given up, and the log
    // says what was done before.
    void abandonPending() {
        m_pending.clear();
        flushNotes();
    }

    int unlisted() const { return m_unlisted; }

private:
    struct Note {
        int line = 0;
        bool error = false;  // refused; otherwise skipped
        QString text;
    };

    // One transaction, from the pending line `first` on; returns where it stopped.
    std::size_t writeFrom(std::size_t first) {
        using Clock = std::chrono::steady_clock;
        if (m_lastCommit) std::this_thread::sleep_until(*m_lastCommit + ProductCsvImport::kPauseBetweenBatches);
        std::vector<Note> notes;
        int imported = 0;
        db::Transaction tx(m_conn);
        const auto deadline = Clock::now() + ProductCsvImport::kMaxLockHold;
        // Taken by this transaction's statements: a repeat inside the file is skipped like a product in the catalog.
        QSet<QString> barcodes, names;
        std::size_t i = first;
        while (i < m_pending.size() && (i == first || Clock::now() < deadline)) {
            std::vector<PendingProduct*> rows;
            for (; i < m_pending.size() && rows.size() < kRowsPerStatement; ++i) {
                PendingProduct& p = m_pending[i];
                const bool taken = p.barcode.isEmpty() ? names.contains(p.name) : barcodes.contains(p.barcode);
                if (taken || alreadyPresent(p.name, p.barcode)) {
                    notes.push_back({p.line, false,
                                     p.barcode.isEmpty() ? QStringLiteral("موجود مسبقًا بالاسم نفسه")
                                                         : QStringLiteral("موجود مسبقًا بالباركود %1")
                                                               .arg(bidi::isolateLtr(p.barcode))});
                    continue;
                }
                // A variant's code would make a scan find two things: refused, naming the holder.
                if (const auto held = variantCodeProblem(m_conn, p.barcode, 0)) {
                    notes.push_back({p.line, true, *held});
                    continue;
                }
                names.insert(p.name);
                if (!p.barcode.isEmpty()) barcodes.insert(p.barcode);
                rows.push_back(&p);
            }
            imported += insert(rows, notes);
        }
        tx.commit();
        m_lastCommit = Clock::now();
        m_report.imported += imported;
        for (Note& note : notes) {
            ++(note.error ? m_report.errors : m_report.skipped);
            m_notes.push_back(std::move(note));
        }
        return i;
    }

    // Several rows to one INSERT: every statement that reaches the name
    // search's index through its trigger makes that index write out what it
    // holds, so one statement per line would cost most of the import. Should
    // the statement fail, its rows go in one by one, and only the failing
    // line is refused. Takes the rows' values; returns the rows written.
    int insert(const std::vector<PendingProduct*>& rows, std::vector<Note>& notes) {
        if (rows.empty()) return 0;
        std::vector<ProductsCompanion> companions;
        companions.reserve(rows.size());
        for (PendingProduct* p : rows) companions.push_back(std::move(p->row));
        try {
            db::insertRows(m_conn, companions);
            return int(rows.size());
        } catch (const std::exception&) {
            // SQLite undid the statement alone, unless it gave up the whole transaction.
            if (!m_conn.inTransaction()) throw;
        }
        int written = 0;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            try {
                db::insertRow(m_conn, companions[k]);
                ++written;
            } catch (const std::exception& e) {
                if (!m_conn.inTransaction()) throw;
                qCWarning(lcCsvImport) << "line" << rows[k]->line << "refused:" << e.what();
                notes.push_back({rows[k]->line, true, QStringLiteral("خطأ - ") + userMessageOf(e)});
            }
        }
        return written;
    }

    static constexpr std::size_t kRowsPerStatement = 50;

    // The log lines gathered since the last flush, in line order; a file of
    // bad lines must not fill the memory with its log: past the limit the
    // lines are only counted.
    void flushNotes() {
        std::stable_sort(m_notes.begin(), m_notes.end(), [](const Note& a, const Note& b) { return a.line < b.line; });
        for (const Note& note : m_notes) {
            if (m_report.log.size() < ProductCsvImport::kMaxLogLines)
                m_report.log << lineText(note.line, note.text);
            else
                ++m_unlisted;
        }
        m_notes.clear();
    }

    // Barcode first; a line without one is the product of the same name.
    bool alreadyPresent(const QString& name, const QString& barcode) {
        if (!barcode.isEmpty())
            return m_conn.queryInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM products WHERE barcode = ? "
                                                  "AND is_deleted = 0)"),
                                   {barcode}) != 0;
        return m_conn.queryInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM products WHERE name_ar = ? "
                                              "AND is_deleted = 0)"),
                               {name}) != 0;
    }
    void refuse(int line, const QString& why) {
        ++m_report.errors;
        m_notes.push_back({line, true, why});
    }
    void skip(int line, const QString& why) {
        ++m_report.skipped;
        m_notes.push_back({line, false, why});
    }

    db::Connection& m_conn;
    CsvImportReport& m_report;
    const ColumnLayout m_layout;
    std::vector<PendingProduct> m_pending;
    std::vector<Note> m_notes;  // not yet in the log
    int m_unlisted = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastCommit;
};

}  // namespace

QString ProductCsvImport::completionLine(int imported, int errors, int skipped) {
    QString text = QStringLiteral("اكتمل الاستيراد: %1 منتج، %2 خطأ").arg(imported).arg(errors);
    if (skipped > 0) text += QStringLiteral("، %1 موجود مسبقًا").arg(skipped);
    return text;
}

QString ProductCsvImport::cancelledLine(int imported) {
    return QStringLiteral("أُلغي الاستيراد بعد إضافة %1 منتج؛ استيراد الملف نفسه مرة أخرى يكمل الباقي دون تكرار")
        .arg(imported);
}

QString ProductCsvImport::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("تعذر فتح الملف"), QStringLiteral("open %1: %2").arg(path, file.errorString()));
    // One byte beyond the cap tells a file that is too large, even a growing one.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("تعذرت قراءة الملف"), QStringLiteral("read %1: %2").arg(path, file.errorString()));
    if (bytes.size() > kMaxFileBytes)
        throw AppError(QStringLiteral("حجم الملف أكبر من الحد المسموح به (20 ميجابايت)"),
                       QStringLiteral("%1 exceeds %2 bytes").arg(path).arg(kMaxFileBytes));
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw AppError(QStringLiteral("الملف ليس بترميز UTF-8، احفظه بترميز UTF-8 ثم أعد المحاولة"),
                       QStringLiteral("%1 is not valid UTF-8").arg(path));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

CsvImportReport ProductCsvImport::importText(db::Connection& conn, QStringView text, const ProgressFn& progress,
                                             std::stop_token stop) {
    CsvImportReport report;
    csv::CsvReader reader(text);
    csv::CsvRecord record;
    if (!reader.next(record))
        throw AppError(noProductsRefusal(), QStringLiteral("CSV text is empty"));
    ImportRun run(conn, report, layoutFor(record.fields));  // the header
    auto tell = [&] {
        if (progress)
            progress({reader.position(), reader.size(), report.imported, report.errors, report.skipped});
    };
    int records = 0;
    bool more = true;
    while (more) {
        for (int inBatch = 0; inBatch < kBatchLines && (more = reader.next(record)); ++inBatch) {
            ++records;
            run.check(record, reader);
        }
        try {
            run.write();
        } catch (const std::exception& e) {
            // Nothing written yet: the file is refused as a whole, as before any batch.
            if (report.imported == 0) throw;
            qCWarning(lcCsvImport) << "import stopped after" << report.imported << "products:" << e.what();
            run.abandonPending();
            ++report.errors;
            report.log << QStringLiteral("توقف الاستيراد بعد إضافة %1 منتج: %2؛ استيراد الملف نفسه مرة أخرى يكمل "
                                         "الباقي دون تكرار")
                              .arg(report.imported)
                              .arg(userMessageOf(e));
            tell();
            return report;
        }
        tell();
        if (more && stop.stop_requested()) {
            report.cancelled = true;
            break;
        }
    }
    if (records == 0) throw AppError(noProductsRefusal(), QStringLiteral("CSV text has a header and no records"));
    if (run.unlisted() > 0) report.log << QStringLiteral("… و%1 سطر آخر لم يُعرض").arg(run.unlisted());
    report.log << (report.cancelled ? cancelledLine(report.imported)
                                    : completionLine(report.imported, report.errors, report.skipped));
    return report;
}

CsvImportReport ProductCsvImport::importFile(const QString& databasePath, const QString& csvPath,
                                             std::optional<std::int64_t> actingUserId, const ProgressFn& progress,
                                             std::stop_token stop) {
    db::Connection conn(databasePath);
    conn.exec(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL"));
    requirePermission(conn, actingUserId, Permission::importCatalog);
    const QString text = readFile(csvPath);
    CsvImportReport report = importText(conn, text, progress, std::move(stop));
    if (report.imported > 0)
        db::insertRow(conn, AuditLogCompanion()
                                .set(&AuditLogData::userId, actingUserId)
                                .set(&AuditLogData::action, audit::catalogImported)
                                .set(&AuditLogData::entityType, QStringLiteral("products"))
                                .set(&AuditLogData::details,
                                     std::optional<QString>(QFileInfo(csvPath).fileName() + QStringLiteral(": ") +
                                                            completionLine(report.imported, report.errors,
                                                                           report.skipped))));
    return report;
}

}  // namespace ledgra
