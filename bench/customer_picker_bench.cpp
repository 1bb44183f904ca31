// The customer dialog's search while a phone number is typed, on the large
// shop's 20,000 customers (its catalog and history cut down: they play no part
// in a customer search and would only make the cached file slow to build).
#include "bench_targets.h"
#include "core/customers/customers_dao.h"
#include "core/database/app_database.h"
#include "large_shop.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>

using namespace ledgra;

namespace {

AppDatabase& customersShop() {
    static std::unique_ptr<AppDatabase> db = [] {
        bench::LargeShopShape shape;
        shape.products = 1'000;
        shape.invoices = 1'000;
        const QString configured = qEnvironmentVariable("TALLYRA_BENCH_DATA");
        const QString folder = configured.isEmpty()
                                   ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-data"))
                                   : configured;
        return std::make_unique<AppDatabase>(bench::ensureLargeShop(folder, shape));
    }();
    return *db;
}

// What a cashier types, one keystroke after another: the first digit matches
// every customer, the full number one.
const QStringList& typedTexts() {
    static const QStringList texts{"0", "01", "0110", "011000", "01100003", "011000037"};
    return texts;
}

// Every match with its phones and addresses.
void BM_PickerBundleSearch(benchmark::State& state) {
    auto& dao = customersShop().customersDao();
    const QString text = typedTexts().at(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) found = dao.searchContactBundles(text).size();
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_PickerBundleSearch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The matches as the list's rows; a row's contacts are read when it is shown.
void BM_PickerRowSearch(benchmark::State& state) {
    auto& dao = customersShop().customersDao();
    const QString text = typedTexts().at(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) found = dao.search(text).size();
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_PickerRowSearch)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One shown row's contacts.
void BM_PickerRowContacts(benchmark::State& state) {
    auto& dao = customersShop().customersDao();
    for (auto _ : state) benchmark::DoNotOptimize(dao.getContactBundle(10'000));
}
BENCHMARK(BM_PickerRowContacts)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The dialog lists rows and reads contacts per shown row: each keystroke's
// search stays within three frames even when the first digit matches every
// customer. The whole-bundle search is watched to show why it is not used.
const bool kPickerTargets = [] {
    using bench::Target;
    for (int i = 0; i < typedTexts().size(); ++i) {
        const std::string typed = typedTexts().at(i).toStdString();
        bench::addTarget(Target::atMost("customer dialog search \"" + typed + "\"",
                                        "BM_PickerRowSearch/" + std::to_string(i), 50e6));
        bench::addTarget(Target::watch("customer dialog search with every contact \"" + typed + "\"",
                                       "BM_PickerBundleSearch/" + std::to_string(i)));
    }
    bench::addTarget(Target::atMost("contacts of one shown row", "BM_PickerRowContacts", 1e6));
    return true;
}();

}  // namespace
