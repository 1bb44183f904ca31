// Customer lookups at 20,000 customers: the list's search while typing and the
// phone lookup the sales screen makes.
#include "bench_targets.h"
#include "core/customers/customers_dao.h"
#include "core/database/app_database.h"
#include "customer_shop.h"
#include "customers/customers_list_model.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>
#include <QThread>
#include <malloc.h>

using namespace ledgra;

namespace {

constexpr int kCustomers = 20000;

// Each customer with two phones (one written with dashes) and an address.
struct CustomerBook {
    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;
    CustomerBook() : db(std::make_unique<AppDatabase>(dir.filePath(QStringLiteral("customers.db")))) {
        db->transaction([&] {
            for (int i = 0; i < kCustomers; ++i)
                db->customersDao().saveCustomerProfile(
                    QStringLiteral("عميل رقم %1").arg(i),
                    {QStringLiteral("010%1").arg(i, 8, 10, QChar(u'0')),
                     QStringLiteral("0122-%1").arg(i, 7, 10, QChar(u'0'))},
                    {QStringLiteral("شارع %1، مدينة نصر").arg(i % 500)});
        });
    }
};

CustomerBook& book() {
    static CustomerBook b;
    return b;
}

const QStringList& searchTexts() {
    static const QStringList texts{"", "رقم 1234", "٤٥٦٧", "شارع 42،", "لا أحد"};
    return texts;
}

void BM_CustomerSearch(benchmark::State& state) {
    auto& dao = book().db->customersDao();
    const QString text = searchTexts().at(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(dao.search(text));
}
BENCHMARK(BM_CustomerSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_CustomerBundleSearch(benchmark::State& state) {
    auto& dao = book().db->customersDao();
    for (auto _ : state) benchmark::DoNotOptimize(dao.searchContactBundles(QStringLiteral("٤٥٦٧")));
}
BENCHMARK(BM_CustomerBundleSearch)->Unit(benchmark::kMillisecond);

void BM_CustomerByPhone(benchmark::State& state) {
    auto& dao = book().db->customersDao();
    for (auto _ : state) benchmark::DoNotOptimize(dao.getByPhone(QStringLiteral("0122 0019999")));
}
BENCHMARK(BM_CustomerByPhone)->Unit(benchmark::kMillisecond);

// A search scans the customers (substring matches cannot use a B-tree index):
// 20,000 customers stay within three frames per keystroke.
const bool kTargets = [] {
    using bench::Target;
    for (int i = 0; i < searchTexts().size(); ++i)
        bench::addTarget(Target::atMost("customer search \"" + searchTexts().at(i).toStdString() + "\"",
                                        "BM_CustomerSearch/" + std::to_string(i), 50e6));
    bench::addTarget(Target::atMost("customer search with contacts", "BM_CustomerBundleSearch", 80e6));
    bench::addTarget(Target::atMost("customer by phone", "BM_CustomerByPhone", 30e6));
    return true;
}();

}  // namespace

// The customers list on the large shop, through the screen's own model: its
// opening (every customer, by name) and a search typed into it, each with the
// rows the view then shows.
namespace {

constexpr int kListShownRows = 10;

const QStringList& listTexts() {
    // A name, the start of many names, Arabic-Indic digits, digits written with a space, nothing.
    static const QStringList texts{"عميل 1234", "عميل 12", "٠١١٠٠٠٣٧", "0110 0037", "لا أحد"};
    return texts;
}

void readListRows(const CustomersListModel& list) {
    const int rows = std::min(kListShownRows, list.rowCount());
    for (int i = 0; i < rows; ++i)
        for (int role : {CustomersListModel::NameRole, CustomersListModel::InitialRole, CustomersListModel::PhoneRole,
                         CustomersListModel::BalanceRole})
            benchmark::DoNotOptimize(list.data(list.index(i), role));
}

void BM_CustomersListOpen(benchmark::State& state) {
    bench::customerShop().db();
    for (auto _ : state) {
        CustomersListModel list;
        readListRows(list);
        state.counters["rows"] = list.rowCount();
    }
}
BENCHMARK(BM_CustomersListOpen)->Unit(benchmark::kMillisecond);

void BM_CustomersListSearch(benchmark::State& state) {
    bench::customerShop().db();
    CustomersListModel list;
    const QString text = listTexts().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        list.setQuery(text);
        readListRows(list);
        state.PauseTiming();
        list.setQuery(QString());
        state.ResumeTiming();
    }
    list.setQuery(text);
    state.counters["rows"] = list.rowCount();
}
BENCHMARK(BM_CustomersListSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Reading every customer, phone and address into the in-memory copy the
// searches use, on the worker as the application does at start-up (and after
// a bulk change or a restore), until the copy answers.
void BM_CustomerIndexRead(benchmark::State& state) {
    auto& dao = bench::customerShop().db().customersDao();
    double heapBytes = 0;
    for (auto _ : state) {
        dao.forgetMatchIndex();
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        dao.readMatchIndexInBackground();
        while (!dao.matchIndexReady()) QThread::msleep(1);
        heapBytes = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) - static_cast<double>(before);
    }
    // What the copy keeps on the heap once read (SQLite's page cache aside).
    state.counters["heap_megabytes"] = heapBytes / 1e6;
}
BENCHMARK(BM_CustomerIndexRead)->Unit(benchmark::kMillisecond);

const bool kListTargets = [] {
    using bench::Target;
    bench::addTarget(Target::atMost("customers list opened", "BM_CustomersListOpen", 10e6));
    for (int i = 0; i < listTexts().size(); ++i)
        bench::addTarget(Target::atMost("customers list search \"" + listTexts().at(i).toStdString() + "\"",
                                        "BM_CustomersListSearch/" + std::to_string(i), 10e6));
    bench::addTarget(Target::watch("customer copy read on the worker", "BM_CustomerIndexRead"));
    return true;
}();

}  // namespace
