// The sales screen at shop scale, on its own working copy of the generated
// large shop: scanning into the cart, searching through the grid and the
// grid's refresh after a sale, all through the screen's own classes.
#include "bench_targets.h"
#include "core/catalog/products_dao.h"
#include "core/database/app_database.h"
#include "core/database/database_provider.h"
#include "large_shop.h"
#include "pos/pos_screen_view_model.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>

using namespace ledgra;

namespace {

constexpr int kFirstScreenCards = 36;  // six columns, six rows

struct PosShop {
    QString path;
    std::unique_ptr<AppDatabase> db;
    CartNotifier cart;
    std::unique_ptr<PosScreenViewModel> screen;

    PosShop() {
        path = bench::largeShopWorkingCopy(QStringLiteral("pos-screen-work.db"));
        db = std::make_unique<AppDatabase>(path);
        DatabaseProvider::install(db.get());
        screen = std::make_unique<PosScreenViewModel>();
        screen->setCart(&cart);
        screen->setBusinessType(QStringLiteral("retail"));
        screen->products()->finishLoading();
    }
    ~PosShop() {
        screen.reset();
        DatabaseProvider::install(nullptr);
        db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    }
};

PosShop& shop() {
    static PosShop s;
    return s;
}

// What the view asks for the cards on the first screen.
void readFirstScreen(const ProductGridModel& grid) {
    const int rows = std::min(kFirstScreenCards, grid.rowCount());
    for (int i = 0; i < rows; ++i) {
        const QModelIndex index = grid.index(i);
        for (int role : {ProductGridModel::NameRole, ProductGridModel::PriceTextRole, ProductGridModel::ColorRole,
                         ProductGridModel::StockTextRole, ProductGridModel::EnabledRole, ProductGridModel::ImageUrlRole})
            benchmark::DoNotOptimize(grid.data(index, role));
    }
}

// A plain product's barcode (the generator gives every tenth product variants
// and one in a hundred is an offer).
QString plainBarcode(int step) {
    const int products = bench::benchShopShape().products;
    int p = (step * 7919) % products;
    while (p % 10 == 3 || p % 100 == 57) p = (p + 1) % products;
    return bench::largeShopBarcode(p);
}

// The scanner has typed the code into the search field; Enter adds the line,
// clears the field and the grid returns to every product.
void BM_ScanBarcodeIntoCart(benchmark::State& state) {
    auto& s = shop();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString code = plainBarcode(++step);
        s.screen->setSearchText(code);
        if (s.cart.state().items.size() > 50) s.cart.clearCart();
        const auto before = s.cart.state().totalItems();
        state.ResumeTiming();
        s.screen->submitBarcode(code);
        readFirstScreen(*s.screen->products());
        if (s.cart.state().totalItems() != before + 1) state.SkipWithError("the scanned product was not added");
    }
}

// The same, with the search the grid runs for every digit a scanner types
// before its Enter: the whole way from the first key to the line.
void BM_TypeAndScanBarcode(benchmark::State& state) {
    auto& s = shop();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString code = plainBarcode(++step);
        if (s.cart.state().items.size() > 50) s.cart.clearCart();
        state.ResumeTiming();
        for (qsizetype typed = 1; typed <= code.size(); ++typed) {
            s.screen->setSearchText(code.left(typed));
            readFirstScreen(*s.screen->products());
        }
        s.screen->submitBarcode(code);
        readFirstScreen(*s.screen->products());
    }
}

// From a typed query to the cards of the first screen.
void BM_GridNameSearch(benchmark::State& state) {
    auto& s = shop();
    const QString text = bench::largeShopSearchTexts().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        s.screen->clearSearch();
        state.ResumeTiming();
        s.screen->setSearchText(text);
        readFirstScreen(*s.screen->products());
    }
    state.counters["rows_first_slice"] = s.screen->products()->count();
    s.screen->clearSearch();
    s.screen->products()->finishLoading();
}

// A sale moves the stock of products on screen: the committed change reaches
// the grid and the first screen's cards are drawn again. This is the work of
// that event-loop turn; the re-check of the id list follows in slices.
void BM_GridRefreshAfterSale(benchmark::State& state) {
    auto& s = shop();
    ProductGridModel& grid = *s.screen->products();
    readFirstScreen(grid);
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int64_t sold = grid.productIdAt(step++ % kFirstScreenCards);
        s.db->productsDao().adjustStock(sold, -1);
        state.ResumeTiming();
        QCoreApplication::processEvents();  // the commit's notification
        readFirstScreen(grid);
        state.PauseTiming();
        grid.finishLoading();
        state.ResumeTiming();
    }
}

// The longest single turn of that re-check: one slice of ids read and compared.
void BM_GridRecheckSlice(benchmark::State& state) {
    auto& s = shop();
    ProductGridModel& grid = *s.screen->products();
    for (auto _ : state) {
        state.PauseTiming();
        if (grid.isComplete()) grid.refreshAfterChange();
        state.ResumeTiming();
        grid.loadStep();
    }
}

void medians(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ScanBarcodeIntoCart)->Apply(medians);
BENCHMARK(BM_TypeAndScanBarcode)->Apply(medians);
BENCHMARK(BM_GridNameSearch)->Apply(medians)->DenseRange(0, 3);
BENCHMARK(BM_GridRefreshAfterSale)->Apply(medians);
BENCHMARK(BM_GridRecheckSlice)->Apply(medians);

const bool kTargets = [] {
    using bench::Target;
    bench::addTarget(Target::atMost("scanned code to a cart line", "BM_ScanBarcodeIntoCart", 5e6));
    bench::addTarget(Target::watch("typing a code key by key, then Enter", "BM_TypeAndScanBarcode"));
    for (int i = 0; i < bench::largeShopSearchTexts().size(); ++i)
        bench::addTarget(Target::atMost("grid search \"" + bench::largeShopSearchTexts().at(i).toStdString() + "\"",
                                        "BM_GridNameSearch/" + std::to_string(i), 20e6));
    bench::addTarget(Target::atMost("grid refresh after a sale", "BM_GridRefreshAfterSale", 16e6));
    bench::addTarget(Target::atMost("one re-check slice of the grid", "BM_GridRecheckSlice", 16e6));
    return true;
}();

}  // namespace
