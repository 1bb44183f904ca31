// The sales record at a million invoices: the first page the screen shows,
// a search by number or customer, and a page deep in the history, all
// through the list model the screen uses.
#include "bench_targets.h"
#include "core/database/app_database.h"
#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/sales/invoices_dao.h"
#include "large_shop.h"
#include "sales/invoices_list_model.h"

#include <benchmark/benchmark.h>
#include <QFile>

using namespace ledgra;

namespace {

struct SalesShop {
    QString path;
    std::unique_ptr<AppDatabase> db;

    SalesShop() {
        // Opening adds the list's indexes: a copy, so the cached file stays as generated.
        path = bench::largeShopWorkingCopy(QStringLiteral("sales-record-work.db"));
        db = std::make_unique<AppDatabase>(path);
        DatabaseProvider::install(db.get());
    }
    ~SalesShop() {
        DatabaseProvider::install(nullptr);
        db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    }
};

SalesShop& shop() {
    static SalesShop s;
    return s;
}

// Blank, a whole number, the digits of one, a customer's name, part of many customers' phones.
const QStringList& searchTexts() {
    static const QStringList texts{"", "TLR-500000", "777777", "عميل 1234", "0110004"};
    return texts;
}

// What the screen waits for: the filter worked out and the first page read and drawn.
void BM_SalesRecordFirstPage(benchmark::State& state) {
    shop();
    InvoicesListModel model;
    const QString text = searchTexts().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        model.setQuery(text);
        model.reload();
        for (int i = 0; i < model.rowCount(); ++i)
            for (int role : {InvoicesListModel::NumberRole, InvoicesListModel::SubtitleRole, InvoicesListModel::TotalRole})
                benchmark::DoNotOptimize(model.data(model.index(i), role));
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_SalesRecordFirstPage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The part of a search that finds the customers, as the customers list matches them.
void BM_SalesRecordCustomerMatch(benchmark::State& state) {
    auto& customers = shop().db->customersDao();
    const QString text = searchTexts().at(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(customers.matchingIds(text, 200));
}
BENCHMARK(BM_SalesRecordCustomerMatch)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The first search after a bulk change of customers (an import) reads every
// customer again into the in-memory copy the matching uses; single edits
// read only the customers they touched.
void BM_SalesRecordCustomerMatchAfterBulkChange(benchmark::State& state) {
    auto& customers = shop().db->customersDao();
    for (auto _ : state) {
        customers.forgetMatchedRows();
        benchmark::DoNotOptimize(customers.matchingIds(QStringLiteral("عميل 1234"), 200));
    }
}
BENCHMARK(BM_SalesRecordCustomerMatchAfterBulkChange)->Unit(benchmark::kMillisecond);

// Scrolling far down: one page after an invoice half way through the history.
void BM_SalesRecordDeepPage(benchmark::State& state) {
    auto& dao = shop().db->invoicesDao();
    const auto middle = dao.getByNumber(QStringLiteral("TLR-500000"));
    if (!middle) {
        state.SkipWithError("no invoice TLR-500000");
        return;
    }
    const InvoicePageCursor after = InvoicesDao::cursorOf(*middle);
    for (auto _ : state) benchmark::DoNotOptimize(dao.listPage({}, after, InvoicesListModel::kPageSize));
}
BENCHMARK(BM_SalesRecordDeepPage)->Unit(benchmark::kMillisecond);

const bool kSalesRecordTargets = [] {
    using bench::Target;
    for (int i = 0; i < searchTexts().size(); ++i)
        bench::addTarget(Target::atMost("sales record first page \"" + searchTexts().at(i).toStdString() + "\"",
                                        "BM_SalesRecordFirstPage/" + std::to_string(i), 20e6));
    for (int i = 1; i < searchTexts().size(); ++i)
        bench::addTarget(Target::watch("customers matched for \"" + searchTexts().at(i).toStdString() + "\"",
                                       "BM_SalesRecordCustomerMatch/" + std::to_string(i)));
    bench::addTarget(Target::watch("customers matched just after a bulk change of customers",
                                   "BM_SalesRecordCustomerMatchAfterBulkChange"));
    bench::addTarget(Target::atMost("sales record page deep in the history", "BM_SalesRecordDeepPage", 20e6));
    return true;
}();

}  // namespace
