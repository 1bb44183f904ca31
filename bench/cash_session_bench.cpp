// The cash-session screen at a shop's size: the running figures of a day's
// session among a million invoices (sales, refunds, repayments, the drawer)
// and the list of past sessions, through the calls the screen makes.
#include "bench_targets.h"
#include "core/database/app_database.h"
#include "core/sales/cash_session_service.h"
#include "core/sales/cash_sessions_dao.h"
#include "large_shop.h"

#include <benchmark/benchmark.h>
#include <QFile>

using namespace ledgra;

namespace {

struct SessionShop {
    QString path;
    std::unique_ptr<AppDatabase> db;
    std::optional<CashSession> open;  // the last day's session of the first cashier

    SessionShop() {
        // Opening adds the indexes: a copy, so the cached file stays as generated.
        path = bench::largeShopWorkingCopy(QStringLiteral("cash-session-work.db"));
        db = std::make_unique<AppDatabase>(path);
        const auto user = db->connection().queryInt(QStringLiteral("SELECT MIN(user_id) FROM cash_sessions"));
        open = db->cashSessionsDao().getOpenSessionForUser(user);
    }
    ~SessionShop() {
        db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    }
};

SessionShop& shop() {
    static SessionShop s;
    return s;
}

void BM_CashSessionFigures(benchmark::State& state) {
    auto& s = shop();
    if (!s.open) {
        state.SkipWithError("no open session in the shop");
        return;
    }
    const QDateTime dayEnd(bench::largeShopLastDay(), QTime(23, 59, 59));
    CashSessionService service(*s.db);
    for (auto _ : state) benchmark::DoNotOptimize(service.totals(*s.open, dayEnd));
}
BENCHMARK(BM_CashSessionFigures)->Unit(benchmark::kMillisecond);

// 0: one cashier's past sessions; 1: everyone's, as a manager sees them.
void BM_CashSessionHistory(benchmark::State& state) {
    auto& s = shop();
    const std::optional<std::int64_t> user = state.range(0) == 0 && s.open ? std::optional(s.open->userId) : std::nullopt;
    for (auto _ : state) benchmark::DoNotOptimize(s.db->cashSessionsDao().closedSessions(user, 30));
}
BENCHMARK(BM_CashSessionHistory)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

const bool kCashSessionTargets = [] {
    using bench::Target;
    bench::addTarget(Target::atMost("cash session figures, a day among a million invoices", "BM_CashSessionFigures",
                                    16e6));
    bench::addTarget(Target::atMost("past sessions of one cashier", "BM_CashSessionHistory/0", 16e6));
    bench::addTarget(Target::atMost("past sessions of every cashier", "BM_CashSessionHistory/1", 16e6));
    return true;
}();

}  // namespace
