/*
 * Tests holding a cart as a pending invoice and later resuming, amending, paying or discarding it.
 * The tests also cover the table states, kitchen tickets and wording that go with a hold. holdCart
 * and checkout take the cart and a SaleContext and return outcomes instead of throwing.
 * HeldInvoices reloads a pending invoice into the cart, opens a table's order, or discards an
 * order. The fake printers record what they were asked to print and answer with ready futures, so
 * every outcome is final as soon as the call returns. Together the tests check that a hold writes
 * everything or nothing, and that the kitchen gets only the change since the last hold.
 */
#include "core/pos/hold_invoice.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/held_invoices.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// Records the kitchen tickets a hold asked for and answers with `result`.
struct RecordingKitchen : KitchenPrinter {
    // One recorded call: the ticket header and the lines sent with it.
    struct Ticket {
        KitchenTicketData header;
        std::vector<SalePrintItem> items;
    };
    std::vector<Ticket> tickets;
    // Defaults to an empty outcome, and a test that needs a printer failure sets it.
    PrintOutcome result;
    QFuture<PrintOutcome> printKitchenTicketsForItems(AppDatabase&, const KitchenTicketData& header,
                                                      const std::vector<SalePrintItem>& items) override {
        tickets.push_back({header, items});
        // A ready future lets holdCart see the print result at once, with no event loop.
        return QtFuture::makeReadyFuture(result);
    }
};

struct RecordingSalePrinter : SalePrinter {
    std::vector<SalePrintJob> jobs;
    // Records each job so a test can check the kitchen data that came with a payment.
    QFuture<PrintOutcome> printSaleDocuments(AppDatabase&, const SalePrintJob& job) override {
        jobs.push_back(job);
        return QtFuture::makeReadyFuture(PrintOutcome{});
    }
};

class HoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();  // administrator 1 with an open session
        // Turning tax off keeps totals plain sums of price × qty, for example 2×5000 + 1500 =
        // 11500.
        t->settingsDao().setValues({{"tax_enabled", "false"}});
        burger = product("برجر", 5000);
        cola = product("كولا", 1500);
        tea = product("شاي", 1000);
        table1 = table("طاولة 1");
        table2 = table("طاولة 2");
    }
    std::int64_t product(const QString& name, std::int64_t price) {
        return t->productsDao().insertProduct(
            ProductsCompanion().set(&Product::nameAr, name).set(&Product::unitPrice, price).set(&Product::trackStock, false));
    }
    std::int64_t table(const QString& name) {
        return t->ordersDao().insertTable(DiningTablesCompanion().set(&DiningTable::name, name));
    }
    DiningTable tableRow(std::int64_t id) {
        for (const auto& row : t->ordersDao().allTables())
            if (row.id == id) return row;
        // Returns an empty row after the failure, so the following status check fails too instead
        // of crashing.
        ADD_FAILURE() << "no table " << id;
        return {};
    }
    QString status(std::int64_t tableId) { return tableRow(tableId).status; }
    void add(std::int64_t productId, std::int64_t qty = 1) {
        cart.addItem(CartItem::fromProduct(*t->productsDao().getById(productId)));
        // The new line is always last, so its index is size − 1.
        cart.updateQty(static_cast<int>(cart.state().items.size()) - 1, qty);
    }
    int lineOf(std::int64_t productId) {
        const auto& items = cart.state().items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].productId == productId) return static_cast<int>(i);
        return -1;
    }
    // The default user 1 is the starter administrator, who has an open session.
    SaleContext context(BusinessType type = BusinessType::restaurant, std::optional<std::int64_t> user = 1) {
        return SaleContext{user, QString("مدير النظام"), type, QDateTime::currentDateTime()};
    }
    HoldOutcome hold(BusinessType type = BusinessType::restaurant) { return holdCart(*t, cart, context(type), kitchen); }
    // Holds the cart; the new invoice's id, or -1 (and a failure) when refused.
    std::int64_t heldId() {
        const auto out = hold();
        EXPECT_NE(out.kind, HoldOutcome::Kind::error) << out.message.toStdString();
        // When a hold fails, the EXPECT reports its message and -1 is returned so later steps
        // still run.
        return out.held ? out.held->invoiceId : -1;
    }
    CheckoutOutcome pay() {
        return checkout(*t, cart, PaymentInput{"cash", "1000", {}, {}, {}, {}}, context(), salePrinter);
    }
    std::int64_t count(const char* sql) { return t->connection().queryInt(sql); }
    QString setting(const QString& key) { return t->settingsDao().getValue(key).value_or("<none>"); }

    TempDatabase t;
    CartNotifier cart;
    RecordingKitchen kitchen;
    RecordingSalePrinter salePrinter;
    std::int64_t burger = 0, cola = 0, tea = 0, table1 = 0, table2 = 0;
};

}  // namespace

