// The product CSV import of 10,000 lines into a catalog of 100,000 products:
// lines checked outside any transaction, written in short batches, each line
// checked against the catalog (barcode, or name for lines without one) in
// its batch's transaction. Then the same import on its worker while the
// cashier posts sales on the application's connection: how long a sale waits.
// And the reader alone on 20 MB of stray quotation marks.
#include "bench_targets.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/csv_import/csv_reader.h"
#include "core/csv_import/product_csv_import.h"
#include "core/database/app_database.h"
#include "core/database/connection.h"
#include "core/pos/sale_posting.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace ledgra;

namespace {

constexpr int kCatalog = 100000;
constexpr int kLines = 10000;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every third line has no barcode, so both identity lookups are measured.
QString importText() {
    QString text = QStringLiteral("الاسم,الباركود,الفئة,سعر البيع,سعر التكلفة,الكمية,حد التنبيه,متابعة المخزون\n");
    for (int i = 0; i < kLines; ++i) {
        const QString barcode = i % 3 == 0 ? QString() : QStringLiteral("89%1").arg(i, 8, 10, QChar(u'0'));
        text += QStringLiteral("صنف مستورد %1,%2,عام,%3.75,%4,25,5,نعم\n").arg(i).arg(barcode).arg(i % 500 + 1).arg(i % 400);
    }
    return text;
}

// A shop file holding the large catalog.
std::unique_ptr<AppDatabase> catalogShop(const QString& path) {
    auto db = std::make_unique<AppDatabase>(path);
    db->transaction([&] {
        auto& conn = db->connection();
        for (int i = 0; i < kCatalog; ++i)
            conn.execute(QStringLiteral("INSERT INTO products (name_ar, barcode, unit_price) VALUES (?, ?, ?)"),
                         {QStringLiteral("منتج %1").arg(i), QStringLiteral("62%1").arg(i, 8, 10, QChar(u'0')),
                          std::int64_t{100 + i % 900}});
    });
    return db;
}

void BM_ProductCsvImport10k(benchmark::State& state) {
    const QString text = importText();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto db = catalogShop(dir.filePath(QStringLiteral("import.db")));
        state.ResumeTiming();
        const auto start = Clock::now();
        const auto report = ProductCsvImport::importText(db->connection(), text);
        seconds += secondsSince(start);
        if (report.imported != kLines) state.SkipWithError("not every line was imported");
    }
    state.counters["lines_per_s"] = double(kLines) * double(state.iterations()) / seconds;
}
BENCHMARK(BM_ProductCsvImport10k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The import on its worker, from the file and with its own connection as the screen runs it;
// meanwhile a cash sale is posted every 5 ms through the application's
// connection, each timed from the pay button's call to its commit. The same
// sales before the import starts tell what a sale costs here on its own.
void BM_SaleDuringCsvImport(benchmark::State& state) {
    const QString text = importText();
    double importSeconds = 0;
    std::vector<double> waits, alone;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("import.db"));
        const QString csvPath = dir.filePath(QStringLiteral("products.csv"));
        QFile csv(csvPath);
        if (!csv.open(QIODevice::WriteOnly) || csv.write(text.toUtf8()) < 0) state.SkipWithError("cannot write the CSV file");
        csv.close();
        auto db = catalogShop(path);
        StarterDataService(*db).ensureReady();  // the administrator, with an open cash session
        const auto product = db->productsDao().insertProduct(ProductsCompanion()
                                                                 .set(&Product::nameAr, QStringLiteral("شاي"))
                                                                 .set(&Product::unitPrice, std::int64_t{1250})
                                                                 .set(&Product::stockQty, std::int64_t{1000000}));
        CartState cart;
        cart.items.push_back(CartItem::fromProduct(*db->productsDao().getById(product)));
        const PosSaleSettings settings = PosSaleService::loadSettings(*db);
        PaymentInput payment;
        payment.method = QStringLiteral("cash");
        payment.amountReceivedText = QStringLiteral("100");
        const std::int64_t admin = db->connection().queryInt(QStringLiteral("SELECT MIN(id) FROM users"));
        auto sell = [&] {
            const SaleContext context{admin, QStringLiteral("مدير النظام"), BusinessType::retail,
                                      QDateTime::currentDateTime()};
            const auto start = Clock::now();
            SalePostingService(*db).completeSale(cart, settings, payment, context);
            return secondsSince(start);
        };
        // The same sales with no import running, for comparison.
        for (int i = 0; i < 20; ++i) {
            alone.push_back(sell());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        state.ResumeTiming();

        std::atomic<bool> importing{true};
        std::string failure, saleFailure;
        std::thread worker([&] {
            const auto start = Clock::now();
            try {
                if (ProductCsvImport::importFile(path, csvPath, admin).imported != kLines) failure = "not every line was imported";
            } catch (const std::exception& e) {
                failure = e.what();
            }
            importSeconds += secondsSince(start);
            importing = false;
        });
        while (importing) {
            try {
                waits.push_back(sell());
            } catch (const std::exception& e) {
                saleFailure = e.what();
                importing.wait(true);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        worker.join();
        if (failure.empty()) failure = saleFailure;
        if (!failure.empty()) state.SkipWithError(failure.c_str());
    }
    std::sort(waits.begin(), waits.end());
    std::sort(alone.begin(), alone.end());
    if (!waits.empty()) {
        state.counters["worst_sale_us"] = waits.back() * 1e6;
        state.counters["median_sale_us"] = waits[waits.size() / 2] * 1e6;
    }
    if (!alone.empty()) {
        state.counters["alone_worst_sale_us"] = alone.back() * 1e6;
        state.counters["alone_median_sale_us"] = alone[alone.size() / 2] * 1e6;
    }
    state.counters["sales"] = double(waits.size()) / double(state.iterations());
    state.counters["lines_per_s"] = double(kLines) * double(state.iterations()) / importSeconds;
}
BENCHMARK(BM_SaleDuringCsvImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// 20 MB of lines with a mark inside a field and a quoted field left open at
// the end: read naively, every open mark runs through all the lines after
// it. Here every line is read once more at most.
void BM_CsvReaderStrayQuotes20MB(benchmark::State& state) {
    const QString line = QStringLiteral("شاشة 5\",6221,\"عام\n");
    QString text;
    text.reserve(qsizetype(ProductCsvImport::kMaxFileBytes / 2));
    const qsizetype lineBytes = line.toUtf8().size();
    for (qsizetype bytes = 0; bytes + lineBytes <= ProductCsvImport::kMaxFileBytes; bytes += lineBytes) text += line;
    std::int64_t records = 0, faulty = 0;
    for (auto _ : state) {
        csv::CsvReader reader(text);
        csv::CsvRecord record;
        records = faulty = 0;
        while (reader.next(record)) {
            ++records;
            if (record.fault != csv::CsvRecord::Fault::none) ++faulty;
        }
    }
    state.counters["records"] = double(records);
    state.counters["faulty"] = double(faulty);
}
BENCHMARK(BM_CsvReaderStrayQuotes20MB)->Unit(benchmark::kMillisecond)->Iterations(3);

const bool kTargets = [] {
    // 10,000 lines at 20,000 lines a second at least.
    bench::addTarget(bench::Target::atMost("CSV import of 10,000 lines", "BM_ProductCsvImport10k", 500e6));
    bench::addTarget(
        bench::Target::atMost("sale posted during a CSV import", "BM_SaleDuringCsvImport:worst_sale_us", 100e6));
    bench::addTarget(bench::Target::watch("sale during a CSV import, median", "BM_SaleDuringCsvImport:median_sale_us"));
    bench::addTarget(bench::Target::watch("sale with no import, worst", "BM_SaleDuringCsvImport:alone_worst_sale_us"));
    bench::addTarget(bench::Target::watch("sale with no import, median", "BM_SaleDuringCsvImport:alone_median_sale_us"));
    bench::addTarget(bench::Target::watch("CSV reader, 20 MB of stray quotes", "BM_CsvReaderStrayQuotes20MB"));
    return true;
}();

}  // namespace
