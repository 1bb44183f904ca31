#include "cash_sessions/cash_session_view_model.h"
#include "core/business/starter_data_service.h"
#include "core/database/database_provider.h"
#include "core/sales/cash_sessions_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;

// A failed opening keeps its message after the screen reloads.
TEST(CashSessionViewModel, AFailedOpeningSaysWhy) {
    test::TempDatabase t;
    StarterDataService(*t).ensureReady();
    DatabaseProvider::install(t.db.get());
    AuthNotifier auth(*t);
    ASSERT_TRUE(auth.signIn("7403"));
    CashSessionViewModel vm;
    vm.setAuth(&auth);
    ASSERT_TRUE(vm.hasOpenSession());
    EXPECT_EQ(vm.stats().size(), 6);

    vm.closeSession("12,5", "درج ناقص");
    EXPECT_FALSE(vm.hasOpenSession());
    EXPECT_EQ(vm.errorText(), "");
    const auto closed = t->cashSessionsDao().history().front();
    EXPECT_EQ(closed.actualCount, std::optional<std::int64_t>(1250));
    EXPECT_EQ(closed.notes, std::optional<QString>("درج ناقص"));

    t->connection().exec("CREATE TRIGGER refuse BEFORE INSERT ON cash_sessions BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    vm.openSession("100");
    EXPECT_FALSE(vm.hasOpenSession());
    EXPECT_TRUE(vm.errorText().startsWith("تعذر فتح الوردية: ")) << vm.errorText().toStdString();
    EXPECT_FALSE(vm.saving());
    DatabaseProvider::install(nullptr);
}
