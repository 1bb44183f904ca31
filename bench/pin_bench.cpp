// Sign-in cost: a PIN is checked against every active user's salted hash.
// Target: under 0.3 s with ten active users on this machine.
#include "core/auth/auth_service.h"
#include "core/auth/pin_hasher.h"
#include "core/auth/users_dao.h"
#include "core/database/app_database.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

using namespace ledgra;

namespace {

void BM_HashOnePin(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PinHasher::hash("7403"));
}
BENCHMARK(BM_HashOnePin)->Unit(benchmark::kMillisecond);

void BM_SignInWithActiveUsers(benchmark::State& state) {
    QTemporaryDir dir;
    AppDatabase db(dir.filePath("bench.db"));
    for (int i = 0; i < state.range(0); ++i)
        db.usersDao().insertUser(UsersCompanion()
                                     .set(&User::name, QStringLiteral("user %1").arg(i))
                                     .set(&User::pinCode, PinHasher::hash(QStringLiteral("%1").arg(1000 + i)))
                                     .set(&User::role, QStringLiteral("cashier")));
    AuthService auth(db);
    for (auto _ : state) benchmark::DoNotOptimize(auth.checkPin("1005"));
}
BENCHMARK(BM_SignInWithActiveUsers)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
