/*
 * Checks CashSessionService over a temporary database: open stores an amount typed as text in
 * hundredths, totals sums one user's paid sales, refunds and expenses inside a session's time
 * window, and close writes those figures and ends the session. Invoices, refunds and expenses go
 * in as raw rows, so only the service's own queries decide what counts. The first test overrides
 * the clock so the session's times are fixed, and resets it at the end.
 */
#include "core/business/starter_data_service.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"
#include "core/sales/cash_session_service.h"
#include "core/sales/cash_sessions_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// Opening time of the first test's session; that test's clock is set one hour later.
const QDateTime kOpen = QDateTime(QDate(2026, 12, 15), QTime(9, 0));

// Inserts a fully paid invoice; the number is built from the total, so numbers within a test are
// distinct only while the totals differ.
void invoice(AppDatabase& db, std::int64_t user, std::int64_t total, const QString& method, const QString& status,
             const QDateTime& at) {
    db::insertRow(db.connection(), InvoicesCompanion()
                                       .set(&Invoice::invoiceNumber, QString("N-%1").arg(total))
                                       .set(&Invoice::userId, user)
                                       .set(&Invoice::subtotal, total)
                                       .set(&Invoice::total, total)
                                       .set(&Invoice::paidAmount, total)
                                       .set(&Invoice::paymentMethod, method)
                                       .set(&Invoice::status, status)
                                       .set(&Invoice::createdAt, at));
}

}  // namespace

// Opening 500, cash 120 and card 80, a refund of 20 and an expense of 30: expected 650.
TEST(CashSession, FiguresCountOnlyThisUsersPaidSalesInTheSession) {
    TempDatabase t;
    auto& db = *t;
    // close stamps this overridden time as closedAt; opened_at is then set back to kOpen so the
    // invoices at kOpen plus ten minutes fall inside and the one a minute before falls outside.
    AppEnvironment::overrideClock([] { return kOpen.addSecs(3600); });
    CashSessionService service(db);
    const auto id = service.open(7, "500");
    db.connection().execute("UPDATE cash_sessions SET opened_at = ? WHERE id = ?",
                            {static_cast<std::int64_t>(kOpen.toSecsSinceEpoch()), id});
    const auto session = *db.cashSessionsDao().getById(id);
    // "500" is stored as 50000, the amount times 100.
    EXPECT_EQ(session.openingBalance, 50000);

    const QDateTime during = kOpen.addSecs(600);
    invoice(db, 7, 12000, "cash", "paid", during);
    invoice(db, 7, 8000, "card", "paid", during);
    invoice(db, 7, 9900, "credit", "credit", during);          // credit sales are left out
    invoice(db, 7, 5000, "pending", "pending", during);        // held ones too
    invoice(db, 8, 4000, "cash", "paid", during);              // another user's sale
    invoice(db, 7, 3000, "cash", "paid", kOpen.addSecs(-60));  // before the session
    // A 2000 refund by user 7 within the session, tied to the first inserted invoice.
    db::insertRow(db.connection(), RefundsCompanion()
                                       .set(&Refund::invoiceId, std::int64_t{1})
                                       .set(&Refund::userId, std::int64_t{7})
                                       .set(&Refund::amount, std::int64_t{2000})
                                       .set(&Refund::itemsJson, QString("[]"))
                                       .set(&Refund::createdAt, during));
    db::insertRow(db.connection(), ExpensesCompanion()
                                       .set(&Expense::category, QString("كهرباء"))
                                       .set(&Expense::amount, std::int64_t{3000})
                                       .set(&Expense::userId, std::int64_t{7})
                                       .set(&Expense::createdAt, during));

    // Expected is 50000 + 12000 + 8000 − 2000 − 3000 = 65000: the opening amount plus both paid
    // sales, less the refund and the expense.
    const SessionTotals totals = service.totals(session, kOpen.addSecs(3600));
    EXPECT_EQ(totals.sales, 20000);
    EXPECT_EQ(totals.invoiceCount, 2);
    EXPECT_EQ(totals.refunds, 2000);
    EXPECT_EQ(totals.expenses, 3000);
    EXPECT_EQ(totals.expected, 65000);
    EXPECT_EQ(totals.byPaymentMethod, (QMap<QString, std::int64_t>{{"cash", 12000}, {"card", 8000}}));

    // An empty count and blank notes: the count is stored as 0 and the notes as absent, while
    // closingBalance and totalSales take the figures above.
    service.close(session, "", "  ");
    const auto closed = *db.cashSessionsDao().getById(id);
    ASSERT_TRUE(closed.closedAt.has_value());
    EXPECT_EQ(closed.closedAt->toSecsSinceEpoch(), kOpen.addSecs(3600).toSecsSinceEpoch());
    EXPECT_EQ(closed.closingBalance, std::optional<std::int64_t>(65000));
    EXPECT_EQ(closed.actualCount, std::optional<std::int64_t>(0));  // an empty count stores 0
    EXPECT_EQ(closed.totalSales, std::optional<std::int64_t>(20000));
    EXPECT_FALSE(closed.notes.has_value());
    EXPECT_FALSE(db.cashSessionsDao().getOpenSessionForUser(7).has_value());
    AppEnvironment::resetOverrides();
}

// Both sessions stay open; moving the first one 100 seconds earlier makes the second strictly
// newer, and that is the one returned.
TEST(CashSession, TheNewestOpenSessionOfAUserCounts) {
    TempDatabase t;
    auto& db = *t;
    CashSessionService service(db);
    const auto first = service.open(3, "10");
    const auto second = service.open(3, "abc");  // unreadable: 0
    db.connection().execute("UPDATE cash_sessions SET opened_at = opened_at - 100 WHERE id = ?", {first});
    EXPECT_EQ(db.cashSessionsDao().getOpenSessionForUser(3)->id, second);
    EXPECT_EQ(db.cashSessionsDao().getOpenSessionForUser(3)->openingBalance, 0);
    EXPECT_FALSE(db.cashSessionsDao().getOpenSessionForUser(4).has_value());
}

TEST(CashSession, ACashCountIsNeverNegative) {
    TempDatabase t;
    auto& db = *t;
    CashSessionService service(db);
    try {
        // The refusal comes before any write, so no session exists afterwards.
        service.open(3, "-500");
        FAIL() << "a negative opening amount was accepted";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.userMessage(), "لا يمكن أن يكون المبلغ سالبًا");
    }
    EXPECT_FALSE(db.cashSessionsDao().getOpenSessionForUser(3).has_value()) << "nothing written";

    service.open(3, "100");
    const CashSession session = *db.cashSessionsDao().getOpenSessionForUser(3);
    // A negative count on close is refused and the session stays open; "0" then closes it.
    EXPECT_THROW(service.close(session, "-1", "درج"), ValidationError);
    EXPECT_TRUE(db.cashSessionsDao().getOpenSessionForUser(3).has_value()) << "still open";
    service.close(session, "0", "");
    EXPECT_FALSE(db.cashSessionsDao().getOpenSessionForUser(3).has_value());
}
