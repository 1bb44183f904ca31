// Money through a whole day: a sale posted the way the pay button posts it,
// a repayment, a refund, and what the cash session and the customer's
// balance then say.
#include "core/business/starter_data_service.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
#include "core/expenses/expenses_dao.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/sale_posting.h"
#include "core/sales/cash_session_service.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/refund_service.h"
#include "core/sales/refunds_dao.h"
#include "core/settings/settings_dao.h"
#include "support/catalog_rows.h"
#include "support/no_printer.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

constexpr std::int64_t kAdmin = 1;  // the first administrator, with an open session (opening 0)

struct Day {
    TempDatabase t;
    CartNotifier cart;
    test::NoPrinter printer;
    std::int64_t customer = 0;

    Day() {
        StarterDataService(*t).ensureReady();
        t->settingsDao().setValues({{"tax_enabled", "false"}, {"auto_print_after_sale", "false"}});
        customer = t->customersDao().saveCustomerProfile("منى", {"01001234567"}, {});
    }
    PostedSale sell(std::int64_t price, const PaymentInput& payment) {
        const auto id = test::addProduct(*t, "صنف", price, 100);
        cart.addItem(CartItem::fromProduct(*t->productsDao().getById(id)));
        cart.setCustomer(customer, QString("منى"));
        const auto out = checkout(*t, cart, payment,
                                  {kAdmin, QString("مدير النظام"), BusinessType::retail, QDateTime::currentDateTime()},
                                  printer);
        EXPECT_EQ(out.kind, CheckoutOutcome::Kind::success) << out.message.toStdString();
        return out.sale.value_or(PostedSale{});
    }
    CashSession session() { return *t->cashSessionsDao().getOpenSessionForUser(kAdmin); }
    SessionTotals totals() { return CashSessionService(*t).totals(session(), QDateTime::currentDateTime()); }
    std::int64_t balance() { return t->customersDao().getById(customer)->balance; }
};

PaymentInput cash(const char* received) { return {"cash", received, {}, {}, {}, {}}; }
PaymentInput credit(const char* paidNow) { return {"credit", {}, {}, paidNow, {}, {}}; }

}  // namespace

// Each sale of 100.00 to a customer, in a session opened with 0.
TEST(SessionMoney, EverySaleAndRefundMovesTheFiguresOnce) {
    struct Figures {
        std::int64_t sales, refunds, expected, cashSales, payments, cashRefunds, expectedCash;
    };
    struct Case {
        const char* name;
        PaymentInput payment;
        std::int64_t repaidBeforeRefund;
        std::optional<RefundSettlement> refund;  // none: not refunded
        Figures figures;
        std::int64_t balanceAfter;
    };
    const std::vector<Case> cases{
        {"cash, kept", cash("150"), 0, std::nullopt, {10000, 0, 10000, 10000, 0, 0, 10000}, 0},
        {"cash, refunded in its own session",
         cash("150"),
         0,
         RefundSettlement{10000, 10000, 0},
         {10000, 10000, 0, 10000, 0, 10000, 0},
         0},
        {"card, refunded", {"card", {}, "REF-1", {}, {}, {}}, 0, RefundSettlement{10000, 0, 0},
         {10000, 10000, 0, 0, 0, 0, 0}, 0},
        {"split 60 cash + 40 card, refunded",
         {"split", {}, {}, {}, {{"cash", 6000}, {"card", 4000}}, {}},
         0,
         RefundSettlement{10000, 6000, 0},
         {10000, 10000, 0, 6000, 0, 6000, 0},
         0},
        {"credit with 30 paid, kept", credit("30"), 0, std::nullopt, {0, 0, 0, 3000, 0, 0, 3000}, 7000},
        // The customer gets back the 30 they paid; the 70 they owe is cancelled.
        {"credit with 30 paid, refunded",
         credit("30"),
         0,
         RefundSettlement{3000, 3000, 7000},
         {0, 3000, -3000, 3000, 0, 3000, 0},
         0},
        // A customer who paid off the debt since is given all of it back, and
        // is not left with a hidden negative balance.
        {"credit with 30 paid, debt paid off, refunded",
         credit("30"),
         7000,
         RefundSettlement{10000, 10000, 0},
         {0, 10000, -10000, 3000, 7000, 10000, 0},
         0},
        {"credit with 30 paid, 50 of the debt paid off, refunded",
         credit("30"),
         5000,
         RefundSettlement{8000, 8000, 2000},
         {0, 8000, -8000, 3000, 5000, 8000, 0},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Day day;
        const PostedSale sale = day.sell(10000, c.payment);
        if (c.repaidBeforeRefund > 0) day.t->customersDao().recordPayment(day.customer, c.repaidBeforeRefund, kAdmin);
        if (c.refund) {
            const RefundOutcome out = RefundService(*day.t).refundInvoice(sale.invoiceId, "", kAdmin);
            EXPECT_EQ(out.settlement, *c.refund);
            const auto rows = day.t->refundsDao().getByInvoice(sale.invoiceId);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].amount, c.refund->givenBack);
            EXPECT_EQ(rows[0].cashAmount, c.refund->cash);
        }
        const SessionTotals t = day.totals();
        EXPECT_EQ(t.sales, c.figures.sales);
        EXPECT_EQ(t.refunds, c.figures.refunds);
        EXPECT_EQ(t.expected, c.figures.expected);
        EXPECT_EQ(t.cashSales, c.figures.cashSales);
        EXPECT_EQ(t.customerPayments, c.figures.payments);
        EXPECT_EQ(t.cashRefunds, c.figures.cashRefunds);
        EXPECT_EQ(t.expectedCash, c.figures.expectedCash);
        EXPECT_EQ(day.balance(), c.balanceAfter);
    }
}

