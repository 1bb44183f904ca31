/*
 * Drives RefundService::refundInvoice against sales posted through checkout, as the pay button
 * posts them, so restocking is checked against what posting took, including variant packs and
 * offer components. A refund marks the invoice refunded and puts the reason into its notes, writes
 * one refunds row with the lines as JSON and one audit row, puts back tracked stock, takes the
 * unpaid part of a credit sale off the customer's balance, and reports a settlement. Refusals
 * throw AppError and, like a failure forced at the audit write, must leave every table the
 * snapshot reads unchanged.
 */
#include "core/sales/refund_service.h"
#include "core/audit/audit_log_dao.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/sale_posting.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/refunds_dao.h"
#include "core/settings/settings_dao.h"
#include "support/catalog_rows.h"
#include "support/no_printer.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

constexpr std::int64_t kAdmin = 1;  // the first administrator, with an open session

// Sales are posted the way the pay button posts them, so a refund is checked
// against what posting really took.
class RefundTest : public ::testing::Test {
protected:
    // Tax off keeps invoice totals equal to the sum of the lines, and printing after a sale is
    // turned off.
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        t->settingsDao().setValues({{"tax_enabled", "false"}, {"auto_print_after_sale", "false"}});
    }
    // With track false the stock is neither taken by the sale nor given back by the refund, as the
    // bag and service cases show.
    std::int64_t product(const QString& name, std::int64_t price, std::int64_t stock, bool track = true,
                         bool hasVariants = false) {
        return test::addProduct(*t, name, price, stock, track, hasVariants);
    }
    // Users for the role checks; the pin is never used in these tests, and active false gives a
    // manager who is no longer active.
    std::int64_t user(const QString& role, bool active = true) {
        return t->usersDao().insertUser(UsersCompanion()
                                            .set(&User::name, QString("موظف ") + role)
                                            .set(&User::pinCode, QString("not-a-pin"))
                                            .set(&User::role, role)
                                            .set(&User::isActive, active));
    }
    std::int64_t stock(std::int64_t id) { return t->productsDao().getById(id)->stockQty; }
    std::int64_t variantStock(std::int64_t id) { return t->productsDao().getVariantById(id)->stockQty; }
    // addItem appends, so the new line is the last one and its quantity is set through that index.
    void add(std::int64_t productId, std::int64_t qty) {
        cart.addItem(CartItem::fromProduct(*t->productsDao().getById(productId)));
        cart.updateQty(static_cast<int>(cart.state().items.size()) - 1, qty);
    }
    // Posts the cart with checkout as kAdmin in a retail shop and fails the test unless checkout
    // reports success; the default is a cash payment.
    PostedSale sell(PaymentInput payment = {"cash", "100000", {}, {}, {}, {}}) {
        const auto out = checkout(*t, cart, payment,
                                  {kAdmin, QString("مدير النظام"), BusinessType::retail, QDateTime::currentDateTime()},
                                  printer);
        EXPECT_EQ(out.kind, CheckoutOutcome::Kind::success) << out.message.toStdString();
        return *out.sale;
    }
    std::int64_t count(const char* table) {
        return t->connection().queryInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
    // Everything a refund could touch, to compare before and after a refusal.
    QString snapshot() {
        QStringList parts;
        for (const char* sql : {"SELECT group_concat(id || ':' || stock_qty) FROM products",
                                "SELECT group_concat(id || ':' || stock_qty) FROM product_variants",
                                "SELECT group_concat(id || ':' || status || ':' || COALESCE(notes, '')) FROM invoices",
                                "SELECT group_concat(id || ':' || balance) FROM customers",
                                "SELECT COUNT(*) FROM refunds", "SELECT COUNT(*) FROM audit_log"}) {
            // The statement comes by reference from the connection and is reset after its single
            // step so it can run again on the next snapshot.
            auto& st = t->connection().prepare(sql);
            st.bindAll({});
            parts << (st.step() ? st.textValue(0) : QString());
            st.reset();
        }
        return parts.join(u'|');
    }

    TempDatabase t;
    CartNotifier cart;
    test::NoPrinter printer;
    // Declared after t, so the database exists when the service is built from it.
    RefundService refunds{*t};
};

}  // namespace