TEST(HoldWording, FollowsTheTableAndTheKindOfShop) {
    struct Case {
        bool hasTable;
        BusinessType type;
        const char* notes;
        const char* button;
        const char* prefix;
    };
    const std::vector<Case> cases{
        {true, BusinessType::restaurant, "طلب محفوظ", "حفظ الطلب", "تم حفظ طلب "},
        {true, BusinessType::retail, "طلب محفوظ", "حفظ الطلب", "تم حفظ طلب "},
        {false, BusinessType::retail, "حساب مفتوح", "حساب مفتوح", "تم حفظ الحساب المفتوح"},
        {false, BusinessType::grocery, "حساب مفتوح", "حساب مفتوح", "تم حفظ الحساب المفتوح"},
        {false, BusinessType::fashion, "حساب مفتوح", "حساب مفتوح", "تم حفظ الحساب المفتوح"},
        {false, BusinessType::restaurant, "فاتورة معلقة", "تعليق", "تم تعليق الفاتورة"},
        {false, BusinessType::pharmacy, "فاتورة معلقة", "تعليق", "تم تعليق الفاتورة"},
        {false, BusinessType::gym, "فاتورة معلقة", "تعليق", "تم تعليق الفاتورة"},
    };
    for (const auto& c : cases) {
        // A table always wins: with a table, retail uses the same wording as a restaurant. Without
        // one, retail, grocery and fashion share one wording, and restaurant, pharmacy and gym
        // share another.
        const auto w = holdWordingOf(holdKindOf(c.hasTable, c.type));
        SCOPED_TRACE(std::string(businessTypeName(c.type).toStdString()) + (c.hasTable ? " with table" : ""));
        EXPECT_EQ(w.notes, c.notes);
        EXPECT_EQ(w.buttonLabel, c.button);
        EXPECT_EQ(w.messagePrefix, c.prefix);
    }
}

