// The sales screen's customer dialog while a phone number is typed, on the
// large shop's 20,000 customers, through the dialog's own view model: the
// search a keystroke starts and the rows the dialog then shows.
#include "bench_targets.h"
#include "customer_shop.h"
#include "core/customers/customers_dao.h"
#include "pos/customer_picker_view_model.h"

#include <benchmark/benchmark.h>

using namespace ledgra;

namespace {

// Rows the dialog's list shows at once.
constexpr int kShownRows = 8;

// What a cashier types, one keystroke after another: the first digit matches
// nearly every customer, the full number one.
const QStringList& typedTexts() {
    static const QStringList texts{"0", "01", "0110", "011000", "01100003", "011000037"};
    return texts;
}

void readShownRows(const CustomerPickerResultsModel& results) {
    const int rows = std::min(kShownRows, results.rowCount());
    for (int i = 0; i < rows; ++i)
        for (int role : {CustomerPickerResultsModel::NameRole, CustomerPickerResultsModel::ContactRole,
                         CustomerPickerResultsModel::AddressCountRole})
            benchmark::DoNotOptimize(results.data(results.index(i), role));
}

// One keystroke: the search it starts (Enter, or the pause after the last key)
// and the rows shown.
void BM_PickerKeystroke(benchmark::State& state) {
    bench::customerShop().db();
    CustomerPickerViewModel picker;
    const QString text = typedTexts().at(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        picker.setSearchText(QString());  // only waits: the next text searches
        picker.setSearchText(text);
        picker.searchNow();
        readShownRows(*picker.results());
    }
    state.counters["matches"] = picker.results()->rowCount();
}
BENCHMARK(BM_PickerKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One shown row's phones and addresses.
void BM_PickerRowContacts(benchmark::State& state) {
    auto& dao = bench::customerShop().db().customersDao();
    for (auto _ : state) benchmark::DoNotOptimize(dao.getContactBundle(10'000));
}
BENCHMARK(BM_PickerRowContacts)->Unit(benchmark::kMicrosecond);

// Each keystroke answers within the frame after the pause that starts it.
const bool kPickerTargets = [] {
    using bench::Target;
    for (int i = 0; i < typedTexts().size(); ++i)
        bench::addTarget(Target::atMost("customer dialog key \"" + typedTexts().at(i).toStdString() + "\"",
                                        "BM_PickerKeystroke/" + std::to_string(i), 10e6));
    bench::addTarget(Target::atMost("contacts of one shown row", "BM_PickerRowContacts", 1e6));
    return true;
}();

}  // namespace