TEST_F(RefundTest, PlainSaleComesBackWithRowStatusNotesAndAudit) {
    const auto tea = product("شاي", 1250, 10);
    const auto sugar = product("سكر", 3000, 5);
    // Untracked, so its stock stays 0 through the sale and the refund.
    const auto bag = product("كيس", 50, 0, false);
    add(tea, 3);
    add(sugar, 1);
    add(bag, 2);
    // Phone and address without a customer id, to show the refund leaves them on the invoice.
    cart.setCustomer(std::nullopt, std::nullopt, QString("0100"), QString("شارع النيل"));
    const auto sale = sell();
    ASSERT_EQ(stock(tea), 7);
    const Invoice before = *t->invoicesDao().getById(sale.invoiceId);

    const auto out = refunds.refundInvoice(sale.invoiceId, "تالف", kAdmin);
    EXPECT_EQ(out.invoiceNumber, before.invoiceNumber);
    // The whole total goes back: 3750 + 3000 + 100 = 6850.
    EXPECT_EQ(out.settlement.givenBack, 3 * 1250 + 3000 + 2 * 50);
    EXPECT_EQ(stock(tea), 10);
    EXPECT_EQ(stock(sugar), 5);
    EXPECT_EQ(stock(bag), 0);  // not tracked: nothing to give back

    const Invoice after = *t->invoicesDao().getById(sale.invoiceId);
    // Only status and notes differ from the invoice before the refund; the notes take a fixed
    // prefix followed by the reason.
    Invoice expected = before;
    expected.status = "refunded";
    expected.notes = QString("مرتجع: تالف");
    EXPECT_EQ(after, expected);  // totals, phone, address and the rest untouched

    const auto rows = t->refundsDao().getByInvoice(sale.invoiceId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, out.refundId);
    EXPECT_EQ(rows[0].userId, kAdmin);
    EXPECT_EQ(rows[0].reason, std::optional<QString>("تالف"));
    EXPECT_EQ(rows[0].amount, before.total);
    // One object per sold line in cart order, with a null variantId for plain products and the
    // line's quantity, price and total.
    EXPECT_EQ(rows[0].itemsJson,
              QString(R"([{"productId":%1,"variantId":null,"name":"شاي","qty":3,"unitPrice":1250,"total":3750},)"
                      R"({"productId":%2,"variantId":null,"name":"سكر","qty":1,"unitPrice":3000,"total":3000},)"
                      R"({"productId":%3,"variantId":null,"name":"كيس","qty":2,"unitPrice":50,"total":100}])")
                  .arg(tea)
                  .arg(sugar)
                  .arg(bag));

    // The refund's audit row is the first one recent() returns, with the invoice number as its
    // details.
    const auto audit = t->auditLogDao().recent();
    ASSERT_FALSE(audit.empty());
    EXPECT_EQ(audit.front().action, "refund_completed");
    EXPECT_EQ(audit.front().entityType, "invoice");
    EXPECT_EQ(audit.front().entityId, sale.invoiceId);
    EXPECT_EQ(audit.front().details, std::optional<QString>(before.invoiceNumber));
    EXPECT_EQ(audit.front().userId, std::optional<std::int64_t>(kAdmin));
}

TEST_F(RefundTest, VariantsAndOffersGetBackWhatTheSaleTook) {
    auto& products = t->productsDao();
    const auto cans = product("كانز", 1000, 20, true, true);
    // Each pack takes 3 from the product's own stock, so two packs move 20 to 14 and the refund
    // moves it back.
    const auto pack = products.insertVariant(ProductVariantsCompanion()
                                                 .set(&ProductVariant::productId, cans)
                                                 .set(&ProductVariant::unitLabel, QString("علبة 3"))
                                                 .set(&ProductVariant::stockMultiplier, std::int64_t{3})
                                                 .set(&ProductVariant::deductFromProductStock, true));
    const auto shirt = product("قميص", 20000, 0, true, true);
    // A shirt variant with its own stock of 5 while the product holds 0.
    const auto small = products.insertVariant(ProductVariantsCompanion()
                                                  .set(&ProductVariant::productId, shirt)
                                                  .set(&ProductVariant::size, QString("S"))
                                                  .set(&ProductVariant::stockQty, std::int64_t{5}));
    const auto a = product("أ", 100, 10);
    const auto untracked = product("خدمة", 100, 0, false);
    const auto offer = products.insertProduct(ProductsCompanion()
                                                  .set(&Product::nameAr, QString("عرض"))
                                                  .set(&Product::unitPrice, std::int64_t{250})
                                                  .set(&Product::stockQty, std::int64_t{0})
                                                  .set(&Product::isOffer, true));
    // Each offer takes 2 of a, one small shirt and one untracked service.
    products.replaceBundleItems(offer, {ProductBundleItemsCompanion()
                                            .set(&ProductBundleItem::productId, a)
                                            .set(&ProductBundleItem::qty, std::int64_t{2}),
                                        ProductBundleItemsCompanion()
                                            .set(&ProductBundleItem::productId, shirt)
                                            .set(&ProductBundleItem::variantId, std::optional<std::int64_t>(small)),
                                        ProductBundleItemsCompanion().set(&ProductBundleItem::productId, untracked)});

    cart.addItem(CartItem::fromVariant(*products.getById(cans), *products.getVariantById(pack)));
    cart.updateQty(0, 2);
    cart.addItem(CartItem::fromVariant(*products.getById(shirt), *products.getVariantById(small)));
    // The offer line is third, index 2; at 2 offers it takes 4 of a and 2 small shirts.
    cart.addItem(CartItem::fromOffer(*products.getById(offer), products.getBundleLines(offer)));
    cart.updateQty(2, 2);
    const auto sale = sell();
    ASSERT_EQ(stock(cans), 14);         // 2 packs of 3
    ASSERT_EQ(variantStock(small), 2);  // 1 sold + 2 in the offers
    ASSERT_EQ(stock(a), 6);             // 2 offers × 2

    // The offer changes after the sale: the refund follows the sale, not today's offer.
    products.replaceBundleItems(offer, {ProductBundleItemsCompanion()
                                            .set(&ProductBundleItem::productId, a)
                                            .set(&ProductBundleItem::qty, std::int64_t{5})});

    // An empty reason still yields the notes prefix and a stored empty reason rather than none.
    refunds.refundInvoice(sale.invoiceId, "", kAdmin);
    EXPECT_EQ(stock(cans), 20);
    EXPECT_EQ(variantStock(pack), 0);  // it draws on the product's stock and holds none
    EXPECT_EQ(variantStock(small), 5);
    EXPECT_EQ(stock(a), 10);
    EXPECT_EQ(stock(untracked), 0);
    // Stock goes back to the components and the variant, not to the offer or the shirt product
    // itself.
    EXPECT_EQ(stock(offer), 0);
    EXPECT_EQ(stock(shirt), 0);
    EXPECT_EQ(t->invoicesDao().getById(sale.invoiceId)->notes, std::optional<QString>("مرتجع: "));
    EXPECT_EQ(t->refundsDao().getByInvoice(sale.invoiceId).at(0).reason, std::optional<QString>(""));
}

