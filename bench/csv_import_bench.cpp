// A product CSV import of 10,000 lines into a catalog of 100,000 products:
// one transaction with a savepoint per line, each line checked against the
// catalog (barcode, or name for lines without one).
#include "bench_targets.h"
#include "core/csv_import/product_csv_import.h"
#include "core/database/app_database.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

using namespace ledgra;

namespace {

constexpr int kCatalog = 100000;
constexpr int kLines = 10000;

// Every third line has no barcode, so both identity lookups are measured.
QString importText() {
    QString text = QStringLiteral("الاسم,الباركود,الفئة,سعر البيع,سعر التكلفة,الكمية,حد التنبيه,متابعة المخزون\n");
    for (int i = 0; i < kLines; ++i) {
        const QString barcode = i % 3 == 0 ? QString() : QStringLiteral("89%1").arg(i, 8, 10, QChar(u'0'));
        text += QStringLiteral("صنف مستورد %1,%2,عام,%3.75,%4,25,5,نعم\n").arg(i).arg(barcode).arg(i % 500 + 1).arg(i % 400);
    }
    return text;
}

void BM_ProductCsvImport10k(benchmark::State& state) {
    const QString text = importText();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto db = std::make_unique<AppDatabase>(dir.filePath(QStringLiteral("import.db")));
        db->transaction([&] {
            auto& conn = db->connection();
            for (int i = 0; i < kCatalog; ++i)
                conn.execute(QStringLiteral("INSERT INTO products (name_ar, barcode, unit_price) VALUES (?, ?, ?)"),
                             {QStringLiteral("منتج %1").arg(i), QStringLiteral("62%1").arg(i, 8, 10, QChar(u'0')),
                              std::int64_t{100 + i % 900}});
        });
        state.ResumeTiming();
        const auto report = ProductCsvImport::importText(db->connection(), text);
        if (report.imported != kLines) state.SkipWithError("not every line was imported");
    }
}
BENCHMARK(BM_ProductCsvImport10k)->Unit(benchmark::kMillisecond)->Iterations(3);

const bool kTargets = [] {
    bench::addTarget(bench::Target::watch("CSV import of 10,000 lines", "BM_ProductCsvImport10k"));
    return true;
}();

}  // namespace
