// Catalog reads at shop scale: how long the sales screen waits for its grid.
#include "core/catalog/products_dao.h"
#include "core/database/app_database.h"
#include "core/formatting/date_extensions.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

using namespace ledgra;

namespace {

// Holds products generated products in a temporary directory, which is deleted together with its
// database file when the object is destroyed.
struct Catalog {
    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;
    explicit Catalog(int products) : db(std::make_unique<AppDatabase>(dir.filePath(QStringLiteral("bench.db")))) {
        db->transaction([&] {
            for (int i = 0; i < products; ++i) {
                ProductsCompanion p;
                // Barcodes are consecutive from a fixed base and categories cycle through 12 ids,
                // so product 13 gets category 1 and unit price 113.
                p.set(&Product::nameAr, QStringLiteral("منتج رقم %1").arg(i))
                    .set(&Product::barcode, QString::number(6221000000000LL + i))
                    .set(&Product::categoryId, std::int64_t{i % 12})
                    .set(&Product::unitPrice, std::int64_t{100 + i});
                db->productsDao().insertProduct(p);
            }
        });
    }
};

// Each iteration times a whole catalog build, including creating the temporary database and
// deleting it at the end of the scope.
void BM_InsertProducts(benchmark::State& state) {
    for (auto _ : state) {
        Catalog c(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(c.db.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InsertProducts)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AllActiveProducts(benchmark::State& state) {
    Catalog c(static_cast<int>(state.range(0)));
    // The catalog is built once, outside the loop, so only the read is timed.
    for (auto _ : state) benchmark::DoNotOptimize(c.db->productsDao().activeProducts());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AllActiveProducts)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_GetByBarcode(benchmark::State& state) {
    Catalog c(static_cast<int>(state.range(0)));
    std::int64_t i = 0;
    // i % range walks through every generated barcode in turn, so each lookup finds a product.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            c.db->productsDao().getByBarcode(QString::number(6221000000000LL + (i++ % state.range(0)))));
}
BENCHMARK(BM_GetByBarcode)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A stored date read as local time: through the zone resolved once, and
// through Qt's local-time path (which re-checks the system zone each time).
void BM_StoredDateThroughResolvedZone(benchmark::State& state) {
    // Starts at a fixed epoch second and steps one hour per iteration, so each call converts a
    // different instant.
    qint64 s = 1'700'000'000;
    for (auto _ : state) benchmark::DoNotOptimize(DateExtensions::fromEpochSeconds(s += 3'600).date());
}
BENCHMARK(BM_StoredDateThroughResolvedZone);

void BM_StoredDateThroughQtLocalTime(benchmark::State& state) {
    qint64 s = 1'700'000'000;
    // Uses the same instants as the benchmark above, so the two times differ only by the
    // conversion path.
    for (auto _ : state) benchmark::DoNotOptimize(QDateTime::fromSecsSinceEpoch(s += 3'600, Qt::LocalTime).date());
}
BENCHMARK(BM_StoredDateThroughQtLocalTime);

}  // namespace