TEST_F(RefundTest, CreditSaleTakesItsUnpaidRemainderOffTheBalance) {
    const auto customer = t->customersDao().saveCustomerProfile("منى", {"01001234567"}, {});
    // 2000 owed before the sale, which must remain after the refund.
    t->customersDao().adjustBalance(customer, 2000);  // owed from before
    const auto tv = product("شاشة", 10000, 3);
    add(tv, 1);
    cart.setCustomer(customer, QString("منى"));
    // Credit with 30 paid: 3000 of the 10000 is paid and the other 7000 goes onto the balance,
    // 9000 in all.
    const auto sale = sell({"credit", {}, {}, "30", {}, {}});
    ASSERT_EQ(t->customersDao().getById(customer)->balance, 2000 + 7000);

    const auto out = refunds.refundInvoice(sale.invoiceId, "مرتجع عميل", kAdmin);
    EXPECT_EQ(out.settlement, (RefundSettlement{3000, 3000, 7000}));  // the 30 paid back, the 70 owed cancelled
    // Only the 7000 charged by this sale comes off, leaving the 2000 owed before.
    EXPECT_EQ(t->customersDao().getById(customer)->balance, 2000);
    EXPECT_EQ(stock(tv), 3);

    // A paid sale to the same customer charged nothing, so it takes nothing off.
    add(tv, 1);
    cart.setCustomer(customer, QString("منى"));
    const auto paid = sell();
    // A fully paid sale added nothing to the balance, so cancelled is 0 and the balance stays at
    // 2000.
    EXPECT_EQ(refunds.refundInvoice(paid.invoiceId, "", kAdmin).settlement.cancelled, 0);
    EXPECT_EQ(t->customersDao().getById(customer)->balance, 2000);
}

