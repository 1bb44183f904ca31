// Three screens on the large shop, measured as the UI thread lives them: the
// sales screen the moment after a sale (the held-invoices count), the
// held-invoices screen opening, the sales record searched by a first name,
// and the inventory opened and searched by two letters.
#include "bench_targets.h"
#include "core/catalog/products_dao.h"
#include "core/database/app_database.h"
#include "core/database/database_provider.h"
#include "core/pos/pos_sale_service.h"
#include "core/pos/sale_posting.h"
#include "hold_invoices/held_invoices_count.h"
#include "hold_invoices/held_invoices_model.h"
#include "inventory/inventory_list_model.h"
#include "large_shop.h"
#include "sales/invoices_list_model.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <sqlite3.h>

using namespace ledgra;

namespace {

constexpr std::int64_t kCashierId = 3;

struct ScreensShop {
    QString path;
    std::unique_ptr<AppDatabase> db;

    ScreensShop() {
        path = bench::largeShopWorkingCopy(QStringLiteral("screens-work.db"));
        db = std::make_unique<AppDatabase>(path);
        db->connection();
        DatabaseProvider::install(db.get());
    }
    ~ScreensShop() {
        DatabaseProvider::install(nullptr);
        db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    }
};

ScreensShop& shop() {
    static ScreensShop s;
    return s;
}

CartState saleCart(AppDatabase& db) {
    auto& st = db.connection().prepare(
        QStringLiteral("SELECT id FROM products WHERE has_variants = 0 AND is_offer = 0 ORDER BY id LIMIT 3"));
    st.bindAll({});
    std::vector<std::int64_t> ids;
    while (st.step()) ids.push_back(st.intValue(0));
    st.reset();
    CartState cart;
    for (auto id : ids) cart.items.push_back(CartItem::fromProduct(*db.productsDao().getById(id)));
    return cart;
}

// A cash sale is posted (not timed); the commit's notification reaches what
// the sales screen keeps besides its grid: the held invoices on the button.
void BM_SalesScreenAfterSale(benchmark::State& state) {
    auto& s = shop();
    HeldInvoicesCount held;
    QCoreApplication::processEvents();
    const CartState cart = saleCart(*s.db);
    PaymentInput payment;
    payment.method = QStringLiteral("cash");
    payment.amountReceivedText = QStringLiteral("100000000");
    const SaleContext context{kCashierId, QStringLiteral("موظف"), BusinessType::retail, QDateTime::currentDateTime()};
    for (auto _ : state) {
        state.PauseTiming();
        const PosSaleSettings settings = PosSaleService::loadSettings(*s.db);
        SalePostingService(*s.db).completeSale(cart, settings, payment, context);
        state.ResumeTiming();
        QCoreApplication::processEvents();  // the commit's notification
        benchmark::DoNotOptimize(held.count());
    }
    state.counters["held"] = held.count();
}

// The held-invoices screen opens: its list made and the rows on screen read.
void BM_HeldInvoicesOpen(benchmark::State& state) {
    shop();
    for (auto _ : state) {
        HeldInvoicesModel list;
        const int shown = std::min(list.rowCount(), 12);
        for (int i = 0; i < shown; ++i)
            for (int role : {HeldInvoicesModel::NumberRole, HeldInvoicesModel::DetailsRole, HeldInvoicesModel::TotalRole})
                benchmark::DoNotOptimize(list.data(list.index(i), role));
    }
}

// The sales record searched by a name every customer shares (the 200 first
// matching customers' invoices are candidates): the filter and the first page.
void BM_SalesRecordFirstNameSearch(benchmark::State& state) {
    shop();
    InvoicesListModel model;
    for (auto _ : state) {
        state.PauseTiming();
        model.setQuery(QString());
        // The connection's page cache holds a small part of the file: other
        // screens read other pages in between, so the search starts without them.
        sqlite3_db_release_memory(shop().db->connection().handle());
        state.ResumeTiming();
        model.setQuery(QStringLiteral("عميل"));
        for (int i = 0; i < model.rowCount(); ++i)
            for (int role : {InvoicesListModel::NumberRole, InvoicesListModel::SubtitleRole, InvoicesListModel::TotalRole})
                benchmark::DoNotOptimize(model.data(model.index(i), role));
    }
    state.counters["rows"] = model.rowCount();
}

// The inventory screen opens for a shop: the model made as QML makes it,
// its business type set before it is complete.
void BM_InventoryOpen(benchmark::State& state) {
    shop();
    for (auto _ : state) {
        InventoryListModel list;
        list.classBegin();
        list.setBusinessType(QStringLiteral("grocery"));
        list.componentComplete();
        benchmark::DoNotOptimize(list.count());
    }
}

const QStringList& twoLetters() {
    static const QStringList texts{QStringLiteral("زز"), QStringLiteral("قه")};
    return texts;
}

struct InventoryScreen {
    InventoryListModel list;
    InventoryScreen() {
        list.setBusinessType(QStringLiteral("retail"));
        list.start();
    }
    // The worker's answers delivered: the first page, then the count.
    void settle(const std::function<bool()>& done) {
        while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    bool counted() const { return !list.searching() && !list.summaryLine().startsWith(QStringLiteral("جار")); }
};

// Two letters typed into the inventory's search: what the UI thread does
// (the search itself runs on a worker and is waited for outside the timing).
void BM_InventoryTwoLetterSearch(benchmark::State& state) {
    shop();
    InventoryScreen screen;
    const QString text = twoLetters().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        screen.list.setQuery(text);
        state.PauseTiming();
        screen.settle([&] { return screen.counted(); });
        screen.list.setQuery(QString());
        state.ResumeTiming();
    }
}

// The same to the first page on screen, and to the count under the summary.
void BM_InventoryTwoLetterAnswer(benchmark::State& state) {
    shop();
    InventoryScreen screen;
    const QString text = twoLetters().at(static_cast<int>(state.range(0)));
    const bool toCount = state.range(1) != 0;
    for (auto _ : state) {
        screen.list.setQuery(text);
        screen.settle([&] { return toCount ? screen.counted() : !screen.list.searching(); });
        state.PauseTiming();
        screen.settle([&] { return screen.counted(); });
        screen.list.setQuery(QString());
        state.ResumeTiming();
    }
    state.counters["shown"] = screen.list.count();
}

void medians(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SalesScreenAfterSale)->Apply(medians);
BENCHMARK(BM_HeldInvoicesOpen)->Apply(medians);
BENCHMARK(BM_SalesRecordFirstNameSearch)->Apply(medians);
BENCHMARK(BM_InventoryOpen)->Apply(medians);
// Each timed turn waits for the worker's answer outside the timing: a fixed
// number of turns keeps the run short.
BENCHMARK(BM_InventoryTwoLetterSearch)->Apply(medians)->Iterations(20)->DenseRange(0, 1);
BENCHMARK(BM_InventoryTwoLetterAnswer)->Apply(medians)->Iterations(20)->ArgsProduct({{0, 1}, {0, 1}});

const bool kTargets = [] {
    using bench::Target;
    bench::addTarget(Target::atMost("sales screen after a sale", "BM_SalesScreenAfterSale", 16e6));
    bench::addTarget(Target::atMost("held invoices screen opens", "BM_HeldInvoicesOpen", 16e6));
    bench::addTarget(Target::atMost("sales record by a first name", "BM_SalesRecordFirstNameSearch", 10e6));
    bench::addTarget(Target::atMost("inventory opens", "BM_InventoryOpen", 10e6));
    bench::addTarget(Target::atMost("inventory two letters \"زز\"", "BM_InventoryTwoLetterSearch/0", 10e6));
    bench::addTarget(Target::atMost("inventory two letters \"قه\"", "BM_InventoryTwoLetterSearch/1", 10e6));
    for (int i = 0; i < twoLetters().size(); ++i) {
        const std::string typed = "\"" + twoLetters().at(i).toStdString() + "\"";
        bench::addTarget(Target::watch("inventory " + typed + " first page shown",
                                       "BM_InventoryTwoLetterAnswer/" + std::to_string(i) + "/0"));
        bench::addTarget(Target::watch("inventory " + typed + " counted", "BM_InventoryTwoLetterAnswer/" + std::to_string(i) + "/1"));
    }
    return true;
}();

}  // namespace
