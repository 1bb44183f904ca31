/*
 * Tests the expense store against a throwaway database whose app clock is controlled by the test.
 * ClockAt routes the clock to a local QDateTime, so a test moves time forward by assigning to it.
 * The first test checks the list order, the stored fields and each refusal. The second opens a
 * cash session and uses CashSessionService totals to check that only the session owner's expenses
 * lower the cash expected in the drawer.
 */
#include "core/errors/app_error.h"
#include "core/expenses/expenses_dao.h"
#include "core/platform/app_environment.h"
#include "core/sales/cash_session_service.h"
#include "core/sales/cash_sessions_dao.h"
#include "support/staff.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {
const QDateTime kStart = QDateTime(QDate(2026, 12, 15), QTime(9, 0));

// Points the app clock at *now for as long as it lives and clears every override when destroyed.
// The QDateTime is declared before it in each test, so the QDateTime outlives it.
struct ClockAt {
    explicit ClockAt(QDateTime* now) {
        AppEnvironment::overrideClock([now] { return *now; });
    }
    ~ClockAt() { AppEnvironment::resetOverrides(); }
};
}  // namespace

TEST(ExpensesDao, ListsNewestFirstAndRefusesWhatCannotBeStored) {
    TempDatabase t;
    QDateTime now = kStart;
    ClockAt clock(&now);
    test::addStaff(*t, "manager", 3);
    auto& dao = t->expensesDao();
    dao.recordExpense("كهرباء", 1250, "", 3);
    // The second expense is recorded a minute later, so the clock decides the newest-first order
    // of all(): rows[0] is this expense and rows[1] the earlier one.
    now = now.addSecs(60);
    dao.recordExpense("إيجار", 500000, "شهر ديسمبر", 3);

    const auto rows = dao.all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].category, "إيجار");
    EXPECT_EQ(rows[1].amount, 1250);
    EXPECT_EQ(rows[1].description, std::optional<QString>(""));  // an empty description stays empty text
    EXPECT_EQ(rows[1].userId, 3);

    struct Case {
        QString category;
        std::int64_t cents;
        QString reason;
    };
    const std::vector<Case> refused{
        {"", 100, "الفئة مطلوبة"},
        {QString(101, u'ف'), 100, "الفئة أطول من 100 حرفاً"},
        {"نقل", 0, "أدخل مبلغًا أكبر من صفر"},
        {"نقل", -5, "أدخل مبلغًا أكبر من صفر"},
    };
    for (const auto& c : refused) {
        try {
            dao.recordExpense(c.category, c.cents, "", 3);
            // Reached only if recordExpense returned normally, which would mean an invalid expense
            // was stored.
            ADD_FAILURE() << c.reason.toStdString() << ": stored";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.userMessage(), c.reason);
        }
    }
    // A cashier records no expense, whatever the screen allowed.
    const auto cashier = test::addStaff(*t, "cashier");
    EXPECT_THROW(dao.recordExpense("نقل", 100, "", cashier), AppError);
    // Still two rows, so none of the refused calls left a record behind.
    EXPECT_EQ(dao.all().size(), 2u);
}

// An expense paid out during the open session lowers the cash expected in the drawer.
TEST(ExpensesDao, AnExpenseInTheOpenSessionLowersTheExpectedCash) {
    TempDatabase t;
    QDateTime now = kStart;
    ClockAt clock(&now);
    test::addStaff(*t, "manager", 7);
    test::addStaff(*t, "manager", 8);
    t->cashSessionsDao().insertSession(CashSessionsCompanion()
                                           .set(&CashSession::userId, std::int64_t{7})
                                           .set(&CashSession::openingBalance, std::int64_t{10000})
                                           .set(&CashSession::openedAt, kStart));
    const auto session = *t->cashSessionsDao().getOpenSession();
    CashSessionService service(*t);
    // Totals are read at the same instant, an hour after opening, both before and after. The only
    // change between the two readings is the expenses recorded ten minutes in.
    const auto before = service.totals(session, kStart.addSecs(3600));

    now = kStart.addSecs(600);
    t->expensesDao().recordExpense("صيانة", 4550, "", session.userId);
    // User 8 was added as a manager, so this call succeeds. The expense must be left out of the
    // session totals rather than refused.
    t->expensesDao().recordExpense("صيانة", 1000, "", session.userId + 1);  // another user's drawer
    const auto after = service.totals(session, kStart.addSecs(3600));
    EXPECT_EQ(after.expenses, 4550);
    EXPECT_EQ(after.expected, before.expected - 4550);
}