// Who may refund and which invoices can be refunded; a refusal writes nothing.
TEST_F(RefundTest, RefusalsWriteNothing) {
    const auto tea = product("شاي", 1000, 10);
    add(tea, 1);
    const auto paid = sell();
    add(tea, 1);
    const auto refunded = sell();
    refunds.refundInvoice(refunded.invoiceId, "", kAdmin);
    // A held invoice inserted directly, with nothing paid and pending as both method and status.
    const auto pending = t->invoicesDao().insertInvoice(InvoicesCompanion()
                                                            .set(&Invoice::invoiceNumber, QString("H-1"))
                                                            .set(&Invoice::userId, kAdmin)
                                                            .set(&Invoice::subtotal, std::int64_t{1000})
                                                            .set(&Invoice::total, std::int64_t{1000})
                                                            .set(&Invoice::paidAmount, std::int64_t{0})
                                                            .set(&Invoice::paymentMethod, QString("pending"))
                                                            .set(&Invoice::status, QString("pending")));
    // A copy of the paid invoice with id and createdAt unset so the insert gives new ones, marked
    // cancelled; the same copy marked paid but deleted reads as not found.
    auto cancelled = *t->invoicesDao().getById(paid.invoiceId);
    cancelled.id = 0;
    auto cancelledRow = InvoicesCompanion::fromRecord(cancelled);
    cancelledRow.unset(&Invoice::id).unset(&Invoice::createdAt).set(&Invoice::status, QString("cancelled"));
    const auto cancelledId = t->invoicesDao().insertInvoice(cancelledRow);
    auto deleted = cancelledRow;
    deleted.set(&Invoice::status, QString("paid")).set(&Invoice::isDeleted, true);
    const auto deletedId = t->invoicesDao().insertInvoice(deleted);

    const auto manager = user("manager");
    const auto cashier = user("cashier");
    const auto retiredManager = user("manager", false);

    struct Case {
        const char* name;
        std::int64_t invoiceId;
        std::optional<std::int64_t> userId;
        const char* message;
    };
    // The four user cases share one message, whether the role, the active flag or the user itself
    // fails; in the rest a manager is refused by the invoice's state.
    const std::vector<Case> cases{
        {"cashier", paid.invoiceId, cashier, "المرتجع متاح للمدير ومدير النظام فقط"},
        {"inactive manager", paid.invoiceId, retiredManager, "المرتجع متاح للمدير ومدير النظام فقط"},
        {"nobody signed in", paid.invoiceId, std::nullopt, "المرتجع متاح للمدير ومدير النظام فقط"},
        {"unknown user", paid.invoiceId, 999, "المرتجع متاح للمدير ومدير النظام فقط"},
        {"already refunded", refunded.invoiceId, manager, "تم عمل مرتجع لهذه الفاتورة من قبل"},
        {"held", pending, manager, "لا يمكن عمل مرتجع لفاتورة معلقة"},
        {"cancelled", cancelledId, manager, "لا يمكن عمل مرتجع لفاتورة حالتها: ملغاة"},
        {"deleted", deletedId, manager, "الفاتورة غير موجودة"},
        {"unknown invoice", 424242, manager, "الفاتورة غير موجودة"},
    };
    for (const auto& c : cases) {
        // A fresh snapshot for each case, so a write by any one case shows against the state just
        // before it.
        const QString before = snapshot();
        try {
            refunds.refundInvoice(c.invoiceId, "سبب", c.userId);
            ADD_FAILURE() << c.name << ": refunded";
        } catch (const AppError& e) {
            EXPECT_EQ(e.userMessage(), QString::fromUtf8(c.message)) << c.name;
        }
        EXPECT_EQ(snapshot(), before) << c.name;
    }
    // The same invoice a manager may refund.
    EXPECT_TRUE(refunds.mayRefund(manager));
    EXPECT_TRUE(refunds.mayRefund(kAdmin));
    EXPECT_FALSE(refunds.mayRefund(cashier));
    // The refund refused to the cashier goes through for the manager, whose id the refunds row
    // records.
    refunds.refundInvoice(paid.invoiceId, "", manager);
    EXPECT_EQ(t->invoicesDao().getById(paid.invoiceId)->status, "refunded");
    EXPECT_EQ(t->refundsDao().getByInvoice(paid.invoiceId).at(0).userId, manager);
}

// A failure at the last write leaves the stock, the invoice, the balance and
// the refunds as they were.
TEST_F(RefundTest, AFailureHalfWayLeavesNothingWritten) {
    const auto customer = t->customersDao().saveCustomerProfile("سامي", {}, {});
    const auto tea = product("شاي", 1000, 10);
    add(tea, 4);
    cart.setCustomer(customer, QString("سامي"));
    // Credit with nothing paid, so the whole 4000 sits on the balance.
    const auto sale = sell({"credit", {}, {}, "0", {}, {}});
    // The trigger aborts every insert into audit_log, so the refund fails at its audit write after
    // its other changes; the checks below show those were undone with it.
    t->connection().exec(
        "CREATE TRIGGER refuse_audit BEFORE INSERT ON audit_log BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString before = snapshot();
    EXPECT_THROW(refunds.refundInvoice(sale.invoiceId, "سبب", kAdmin), std::exception);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(stock(tea), 6);
    EXPECT_EQ(t->customersDao().getById(customer)->balance, 4000);

    // Without the trigger the same refund succeeds: stock goes back to 10 and the balance to 0.
    t->connection().exec("DROP TRIGGER refuse_audit");
    refunds.refundInvoice(sale.invoiceId, "سبب", kAdmin);
    EXPECT_EQ(stock(tea), 10);
    EXPECT_EQ(t->customersDao().getById(customer)->balance, 0);
}
