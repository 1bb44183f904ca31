// Customer lookups at 20,000 customers: the list's search while typing and the
// phone lookup the sales screen makes.
#include "bench_targets.h"
#include "core/customers/customers_dao.h"
#include "core/database/app_database.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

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