// A till's day: the closing balance counts card and wallet money, the drawer
// only its cash; the count is stored and its difference shown.
TEST(SessionMoney, TheDrawerCountsOnlyItsCashAndTheCloseKeepsTheDifference) {
    Day day;
    auto& db = *day.t;
    CashSessionService service(db);
    CashSessionService(db).close(day.session(), "0", "");
    service.open(kAdmin, "500");

    day.sell(63042, cash("700"));
    day.sell(5130, {"wallet", {}, {}, {}, {}, {}});
    day.sell(18810, {"split", {}, {}, {}, {{"cash", 10000}, {"card", 8810}}, {}});
    day.sell(4000, credit("20"));
    day.t->customersDao().recordPayment(day.customer, 1500, kAdmin);  // of the 20.00 owed
    db.expensesDao().insertExpense(ExpensesCompanion()
                                       .set(&Expense::category, QString("نظافة"))
                                       .set(&Expense::amount, std::int64_t{2500})
                                       .set(&Expense::userId, kAdmin));

    const SessionTotals t = day.totals();
    EXPECT_EQ(t.sales, 63042 + 5130 + 18810);
    EXPECT_EQ(t.expected, 50000 + 63042 + 5130 + 18810 - 2500);
    EXPECT_EQ(t.expectedCash, 50000 + 63042 + 10000 + 2000 + 1500 - 2500);
    EXPECT_EQ(t.byPaymentMethod, (QMap<QString, std::int64_t>{{"cash", 63042}, {"wallet", 5130}, {"split", 18810}}));

    const CashSession open = day.session();
    service.close(open, "1240", "");
    const CashSession closed = *db.cashSessionsDao().getById(open.id);
    EXPECT_EQ(closed.closingBalance, t.expected);
    EXPECT_EQ(closed.expectedCash, t.expectedCash);
    const auto count = CashSessionService::drawerCountOf(closed);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(count->difference(), 124000 - t.expectedCash);
    EXPECT_EQ(CashSessionService::differenceText(count->difference()), "عجز 0.42 ج.م");
    EXPECT_EQ(CashSessionService::differenceText(300), "زيادة 3.00 ج.م");
    EXPECT_EQ(CashSessionService::differenceText(0), "مطابق");

    // The history lists it, newest first; a second close of the same session is refused.
    const auto history = db.cashSessionsDao().closedSessions(kAdmin, 10);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].id, open.id);
    EXPECT_THROW(service.close(open, "1", ""), AppError);
    EXPECT_EQ(db.cashSessionsDao().getById(open.id)->actualCount, std::optional<std::int64_t>(124000));
}

// A sale refunded in a later session counts in the session that sold it, and
// its refund in the session that gave the money back.
TEST(SessionMoney, ARefundInALaterSessionLeavesTheSaleWhereItWas) {
    Day day;
    auto& db = *day.t;
    const PostedSale sale = day.sell(10000, cash("100"));
    const CashSession first = day.session();
    // The next session opens a second later, so the ranges do not meet.
    db.connection().execute("UPDATE invoices SET created_at = created_at - 10 WHERE id = ?", {sale.invoiceId});
    db.connection().execute("UPDATE cash_sessions SET opened_at = opened_at - 20 WHERE id = ?", {first.id});
    CashSessionService(db).close(db.cashSessionsDao().getById(first.id).value(), "100", "");
    const auto closedFirst = *db.cashSessionsDao().getById(first.id);
    EXPECT_EQ(closedFirst.totalSales, std::optional<std::int64_t>(10000));
    EXPECT_EQ(CashSessionService::drawerCountOf(closedFirst)->difference(), 0);

    CashSessionService(db).open(kAdmin, "0");
    RefundService(db).refundInvoice(sale.invoiceId, "", kAdmin);
    const SessionTotals t = day.totals();
    EXPECT_EQ(t.sales, 0);
    EXPECT_EQ(t.refunds, 10000);
    EXPECT_EQ(t.expectedCash, -10000);
    // Read again, the first session's sale is still among its sales.
    EXPECT_EQ(CashSessionService(db).totals(closedFirst, *closedFirst.closedAt).sales, 10000);
}
