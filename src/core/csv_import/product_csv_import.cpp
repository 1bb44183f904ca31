#include "product_csv_import.h"

#include "core/database/connection.h"
#include "core/database/table_ops.h"
#include "core/database/tables/catalog_tables.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "csv_reader.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringDecoder>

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
    bool amountsInCents = false;
};

// The backup's export names its columns; any other header is the fixed layout.
ColumnLayout layoutFor(const QStringList& header) {
    QStringList names;
    for (const QString& h : header) names << h.trimmed();
    const int name = int(names.indexOf(QStringLiteral("name_ar")));
    const int price = int(names.indexOf(QStringLiteral("unit_price")));
    if (name < 0 || price < 0) return {};
    ColumnLayout l;
    l.name = name;
    l.price = price;
    l.barcode = int(names.indexOf(QStringLiteral("barcode")));
    l.cost = int(names.indexOf(QStringLiteral("cost_price")));
    l.stock = int(names.indexOf(QStringLiteral("stock_qty")));
    l.minStock = int(names.indexOf(QStringLiteral("min_stock_alert")));
    l.track = int(names.indexOf(QStringLiteral("track_stock")));
    l.active = int(names.indexOf(QStringLiteral("is_active")));
    l.deleted = int(names.indexOf(QStringLiteral("is_deleted")));
    l.minimumCells = std::max(name, price) + 1;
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

// The statements of one import, prepared once through the connection's cache.
class ImportRun {
public:
    ImportRun(db::Connection& conn, CsvImportReport& report) : m_conn(conn), m_report(report) {}

    void setLayout(const ColumnLayout& layout) { m_layout = layout; }

    void importRecord(const csv::CsvRecord& record) {
        const int n = record.line;
        if (record.unterminatedQuote) return refuse(n, QStringLiteral("علامة تنصيص غير مغلقة"));
        QStringList cells;
        cells.reserve(record.fields.size());
        for (const QString& f : record.fields) cells << f.trimmed();
        if (cells.size() < m_layout.minimumCells) return refuse(n, QStringLiteral("بيانات غير مكتملة"));
        if (m_layout.deleted >= 0 && wholeNumber(cell(cells, m_layout.deleted)) != 0)
            return skip(n, QStringLiteral("منتج محذوف في الملف"));

        const QString name = cell(cells, m_layout.name);
        const QString barcode = cell(cells, m_layout.barcode);
        std::optional<std::int64_t> price, cost;
        try {
            price = amountOf(cell(cells, m_layout.price), m_layout.amountsInCents);
            cost = amountOf(cell(cells, m_layout.cost), m_layout.amountsInCents);
        } catch (const RefusedAmount&) {
            return refuse(n, QStringLiteral("مبلغ خارج الحدود المسموح بها"));
        }
        if (name.isEmpty() || price.value_or(0) <= 0) return refuse(n, QStringLiteral("اسم أو سعر غير صحيح"));

        const bool track = m_layout.track < 0 || cells.size() <= m_layout.track ||
                           !isFalseWord(cell(cells, m_layout.track));
        const bool active = m_layout.active < 0 || cell(cells, m_layout.active).isEmpty() ||
                            !isFalseWord(cell(cells, m_layout.active));
        if (alreadyPresent(name, barcode)) {
            return skip(n, barcode.isEmpty()
                               ? QStringLiteral("موجود مسبقًا بالاسم نفسه")
                               : QStringLiteral("موجود مسبقًا بالباركود %1").arg(bidi::isolateLtr(barcode)));
        }

        auto row = ProductsCompanion()
                       .set(&Product::nameAr, name)
                       .set(&Product::barcode, barcode.isEmpty() ? std::nullopt : std::optional<QString>(barcode))
                       .set(&Product::unitPrice, *price)
                       .set(&Product::costPrice, cost)
                       .set(&Product::stockQty, track ? wholeNumber(cell(cells, m_layout.stock)) : 0)
                       .set(&Product::minStockAlert, track ? wholeNumber(cell(cells, m_layout.minStock)) : 0)
                       .set(&Product::trackStock, track)
                       .set(&Product::hasVariants, false)
                       .set(&Product::isOffer, false)
                       .set(&Product::isActive, active)
                       .set(&Product::isDeleted, false);
        try {
            db::Transaction line(m_conn);  // a savepoint: a failed line leaves nothing behind
            db::insertRow(m_conn, row);
            line.commit();
            ++m_report.imported;
        } catch (const std::exception& e) {
            qCWarning(lcCsvImport) << "line" << n << "refused:" << e.what();
            refuse(n, QStringLiteral("خطأ - ") + userMessageOf(e));
        }
    }

private:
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
        note(line, why);
    }
    void skip(int line, const QString& why) {
        ++m_report.skipped;
        note(line, why);
    }
    // A file of bad lines must not fill the memory with its log: past the
    // limit the lines are only counted.
    void note(int line, const QString& why) {
        if (m_report.log.size() < ProductCsvImport::kMaxLogLines)
            m_report.log << lineText(line, why);
        else
            ++m_unlisted;
    }

public:
    int unlisted() const { return m_unlisted; }

private:

    db::Connection& m_conn;
    CsvImportReport& m_report;
    ColumnLayout m_layout;
    int m_unlisted = 0;
};

}  // namespace

QString ProductCsvImport::completionLine(int imported, int errors, int skipped) {
    QString text = QStringLiteral("اكتمل الاستيراد: %1 منتج، %2 خطأ").arg(imported).arg(errors);
    if (skipped > 0) text += QStringLiteral("، %1 موجود مسبقًا").arg(skipped);
    return text;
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

CsvImportReport ProductCsvImport::importText(db::Connection& conn, QStringView text, const ProgressFn& progress) {
    CsvImportReport report;
    ImportRun run(conn, report);
    csv::CsvReader reader(text);
    csv::CsvRecord record;
    auto tell = [&] {
        if (progress)
            progress({reader.position(), reader.size(), report.imported, report.errors, report.skipped});
    };
    {
        db::Transaction tx(conn);
        if (reader.next(record)) run.setLayout(layoutFor(record.fields));  // the header
        int sinceTold = 0;
        while (reader.next(record)) {
            run.importRecord(record);
            if (++sinceTold == 256) {
                sinceTold = 0;
                tell();
            }
        }
        tx.commit();
    }
    tell();
    if (run.unlisted() > 0) report.log << QStringLiteral("… و%1 سطر آخر لم يُعرض").arg(run.unlisted());
    report.log << completionLine(report.imported, report.errors, report.skipped);
    return report;
}

CsvImportReport ProductCsvImport::importFile(const QString& databasePath, const QString& csvPath,
                                             const ProgressFn& progress) {
    const QString text = readFile(csvPath);
    db::Connection conn(databasePath);
    conn.exec(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL"));
    return importText(conn, text, progress);
}

}  // namespace ledgra