TEST_F(HoldTest, HoldResumeAddAndHoldAgainSendsTheKitchenOnlyTheChanges) {
    cart.setTable(table1, QString("طاولة 1"));
    add(burger, 2);
    add(cola, 1);
    auto out = hold();
    ASSERT_EQ(out.kind, HoldOutcome::Kind::success) << out.message.toStdString();
    // The first invoice number is taken at hold time and shown after the table name.
    EXPECT_EQ(out.message, "تم حفظ طلب طاولة 1: TLR-000001");
    // A successful hold empties the cart.
    EXPECT_TRUE(cart.state().isEmpty());
    const auto id = out.held->invoiceId;
    auto invoice = *t->invoicesDao().getById(id);
    // A held order is a pending invoice with nothing paid and a pending payment method.
    EXPECT_EQ(invoice.status, "pending");
    EXPECT_EQ(invoice.paymentMethod, "pending");
    EXPECT_EQ(invoice.paidAmount, 0);
    EXPECT_EQ(invoice.total, 11500);
    EXPECT_EQ(invoice.notes, std::optional<QString>("طلب محفوظ"));
    EXPECT_EQ(invoice.tableId, std::optional<std::int64_t>(table1));
    EXPECT_EQ(status(table1), "occupied");
    ASSERT_EQ(kitchen.tickets.size(), 1u);
    EXPECT_EQ(kitchen.tickets[0].header.title, "طلب مطبخ");
    EXPECT_EQ(kitchen.tickets[0].header.tableName, std::optional<QString>("طاولة 1"));
    EXPECT_EQ(kitchen.tickets[0].header.invoiceNumber, "TLR-000001");
    // The first ticket lists every line as "add".
    EXPECT_EQ(kitchen.tickets[0].items,
              (std::vector<SalePrintItem>{{burger, "برجر", 2, "add"}, {cola, "كولا", 1, "add"}}));

    // Resumed from the table: one more burger, the cola cancelled, a tea added.
    HeldInvoices(*t).openTable(cart, tableRow(table1));
    ASSERT_EQ(cart.state().pendingInvoiceId, std::optional<std::int64_t>(id));
    ASSERT_EQ(cart.state().items.size(), 2u);
    // Burger 2→3, cola removed and a tea added. The ticket should list +1 burger, +1 tea and the
    // cola as "void", and the total becomes 3×5000 + 1000 = 16000.
    cart.updateQty(lineOf(burger), 3);
    cart.removeItem(lineOf(cola));
    add(tea);
    out = hold();
    ASSERT_EQ(out.kind, HoldOutcome::Kind::success) << out.message.toStdString();
    // A resumed order is held again into the same invoice, not a new one.
    EXPECT_EQ(out.held->invoiceId, id);
    EXPECT_EQ(out.message, "تم حفظ طلب طاولة 1: TLR-000001");
    // last_invoice_number is still 1, so holding again did not take a second number.
    EXPECT_EQ(setting("last_invoice_number"), "1");  // the number was taken once
    ASSERT_EQ(kitchen.tickets.size(), 2u);
    EXPECT_EQ(kitchen.tickets[1].header.title, "تعديل طلب");
    EXPECT_EQ(kitchen.tickets[1].items, (std::vector<SalePrintItem>{
                                            {burger, "برجر", 1, "add"}, {tea, "شاي", 1, "add"}, {cola, "كولا", 1, "void"}}));
    // The stored lines are replaced by the current cart (burger and tea), and the cancelled cola
    // is not kept alongside them.
    EXPECT_EQ(t->invoicesDao().getItems(id).size(), 2u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM invoices"), 1);
    EXPECT_EQ(t->invoicesDao().getById(id)->total, 16000);
}

TEST_F(HoldTest, PayingAResumedOrderCompletesTheSameInvoiceAndSendsTheKitchenWhatWasAdded) {
    cart.setTable(table1, QString("طاولة 1"));
    add(burger);
    const auto held = hold();
    ASSERT_EQ(held.kind, HoldOutcome::Kind::success) << held.message.toStdString();
    const auto id = held.held->invoiceId;
    // Moves the creation time back, to prove that paying keeps the held invoice's original
    // timestamp.
    t->connection().exec("UPDATE invoices SET created_at = 1700000000");  // held long ago

    EXPECT_EQ(HeldInvoices(*t).resume(cart, id), "تم تحميل الفاتورة TLR-000001");
    EXPECT_EQ(cart.state().tableName, std::optional<QString>("طاولة 1"));
    add(cola, 2);  // added and paid without holding again
    const auto paid = pay();
    ASSERT_EQ(paid.kind, CheckoutOutcome::Kind::success) << paid.message.toStdString();
    // Payment completes the held invoice in place, under the same id and number.
    EXPECT_EQ(paid.sale->invoiceId, id);
    EXPECT_EQ(paid.sale->invoiceNumber, "TLR-000001");
    const auto invoice = *t->invoicesDao().getById(id);
    EXPECT_EQ(invoice.status, "paid");
    EXPECT_EQ(invoice.createdAt.toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM invoices"), 1);
    EXPECT_EQ(setting("last_invoice_number"), "1");
    // Paying the table's only order frees the table.
    EXPECT_EQ(status(table1), "available");
    ASSERT_EQ(salePrinter.jobs.size(), 1u);
    const auto& job = salePrinter.jobs[0];
    ASSERT_TRUE(job.kitchenHeldItems.has_value());
    // The job carries the lines already sent when held, so the delta is only the two colas added
    // after resuming.
    EXPECT_EQ(buildKitchenDeltaPrintItems(job.kitchenLines, *job.kitchenHeldItems),
              (std::vector<SalePrintItem>{{cola, "كولا", 2, "add"}}));
}

TEST_F(HoldTest, TableStatesThroughOpenHoldMoveAndPay) {
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* table1;
        const char* table2;
    };
    // Captured by reference, so the step that holds can record the id for the check after the
    // loop.
    std::int64_t id = 0;
    // Steps run in order and each builds on the previous one, so the table states are cumulative.
    const std::vector<Step> steps{
        {"opening a free table changes nothing", [&] { HeldInvoices(*t).openTable(cart, tableRow(table1)); },
         "available", "available"},
        {"holding occupies it",
         [&] {
             add(burger);
             id = heldId();
         },
         "occupied", "available"},
        {"resuming changes nothing", [&] { HeldInvoices(*t).openTable(cart, tableRow(table1)); }, "occupied",
         "available"},
        {"moving and holding frees the first table",
         [&] {
             // Moving the held order to table 2 and holding again frees table 1, because no other
             // order is there.
             cart.setTable(table2, QString("طاولة 2"));
             ASSERT_EQ(hold().kind, HoldOutcome::Kind::success);
         },
         "available", "occupied"},
        {"moving back and paying frees both",
         [&] {
             // Reopens the order from table 2 and moves it back to table 1 before paying, so both
             // tables end up free.
             HeldInvoices(*t).openTable(cart, tableRow(table2));
             cart.setTable(table1, QString("طاولة 1"));
             ASSERT_EQ(pay().kind, CheckoutOutcome::Kind::success);
         },
         "available", "available"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(status(table1), step.table1);
        EXPECT_EQ(status(table2), step.table2);
    }
    // The paid invoice keeps the table it was last on.
    EXPECT_EQ(t->invoicesDao().getById(id)->tableId, std::optional<std::int64_t>(table1));
}

TEST_F(HoldTest, MovingAwayKeepsATableOccupiedWhileAnotherHeldOrderSitsThere) {
    cart.setTable(table1, QString("طاولة 1"));
    add(burger);
    const auto first = heldId();
    // The hold emptied the cart, so the table must be set again for a second order on table 1.
    cart.setTable(table1, QString("طاولة 1"));
    add(tea);
    ASSERT_EQ(hold().kind, HoldOutcome::Kind::success);  // a second order on the same table
    // Resumes the first order, moves it to table 2 and holds it, while the second order stays on
    // table 1.
    HeldInvoices(*t).resume(cart, first);
    cart.setTable(table2, QString("طاولة 2"));
    ASSERT_EQ(hold().kind, HoldOutcome::Kind::success);
    EXPECT_EQ(status(table1), "occupied");
    EXPECT_EQ(status(table2), "occupied");
}

TEST_F(HoldTest, DiscardingAHeldOrderFreesItsTable) {
    cart.setTable(table1, QString("طاولة 1"));
    add(burger, 2);
    const auto id = heldId();
    // User 1 is the administrator, who may discard without an approval.
    HeldInvoices(*t).discard(id, 1);
    EXPECT_EQ(status(table1), "available");
    EXPECT_TRUE(t->invoicesDao().getById(id)->isDeleted);
    // Discarding marks the invoice and its lines deleted, and does not remove the rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM invoice_items WHERE is_deleted = 0"), 0);
    EXPECT_TRUE(t->invoicesDao().pendingInvoices().empty());
    EXPECT_FALSE(t->invoicesDao().getPendingByTable(table1).has_value());
    // A discarded order can be neither discarded again nor resumed, and a failed resume leaves the
    // cart empty.
    EXPECT_THROW(HeldInvoices(*t).discard(id, 1), AppError);
    EXPECT_THROW(HeldInvoices(*t).resume(cart, id), AppError);
    EXPECT_TRUE(cart.state().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM audit_log WHERE action = 'held_invoice_deleted' AND user_id = 1"), 1);
}

// A cashier deletes a held order only with a manager's PIN; the log names both.
TEST_F(HoldTest, ACashierNeedsAManagersApprovalToDiscard) {
    // The pin code is stored raw rather than through PinHasher, and it is never typed in this
    // test.
    const auto cashier = t->usersDao().insertUser(UsersCompanion()
                                                      .set(&User::name, QString("سمر"))
                                                      .set(&User::pinCode, QString("not-a-pin"))
                                                      .set(&User::role, QString("cashier")));
    add(burger);
    const auto id = heldId();
    try {
        // Without an approval, the cashier's discard throws and the invoice stays.
        HeldInvoices(*t).discard(id, cashier);
        FAIL() << "a cashier discarded a held order alone";
    } catch (const AppError& e) {
        EXPECT_EQ(e.userMessage(), "حذف الفواتير المعلقة يحتاج موافقة المدير");
    }
    EXPECT_FALSE(t->invoicesDao().getById(id)->isDeleted);

    AuthNotifier auth(*t);
    // The PIN 0000 gives no approval, while 7403 does, for the named permission only.
    EXPECT_FALSE(ManagerApproval::withPin(auth, "0000", Permission::deleteHeldInvoice).has_value());
    const auto approval = ManagerApproval::withPin(auth, "7403", Permission::deleteHeldInvoice);
    ASSERT_TRUE(approval.has_value());
    // An approval for something else does not stand in for this one.
    const auto other = ManagerApproval::withPin(auth, "7403", Permission::refund);
    // An approval for refunds is refused for deleting a held order.
    EXPECT_THROW(HeldInvoices(*t).discard(id, cashier, other), AppError);
    HeldInvoices(*t).discard(id, cashier, approval);
    EXPECT_TRUE(t->invoicesDao().getById(id)->isDeleted);
    // The audit row is recorded under the cashier and ends with the approver's name.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE action = 'held_invoice_deleted' AND "
                                       "user_id = ? AND details LIKE '%بموافقة: مدير النظام'",
                                       {cashier}),
              1);
}

TEST_F(HoldTest, AFailingHoldWritesNothingAndKeepsTheCart) {
    // A first hold to amend, so the failures are tried on a new and on a held order.
    cart.setTable(table1, QString("طاولة 1"));
    add(burger);
    const auto firstId = heldId();
    // Clears the first hold's ticket, so each case can check that a failed hold printed nothing.
    kitchen.tickets.clear();

    struct Case {
        const char* name;
        bool resumed;
        std::optional<std::int64_t> user;
        const char* failingTrigger;
        const char* message;
    };
    // Each case makes the hold fail in a different step, either for a new order or for the held
    // first order moved to table 2.
    const std::vector<Case> cases{
        {"no open session", false, 42, nullptr, "تعذر حفظ الحساب: يجب فتح وردية للكاشير الحالي قبل حفظ الطلب"},
        {"items refused, new order", false, 1,
         "CREATE TEMP TRIGGER fail BEFORE INSERT ON invoice_items BEGIN SELECT RAISE(ABORT, 'forced'); END",
         "تعذر حفظ الحساب: تعذر تنفيذ العملية على قاعدة البيانات"},
        {"items refused, held order", true, 1,
         "CREATE TEMP TRIGGER fail BEFORE INSERT ON invoice_items BEGIN SELECT RAISE(ABORT, 'forced'); END",
         "تعذر حفظ الحساب: تعذر تنفيذ العملية على قاعدة البيانات"},
        {"table refused, held order moved", true, 1,
         "CREATE TEMP TRIGGER fail BEFORE UPDATE ON dining_tables BEGIN SELECT RAISE(ABORT, 'forced'); END",
         "تعذر حفظ الحساب: تعذر تنفيذ العملية على قاعدة البيانات"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.resumed) {
            HeldInvoices(*t).resume(cart, firstId);
            // Moving the held order to table 2 makes the hold update both tables, which is the
            // step the last trigger blocks.
            cart.setTable(table2, QString("طاولة 2"));
        } else {
            cart.clearCart();
            cart.setTable(table2, QString("طاولة 2"));
        }
        add(cola, 3);
        // A temporary trigger aborts the chosen write, so the failure comes in the middle of the
        // hold.
        if (c.failingTrigger) t->connection().exec(c.failingTrigger);
        const CartState before = cart.state();
        const auto invoicesBefore = count("SELECT COUNT(*) FROM invoices");
        const auto itemsBefore = count("SELECT COUNT(*) FROM invoice_items WHERE is_deleted = 0");

        // The hold is called directly because the user varies per case, and heldId() would record
        // a failure.
        const auto out = holdCart(*t, cart, context(BusinessType::restaurant, c.user), kitchen);
        EXPECT_EQ(out.kind, HoldOutcome::Kind::error);
        EXPECT_EQ(out.message, c.message);
        // After any failure the cart, invoices, lines, first order's table, invoice number, table
        // states and tickets are all unchanged.
        EXPECT_EQ(cart.state(), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM invoices"), invoicesBefore);
        EXPECT_EQ(count("SELECT COUNT(*) FROM invoice_items WHERE is_deleted = 0"), itemsBefore);
        EXPECT_EQ(t->invoicesDao().getById(firstId)->tableId, std::optional<std::int64_t>(table1));
        EXPECT_EQ(setting("last_invoice_number"), "1");
        EXPECT_EQ(status(table1), "occupied");
        EXPECT_EQ(status(table2), "available");
        EXPECT_TRUE(kitchen.tickets.empty());
        // Drops the trigger so the next case starts with writes working.
        if (c.failingTrigger) t->connection().exec("DROP TRIGGER temp.fail");
    }
}

TEST_F(HoldTest, KitchenFailureWarnsAndKeepsTheHold) {
    // The kitchen printer reports a failure, while the hold itself still succeeds.
    kitchen.result = {false, "تذكرة المطبخ (المطبخ): الطابعة غير متصلة"};
    add(burger);
    const auto out = hold();
    // A failed print makes the outcome a warning, but the pending invoice is kept and the cart
    // emptied.
    EXPECT_EQ(out.kind, HoldOutcome::Kind::warning);
    // With no table in a restaurant, the message uses the held-invoice wording.
    EXPECT_EQ(out.message, "تم تعليق الفاتورة: TLR-000001");
    EXPECT_EQ(out.printWarning, "تم حفظ الطلب، لكن تعذرت طباعة المطبخ: تذكرة المطبخ (المطبخ): الطابعة غير متصلة");
    EXPECT_EQ(count("SELECT COUNT(*) FROM invoices WHERE status = 'pending'"), 1);
    EXPECT_TRUE(cart.state().isEmpty());
}

TEST_F(HoldTest, ShopsOtherThanRestaurantsHoldWithoutKitchenLines) {
    add(burger);
    const auto out = hold(BusinessType::grocery);
    ASSERT_EQ(out.kind, HoldOutcome::Kind::success);
    EXPECT_EQ(out.message, "تم حفظ الحساب المفتوح: TLR-000001");
    EXPECT_EQ(t->invoicesDao().getById(out.held->invoiceId)->notes, std::optional<QString>("حساب مفتوح"));
    ASSERT_EQ(kitchen.tickets.size(), 1u);
    // The printer is still called, with an empty list of lines.
    EXPECT_TRUE(kitchen.tickets[0].items.empty());  // the printer sends nothing for no items
}

TEST_F(HoldTest, AHeldOrderPaidMeanwhileIsNotHeldAgain) {
    add(burger);
    const auto id = heldId();
    HeldInvoices(*t).resume(cart, id);
    // A snapshot that still points at the pending invoice, taken before it is paid.
    const CartState stale = cart.state();
    ASSERT_EQ(pay().kind, CheckoutOutcome::Kind::success);
    cart.restore(stale);
    const auto out = hold();
    // Holding the stale snapshot is refused, because the invoice is no longer pending.
    EXPECT_EQ(out.message, "تعذر حفظ الحساب: الفاتورة TLR-000001 لم تعد معلقة ولا يمكن حفظها مرة أخرى");
    EXPECT_EQ(t->invoicesDao().getById(id)->status, "paid");
}

TEST_F(HoldTest, ResumingRestoresCustomerPhoneAndAddressAndForgetsARemovedCustomer) {
    const auto someone = t->customersDao().insertCustomer(CustomersCompanion().set(&Customer::name, QString("كريم")));
    cart.setCustomer(someone, QString("كريم"), QString("0100"), QString("شارع النيل"));
    add(burger);
    const auto id = heldId();
    // This table and tea are replaced entirely when the held order is resumed.
    cart.setTable(table2, QString("طاولة 2"));  // something else in the cart: replaced
    add(tea);
    HeldInvoices(*t).resume(cart, id);
    EXPECT_EQ(cart.state().customerId, std::optional<std::int64_t>(someone));
    EXPECT_EQ(cart.state().customerName, std::optional<QString>("كريم"));
    EXPECT_EQ(cart.state().customerPhone, std::optional<QString>("0100"));
    EXPECT_EQ(cart.state().deliveryAddress, std::optional<QString>("شارع النيل"));
    EXPECT_FALSE(cart.state().tableId.has_value());
    ASSERT_EQ(cart.state().items.size(), 1u);

    // Soft-deletes the customer, so resuming drops the id and name but keeps the phone stored on
    // the invoice.
    t->connection().exec("UPDATE customers SET is_deleted = 1");
    HeldInvoices(*t).resume(cart, id);
    EXPECT_FALSE(cart.state().customerId.has_value());
    EXPECT_FALSE(cart.state().customerName.has_value());
    EXPECT_EQ(cart.state().customerPhone, std::optional<QString>("0100"));
}

TEST_F(HoldTest, HeldInvoicesAreReadNewestFirstThroughTheirIndexes) {
    // Holds a one-burger order on the given table or none, then sets its created_at so the order
    // of the list is known.
    const auto held = [&](std::optional<std::int64_t> tableId, std::int64_t createdAt) {
        cart.setTable(tableId, tableId ? std::optional<QString>("طاولة") : std::nullopt);
        add(burger);
        const auto id = heldId();
        t->connection().exec(QString("UPDATE invoices SET created_at = %1 WHERE id = %2").arg(createdAt).arg(id));
        return id;
    };
    const auto older = held(table1, 1000);
    const auto newer = held(table1, 2000);
    // Created at 1500, without a table, so by time it sits between the two table-1 orders.
    const auto other = held(std::nullopt, 1500);
    add(tea);
    // A paid invoice is added to show that only pending ones are listed.
    ASSERT_EQ(pay().kind, CheckoutOutcome::Kind::success);  // a paid invoice is not listed

    std::vector<std::int64_t> ids;
    for (const auto& invoice : t->invoicesDao().pendingInvoices()) ids.push_back(invoice.id);
    // Newest first: newer (2000), then other (1500), then older (1000).
    EXPECT_EQ(ids, (std::vector<std::int64_t>{newer, other, older}));
    // The count and the pages agree with the whole list, a deleted one leaves both.
    EXPECT_EQ(t->invoicesDao().heldCount(), 3);
    // A page shorter than the size ends the loop. Size 1 gives pages of 1, 1, 1 and 0, size 2
    // gives 2 then 1, and size 3 gives 3 then 0.
    for (int size : {1, 2, 3}) {
        std::vector<std::int64_t> paged;
        std::optional<InvoicePageCursor> after;
        for (;;) {
            const auto page = t->invoicesDao().heldPage(after, size);
            for (const auto& invoice : page) paged.push_back(invoice.id);
            if (static_cast<int>(page.size()) < size) break;
            // The next page starts after the last invoice of this one.
            after = InvoicesDao::cursorOf(page.back());
        }
        EXPECT_EQ(paged, ids) << size;
    }
    HeldInvoices(*t).discard(other, 1);
    EXPECT_EQ(t->invoicesDao().heldCount(), 2);
    ASSERT_EQ(t->invoicesDao().heldPage(std::nullopt, 5).size(), 2u);
    EXPECT_EQ(t->invoicesDao().heldPage(std::nullopt, 5).back().id, older);
    // After the discard, newer is still table 1's most recent pending order.
    EXPECT_EQ(t->invoicesDao().getPendingByTable(table1)->id, newer);
    EXPECT_FALSE(t->invoicesDao().getPendingByTable(table2).has_value());

    const auto plan = [&](const QString& sql) {
        // Column 3 of each EXPLAIN QUERY PLAN row is its detail text, which names any index the
        // query uses.
        auto& st = t->connection().prepare("EXPLAIN QUERY PLAN " + sql);
        st.bindAll({});
        QString text;
        while (st.step()) text += st.textValue(3) + '\n';
        // Resets the prepared statement so it can be run again.
        st.reset();
        return text;
    };
    EXPECT_TRUE(plan("SELECT * FROM invoices WHERE status = 'pending' AND is_deleted = 0 ORDER BY created_at DESC")
                    .contains("idx_invoices_pending"));
    EXPECT_TRUE(plan("SELECT COUNT(*) FROM invoices WHERE status = 'pending' AND is_deleted = 0")
                    .contains("idx_invoices_pending"));
    EXPECT_TRUE(
        plan("SELECT * FROM invoices WHERE table_id = 1 AND status = 'pending' AND is_deleted = 0 ORDER BY created_at "
             "DESC")
            .contains("idx_invoices_pending_table"));
}
