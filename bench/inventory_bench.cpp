// The inventory screen at shop scale, on its own working copy of the large
// shop: each filter change and search (count + first page) and the header
// tally, through the screen's own list model. The copy is given what a real
// shop has: products without a category, a switched-off category, and a few
// low and out-of-stock products.
#include "core/catalog/inventory_queries.h"
#include "core/database/app_database.h"
#include "core/database/database_provider.h"
#include "inventory/inventory_list_model.h"
#include "bench_targets.h"
#include "large_shop.h"

#include <benchmark/benchmark.h>
#include <QFile>

using namespace ledgra;

namespace {

struct InventoryShop {
    QString path;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<InventoryListModel> list;
    std::int64_t someCategory = 0;

    InventoryShop() {
        path = bench::largeShopWorkingCopy(QStringLiteral("inventory-work.db"));
        db = std::make_unique<AppDatabase>(path);
        db->connection().exec(QStringLiteral(
            "UPDATE products SET category_id = NULL WHERE id % 97 = 5; "
            "UPDATE products SET category_id = 999999 WHERE id % 211 = 3; "
            "UPDATE categories SET is_active = 0 WHERE id = (SELECT MIN(id) FROM categories WHERE business_type = 'retail'); "
            "UPDATE products SET stock_qty = 0 WHERE id % 50 = 7 AND has_variants = 0; "
            "UPDATE products SET stock_qty = 3, min_stock_alert = 5 WHERE id % 30 = 11 AND has_variants = 0"));
        DatabaseProvider::install(db.get());
        list = std::make_unique<InventoryListModel>();
        list->setBusinessType(QStringLiteral("retail"));
        list->start();
        someCategory = db->connection().queryInt(
            QStringLiteral("SELECT id FROM categories WHERE business_type = 'retail' AND is_active = 1 "
                           "AND is_deleted = 0 ORDER BY id LIMIT 1 OFFSET 3"));
    }
    ~InventoryShop() {
        list.reset();
        DatabaseProvider::install(nullptr);
        db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    }
};

InventoryShop& shop() {
    static InventoryShop s;
    return s;
}

// Alternates between two values so every iteration is a real change.
template <class Set>
void toggle(benchmark::State& state, Set set) {
    shop();  // the working copy is made outside the timed loop
    bool flip = false;
    for (auto _ : state) {
        set(flip);
        flip = !flip;
        benchmark::DoNotOptimize(shop().list->count());
    }
}

void BM_InventoryCategory(benchmark::State& state) {
    toggle(state, [](bool f) { shop().list->setCategoryId(f ? shop().someCategory : 0); });
    shop().list->setCategoryId(0);
}
BENCHMARK(BM_InventoryCategory)->Unit(benchmark::kMillisecond);

void BM_InventoryWithoutCategory(benchmark::State& state) {
    toggle(state, [](bool f) { shop().list->setCategoryId(f ? InventoryFilter::kWithoutCategory : 0); });
    shop().list->setCategoryId(0);
}
BENCHMARK(BM_InventoryWithoutCategory)->Unit(benchmark::kMillisecond);

void BM_InventoryStockFilter(benchmark::State& state) {
    const int filter = static_cast<int>(state.range(0));
    toggle(state, [filter](bool f) { shop().list->setStockFilter(f ? filter : 0); });
    shop().list->setStockFilter(0);
}
BENCHMARK(BM_InventoryStockFilter)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_InventorySearch(benchmark::State& state) {
    static const QStringList texts{QStringLiteral("قهوة"), QStringLiteral("6221"), QStringLiteral("زز"), QStringLiteral("قه")};
    const QString text = texts[static_cast<int>(state.range(0))];
    toggle(state, [&text](bool f) { shop().list->setQuery(f ? text : QString()); });
    shop().list->setQuery(QString());
}
BENCHMARK(BM_InventorySearch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// After a committed change: the tally, the count and the shown page again.
void BM_InventoryRefresh(benchmark::State& state) {
    for (auto _ : state) shop().list->refresh();
}
BENCHMARK(BM_InventoryRefresh)->Unit(benchmark::kMillisecond);

void BM_InventoryTally(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(InventoryTally::read(*shop().db, QStringLiteral("retail")).visible());
}
BENCHMARK(BM_InventoryTally)->Unit(benchmark::kMillisecond);

// Each pill and keystroke re-reads the list on the UI thread: within 20 ms.
const bool kTargets = [] {
    using bench::Target;
    bench::addTarget(Target::atMost("inventory category", "BM_InventoryCategory", 20e6));
    bench::addTarget(Target::atMost("inventory without category", "BM_InventoryWithoutCategory", 20e6));
    static const char* const stock[] = {"tracked", "not tracked", "low", "out"};
    for (int i = 1; i <= 4; ++i)
        bench::addTarget(Target::atMost(std::string("inventory stock filter ") + stock[i - 1],
                                        "BM_InventoryStockFilter/" + std::to_string(i), 20e6));
    static const char* const searches[] = {"\"قهوة\"", "barcode \"6221\"", "two letters \"زز\"",
                                            "two letters \"قه\""};
    for (int i = 0; i <= 3; ++i)
        bench::addTarget(Target::atMost(std::string("inventory search ") + searches[i],
                                        "BM_InventorySearch/" + std::to_string(i), 20e6));
    bench::addTarget(Target::watch("inventory after a change (tally and shown rows)", "BM_InventoryRefresh"));
    bench::addTarget(Target::watch("inventory header tally", "BM_InventoryTally"));
    return true;
}();

}  // namespace
