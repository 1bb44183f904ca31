/*
 * Runs checkout against a temporary database through the SaleTest fixture, whose pay helper passes
 * the fixture's cart, a payment and a sale context to checkout together with a recording printer.
 * Each test sets up products, customers, tables or settings through the DAOs and pays. It then
 * reads back invoices, invoice items, stock, balances, audit rows, settings and the captured print
 * job. Refusal and failure cases check that no row was written and that the cart kept its lines,
 * and a row hash compares the database before and after failures injected by triggers. Money is in
 * hundredths, so 3250 reads as 32.50.
 */
#include "core/pos/sale_posting.h"
#include "core/audit/audit_log_dao.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/pos/cart_notifier.h"
#include "core/printing/kitchen_items.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"
#include "core/settings/settings_dao.h"
#include "support/catalog_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// Records what a sale asked to print.
struct RecordingPrinter : SalePrinter {
    std::vector<SalePrintJob> jobs;
    // Handed back as an already-finished future, so checkout sees the print outcome at once; it
    // stays default-constructed unless a test sets it, as the printing-failure test does with a
    // failed outcome.
    PrintOutcome result;
    QFuture<PrintOutcome> printSaleDocuments(AppDatabase&, const SalePrintJob& job) override {
        jobs.push_back(job);
        return QtFuture::makeReadyFuture(result);
    }
};

class SaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();  // administrator 1 with an open session
        // With tax off, totals equal the line sums in most tests, and with auto print on, each
        // successful sale is handed to printer, which the checks on printer.jobs depend on.
        t->settingsDao().setValues({{"tax_enabled", "false"}, {"auto_print_after_sale", "true"}});
    }
    // A false track gives a product whose stock a sale leaves as it is, as the untracked offer
    // component shows; hasVariants marks a product that is sold through its variants.
    std::int64_t product(const QString& name, std::int64_t price, std::int64_t stock, bool track = true,
                         bool hasVariants = false) {
        return test::addProduct(*t, name, price, stock, track, hasVariants);
    }
    // Reads the row again on every call, so it reflects what the last sale wrote; the id must
    // exist because the optional is dereferenced.
    std::int64_t stock(std::int64_t id) { return t->productsDao().getById(id)->stockQty; }
    // Builds a one-unit line from the product row as currently stored; one jacket at 20000 is paid
    // with exactly 20000 in the payment cases.
    CartItem plain(std::int64_t id) { return CartItem::fromProduct(*t->productsDao().getById(id)); }
    // User 1 is the administrator that SetUp leaves with an open session, so sales under this
    // context pass the session check.
    SaleContext context() {
        return SaleContext{1, QString("مدير النظام"), BusinessType::retail, QDateTime::currentDateTime()};
    }
    // A context whose userId is zero, the default one included, is replaced by context(), so a
    // test passes a context only to change the user or the business type; the cart and printer are
    // always the fixture's, so printer.jobs grows across the sales of one test.
    CheckoutOutcome pay(const PaymentInput& payment, SaleContext ctx = {}) {
        if (!ctx.userId) ctx = context();
        return checkout(*t, cart, payment, ctx, printer);
    }
    QString setting(const QString& key) { return t->settingsDao().getValue(key).value_or("<none>"); }

    // Declared before cart and printer so the database exists first, and SetUp can seed it before
    // any test body runs.
    TempDatabase t;
    CartNotifier cart;
    RecordingPrinter printer;
};

// received is the text as the cashier typed it, so parsing, comma decimals and bad input are all
// exercised inside checkout.
PaymentInput cash(const QString& received) {
    return PaymentInput{"cash", received, {}, {}, {}, {}};
}

}  // namespace

// Three waters at 3250 make 9750; "100,5" is read with a comma decimal as 10050, leaving 300
// change. The first sale takes number TLR-000001 from the default prefix and padding. Discount
// type reads fixed even without a discount, a single sale_completed audit row points at the
// invoice, and a retail sale prints with no kitchen lines.
TEST_F(SaleTest, CashWithChangeWritesInvoiceItemsStockAndAudit) {
    const auto water = product("مياه", 3250, 10);
    cart.addItem(plain(water));
    cart.updateQty(0, 3);  // 97.50
    const auto out = pay(cash("100,5"));
    ASSERT_EQ(out.kind, CheckoutOutcome::Kind::success) << out.message.toStdString();
    EXPECT_EQ(out.message, "تم إتمام البيع بنجاح - رقم الفاتورة: TLR-000001");
    const auto inv = *t->invoicesDao().getById(out.sale->invoiceId);
    EXPECT_EQ(inv.invoiceNumber, "TLR-000001");
    EXPECT_EQ(inv.total, 9750);
    EXPECT_EQ(inv.paidAmount, 10050);
    EXPECT_EQ(inv.changeAmount, 300);
    EXPECT_EQ(inv.status, "paid");
    EXPECT_EQ(inv.paymentMethod, "cash");
    EXPECT_EQ(inv.discountType, std::optional<QString>("fixed"));
    EXPECT_EQ(inv.userId, 1);
    EXPECT_FALSE(inv.notes.has_value());
    const auto items = t->invoicesDao().getItems(inv.id);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].productNameSnapshot, "مياه");
    EXPECT_EQ(items[0].qty, 3);
    EXPECT_EQ(items[0].total, 9750);
    EXPECT_EQ(stock(water), 7);
    const auto audit = t->auditLogDao().recent();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].action, "sale_completed");
    EXPECT_EQ(audit[0].entityType, "invoice");
    EXPECT_EQ(audit[0].entityId, std::optional<std::int64_t>(inv.id));
    EXPECT_EQ(audit[0].details, std::optional<QString>("TLR-000001"));
    EXPECT_EQ(audit[0].userId, std::optional<std::int64_t>(1));
    // The cart is emptied only once the sale has been posted; refusals below keep it.
    EXPECT_TRUE(cart.state().isEmpty());
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].receipt.invoiceNumber, "TLR-000001");
    EXPECT_EQ(printer.jobs[0].receipt.changeAmount, 300);
    EXPECT_EQ(printer.jobs[0].receipt.cashierName, std::optional<QString>("مدير النظام"));
    EXPECT_TRUE(printer.jobs[0].kitchenLines.empty());
}

// The cases run in turn against one 20000 jacket and one customer. A card reference is trimmed
// into the notes, while a blank one leaves no note. Paying 50 on credit stores 5000 paid with
// status credit and adds the 15000 remainder to the balance, noting the due date. Paying 500 on a
// 200 credit sale is clamped to 20000 with no change. A split of 12000 cash and 8000 card covers
// 20000 exactly.
TEST_F(SaleTest, EachPaymentMethodStoresItsAmountsAndNotes) {
    struct Case {
        const char* name;
        PaymentInput payment;
        std::int64_t paid, change;
        const char* status;
        std::optional<QString> notes;
        std::int64_t balance;
    };
    const std::vector<Case> cases{
        {"card with reference",
         {"card", {}, "  REF-9 ", {}, {}, {}},
         20000,
         0,
         "paid",
         QString("مرجع الدفع: REF-9"),
         0},
        {"wallet without reference", {"wallet", {}, "  ", {}, {}, {}}, 20000, 0, "paid", std::nullopt, 0},
        {"credit part paid",
         {"credit", {}, {}, "50", {}, QDate(2025, 3, 7)},
         5000,
         0,
         "credit",
         QString("بيع آجل - المدفوع: 50.00 ج.م - المتبقي: 150.00 ج.م - موعد السداد: 2025-03-07"),
         15000},
        {"credit all paid",
         {"credit", {}, {}, "200", {}, {}},
         20000,
         0,
         "paid",
         QString("بيع آجل - المدفوع: 200.00 ج.م - المتبقي: 0.00 ج.م"),
         0},
        {"credit overpaid is clamped",
         {"credit", {}, {}, "500", {}, {}},
         20000,
         0,
         "paid",
         QString("بيع آجل - المدفوع: 200.00 ج.م - المتبقي: 0.00 ج.م"),
         0},
        {"split",
         {"split", {}, {}, {}, {{"cash", 12000}, {"card", 8000}}, {}},
         20000,
         0,
         "paid",
         QString("دفع مقسم: نقدي 120.00 ج.م + بطاقة 80.00 ج.م"),
         0},
    };
    const auto item = product("جاكيت", 20000, 100);
    const auto customer = t->customersDao().insertCustomer(CustomersCompanion().set(&Customer::name, QString("أحمد")));
    // No clearCart is needed between cases because each accepted sale empties the cart, and
    // ASSERT_NE lets a warning outcome through as well as success.
    for (const auto& c : cases) {
        cart.addItem(plain(item));
        cart.setCustomer(customer, QString("أحمد"));
        // The balance is read before each sale so that every case checks only its own change to
        // the shared customer.
        const std::int64_t before = t->customersDao().getById(customer)->balance;
        const auto out = pay(c.payment);
        ASSERT_NE(out.kind, CheckoutOutcome::Kind::error) << c.name << ": " << out.message.toStdString();
        const auto inv = *t->invoicesDao().getById(out.sale->invoiceId);
        EXPECT_EQ(inv.paidAmount, c.paid) << c.name;
        EXPECT_EQ(inv.changeAmount, c.change) << c.name;
        EXPECT_EQ(inv.status, c.status) << c.name;
        EXPECT_EQ(inv.notes, c.notes) << c.name;
        EXPECT_EQ(inv.paymentMethod, c.payment.method) << c.name;
        EXPECT_EQ(t->customersDao().getById(customer)->balance - before, c.balance) << c.name;
    }
}

// Each payment fails against a 50.00 item: 49.99 is one cent short, empty and "inf" are not
// amounts, a split of 1000 leaves 4000 uncovered, and the method is unknown.
TEST_F(SaleTest, PaymentsThatDoNotCoverTheTotalAreRefused) {
    const auto item = product("جاكيت", 5000, 100);
    for (const auto& payment :
         {cash("49.99"), cash(""), cash("inf"), PaymentInput{"split", {}, {}, {}, {{"cash", 1000}}, {}},
          PaymentInput{"bitcoin", {}, {}, {}, {}, {}}}) {
        cart.addItem(plain(item));
        const auto out = pay(payment);
        EXPECT_EQ(out.kind, CheckoutOutcome::Kind::error) << payment.method.toStdString();
        EXPECT_TRUE(out.message.startsWith("حدث خطأ: "));
        EXPECT_FALSE(cart.state().isEmpty());
        // Refusals keep the line, so the cart is cleared here or the next case would sell two
        // items.
        cart.clearCart();
    }
    // None of the five attempts left an invoice row.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM invoices"), 0);
}

// The start number is used as the first number itself, giving GR-000500 and then GR-000501, and
// last_invoice_number stores the bare 501. With 999999 stored, the next number 1000000 shows that
// the six-digit padding is a minimum, not a cap. The prefix is read again on each sale, so NEW-
// applies at once.
TEST_F(SaleTest, NumberingFollowsPrefixPaddingAndStartNumber) {
    t->settingsDao().setValues({{"invoice_prefix", "GR-"}, {"invoice_start_number", "500"}});
    const auto item = product("سكر", 100, 100);
    QStringList numbers;
    for (int i = 0; i < 2; ++i) {
        cart.addItem(plain(item));
        // cash("1") is 100, which covers the 100 price exactly.
        numbers << pay(cash("1")).sale->invoiceNumber;
    }
    EXPECT_EQ(numbers, QStringList({"GR-000500", "GR-000501"}));
    EXPECT_EQ(setting("last_invoice_number"), "501");
    t->settingsDao().setValue("last_invoice_number", "999999");
    cart.addItem(plain(item));
    EXPECT_EQ(pay(cash("1")).sale->invoiceNumber, "GR-1000000");
    // The settings a sale reads are kept between sales: a changed prefix must still count.
    t->settingsDao().setValue("invoice_prefix", "NEW-");
    cart.addItem(plain(item));
    EXPECT_EQ(pay(cash("1")).sale->invoiceNumber, "NEW-1000001");
}

// Each six-pack has a multiplier of 6 and deducts from the product, so two packs need 12 cans
// against 10 and are refused with no stock change; at 20 cans the sale leaves 20 − 12 = 8.
TEST_F(SaleTest, StockChecksAndMovesForVariantsAndOffers) {
    auto& products = t->productsDao();
    const auto cans = product("كانز", 1000, 10, true, true);
    const auto sixPack = products.insertVariant(ProductVariantsCompanion()
                                                    .set(&ProductVariant::productId, cans)
                                                    .set(&ProductVariant::unitLabel, QString("علبة 6"))
                                                    .set(&ProductVariant::priceOverride, std::int64_t{5500})
                                                    .set(&ProductVariant::stockMultiplier, std::int64_t{6})
                                                    .set(&ProductVariant::deductFromProductStock, true));
    const auto shirt = product("قميص", 20000, 0, true, true);
    const auto small = products.insertVariant(ProductVariantsCompanion()
                                                  .set(&ProductVariant::productId, shirt)
                                                  .set(&ProductVariant::size, QString("S"))
                                                  .set(&ProductVariant::stockQty, std::int64_t{3}));
    // Two six-packs need 12 cans; there are 10.
    cart.addItem(CartItem::fromVariant(*products.getById(cans), *products.getVariantById(sixPack)));
    cart.updateQty(0, 2);
    auto out = pay(cash("1000"));
    EXPECT_EQ(out.message, "حدث خطأ: المخزون غير كاف للصنف: كانز - علبة 6");
    EXPECT_EQ(stock(cans), 10);
    // Stock is raised straight in SQL while the refused line is still in the cart, so the next pay
    // retries the same line.
    t->connection().execute("UPDATE products SET stock_qty = 20 WHERE id = ?", {cans});
    ASSERT_EQ(pay(cash("1000")).kind, CheckoutOutcome::Kind::success);
    EXPECT_EQ(stock(cans), 8);

    // A variant with its own stock moves its own stock, not the product's.
    cart.addItem(CartItem::fromVariant(*products.getById(shirt), *products.getVariantById(small)));
    cart.updateQty(0, 2);
    ASSERT_EQ(pay(cash("1000")).kind, CheckoutOutcome::Kind::success);
    EXPECT_EQ(products.getVariantById(small)->stockQty, 1);
    EXPECT_EQ(stock(shirt), 0);

    // An offer of 2 × A and 1 × B sold 3 times: A −6, B −3, the offer untouched.
    const auto a = product("أ", 100, 6);
    const auto b = product("ب", 100, 3);
    const auto untracked = product("خدمة", 100, 0, false);
    const auto offer = t->productsDao().insertProduct(ProductsCompanion()
                                                          .set(&Product::nameAr, QString("عرض"))
                                                          .set(&Product::unitPrice, std::int64_t{250})
                                                          .set(&Product::stockQty, std::int64_t{0})
                                                          .set(&Product::isOffer, true));
    products.replaceBundleItems(offer, {ProductBundleItemsCompanion()
                                            .set(&ProductBundleItem::productId, a)
                                            .set(&ProductBundleItem::qty, std::int64_t{2}),
                                        ProductBundleItemsCompanion().set(&ProductBundleItem::productId, b),
                                        ProductBundleItemsCompanion().set(&ProductBundleItem::productId, untracked)});
    cart.addItem(CartItem::fromOffer(*products.getById(offer), products.getBundleLines(offer)));
    cart.updateQty(0, 4);
    out = pay(cash("100"));
    EXPECT_EQ(out.message, "حدث خطأ: المخزون غير كاف لمكون العرض: أ");
    cart.updateQty(0, 3);
    ASSERT_EQ(pay(cash("100")).kind, CheckoutOutcome::Kind::success);
    EXPECT_EQ(stock(a), 0);
    EXPECT_EQ(stock(b), 0);
    EXPECT_EQ(stock(untracked), 0);
    EXPECT_EQ(stock(offer), 0);

    // With negative stock allowed, nothing is checked but stock still moves.
    t->settingsDao().setValue("allow_negative_stock", "true");
    cart.addItem(plain(a));
    ASSERT_EQ(pay(cash("100")).kind, CheckoutOutcome::Kind::success);
    EXPECT_EQ(stock(a), -1);
}

// A missing required customer is refused first; with that setting off again, user 42 has no open
// session and is refused too. Neither attempt writes an invoice, takes a number or drops the
// cart's single line.
TEST_F(SaleTest, PreconditionsRefuseWithoutWriting) {
    const auto item = product("سكر", 100, 100);
    t->settingsDao().setValue("require_customer_on_sale", "true");
    cart.addItem(plain(item));
    EXPECT_EQ(pay(cash("1")).message, "حدث خطأ: يجب اختيار عميل قبل البيع");
    t->settingsDao().setValue("require_customer_on_sale", "false");
    const auto out = pay(cash("1"), SaleContext{42, QString("كاشير بلا وردية"), BusinessType::retail, {}});
    EXPECT_EQ(out.message, "حدث خطأ: يجب فتح وردية للكاشير الحالي قبل إتمام البيع");
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM invoices"), 0);
    EXPECT_EQ(setting("last_invoice_number"), "<none>");
    EXPECT_EQ(cart.state().items.size(), 1u);
}

namespace {
// Hashes every row of the tables a sale can touch, settings included, so that an advanced invoice
// counter, a changed table status or a changed balance would each alter the result.
QByteArray snapshot(AppDatabase& db) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* table : {"invoices", "invoice_items", "products", "product_variants", "customers", "dining_tables",
                              "audit_log", "settings"}) {
        // Ordering by the first column makes the hash independent of the order in which SQLite
        // returns rows.
        auto& st = db.connection().prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        st.bindAll({});
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i) hash.addData(st.textValue(i).toUtf8() + '|');
        // Resetting after the last row lets the same prepared statement be stepped again by a
        // later snapshot.
        st.reset();
    }
    return hash.result();
}
}  // namespace

// Each injected failure point: the database is exactly as before and the cart intact.
TEST_F(SaleTest, AFailureAnywhereInPostingLeavesNoTrace) {
    // The table starts occupied and the customer at zero; each pass makes inserts into one table
    // abort, then tries a credit sale paying 10 of 100. Every failure must leave the hash, the
    // cart and printer.jobs exactly as they were, so the posting of each of these tables is undone
    // as one unit.
    const auto item = product("سكر", 10000, 100);
    const auto table = t->ordersDao().insertTable(
        DiningTablesCompanion().set(&DiningTable::name, QString("T1")).set(&DiningTable::status, QString("occupied")));
    const auto customer = t->customersDao().insertCustomer(CustomersCompanion().set(&Customer::name, QString("أحمد")));
    for (const char* failingTable : {"invoices", "invoice_items", "audit_log"}) {
        cart.addItem(plain(item));
        cart.setTable(table, QString("T1"));
        cart.setCustomer(customer, QString("أحمد"));
        const CartState before = cart.state();
        const QByteArray dbBefore = snapshot(*t);
        t->connection().exec(
            QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(failingTable));
        const auto out = pay(PaymentInput{"credit", {}, {}, "10", {}, {}});
        // The trigger is dropped at once so the next pass can create it under the same name, and
        // the final sale runs without it.
        t->connection().exec("DROP TRIGGER fail");
        EXPECT_EQ(out.kind, CheckoutOutcome::Kind::error) << failingTable;
        // The cashier reads a short Arabic sentence, never SQLite's text or the SQL.
        EXPECT_EQ(out.message, "حدث خطأ: تعذر تنفيذ العملية على قاعدة البيانات") << out.message.toStdString();
        EXPECT_EQ(snapshot(*t), dbBefore) << failingTable;
        EXPECT_EQ(cart.state(), before) << failingTable;
        // Printing is only reached after a sale is posted, so a failed posting never queues a job.
        EXPECT_TRUE(printer.jobs.empty());
        cart.clearCart();
    }
    // And then the same sale goes through, taking the first number.
    cart.addItem(plain(item));
    cart.setTable(table, QString("T1"));
    cart.setCustomer(customer, QString("أحمد"));
    const auto out = pay(PaymentInput{"credit", {}, {}, "10", {}, {}});
    ASSERT_EQ(out.kind, CheckoutOutcome::Kind::success) << out.message.toStdString();
    EXPECT_EQ(out.sale->invoiceNumber, "TLR-000001");
    EXPECT_EQ(t->ordersDao().allTables().front().status, "available");
    EXPECT_EQ(t->customersDao().getById(customer)->balance, 9000);
}

// The held invoice is written as holding writes it: pending status and method, its own number and
// a fixed creation time. The cart loads it with the held tea plus one more line and pays in a
// restaurant context. Completion reuses the row, number and creation time and marks it paid. The
// two current lines replace the held one, which remains as a deleted row that getItems leaves out,
// and no new number is taken.
TEST_F(SaleTest, CompletingAHeldInvoiceKeepsItsRowAndRefusesOneNoLongerPending) {
    const auto item = product("شاي", 1500, 100);
    // A held order as holding writes it.
    const auto heldId =
        t->invoicesDao().insertInvoice(InvoicesCompanion()
                                           .set(&Invoice::invoiceNumber, QString("TLR-000007"))
                                           .set(&Invoice::userId, std::int64_t{1})
                                           .set(&Invoice::subtotal, std::int64_t{1500})
                                           .set(&Invoice::total, std::int64_t{1500})
                                           .set(&Invoice::paidAmount, std::int64_t{0})
                                           .set(&Invoice::paymentMethod, QString("pending"))
                                           .set(&Invoice::status, QString("pending"))
                                           .set(&Invoice::createdAt, QDateTime::fromSecsSinceEpoch(1700000000)));
    t->invoicesDao().insertItems({InvoiceItemsCompanion()
                                      .set(&InvoiceItem::invoiceId, heldId)
                                      .set(&InvoiceItem::productId, std::optional<std::int64_t>(item))
                                      .set(&InvoiceItem::productNameSnapshot, QString("شاي"))
                                      .set(&InvoiceItem::unitPrice, std::int64_t{1500})
                                      .set(&InvoiceItem::qty, std::int64_t{1})
                                      .set(&InvoiceItem::total, std::int64_t{1500})});
    // Rebuilds a cart line from the stored invoice item, as reopening a held order would.
    const auto line = PosSaleService::lineFromInvoiceItem(*t, t->invoicesDao().getItems(heldId).front());
    cart.loadPendingInvoice({}, {}, {}, {}, heldId, "TLR-000007", {line, plain(item)}, {}, {});
    auto out = pay(cash("100"),
                   SaleContext{1, QString("مدير النظام"), BusinessType::restaurant, QDateTime::currentDateTime()});
    ASSERT_EQ(out.kind, CheckoutOutcome::Kind::success) << out.message.toStdString();
    EXPECT_EQ(out.sale->invoiceId, heldId);
    EXPECT_EQ(out.sale->invoiceNumber, "TLR-000007");
    const auto inv = *t->invoicesDao().getById(heldId);
    EXPECT_EQ(inv.status, "paid");
    EXPECT_EQ(inv.createdAt.toSecsSinceEpoch(), 1700000000);
    // The current lines replace the held ones; the old item stays as deleted history.
    EXPECT_EQ(t->invoicesDao().getItems(heldId).size(), 2u);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM invoice_items WHERE invoice_id = ? AND is_deleted = 1",
                                       {heldId}),
              1);
    EXPECT_EQ(setting("last_invoice_number"), "<none>");   // no new number taken
    // The kitchen has the held tea; it gets only the one added before paying.
    ASSERT_TRUE(out.sale->printJob.kitchenHeldItems.has_value());
    // The held job lists one tea and the final lines list two, so the kitchen delta is a single
    // add of one tea.
    EXPECT_EQ(buildKitchenDeltaPrintItems(out.sale->printJob.kitchenLines, *out.sale->printJob.kitchenHeldItems),
              (std::vector<SalePrintItem>{{item, "شاي", 1, "add"}}));

    // Completing it again (a stale cart on a second screen) must not overwrite the paid invoice.
    cart.loadPendingInvoice({}, {}, {}, {}, heldId, "TLR-000007", {line}, {}, {});
    out = pay(cash("100"));
    EXPECT_EQ(out.kind, CheckoutOutcome::Kind::error);
    EXPECT_EQ(out.message, "حدث خطأ: الفاتورة TLR-000007 لم تعد معلقة ولا يمكن إتمامها مرة أخرى");
    EXPECT_EQ(t->invoicesDao().getById(heldId)->paidAmount, 10000);
    cart.loadPendingInvoice({}, {}, {}, {}, 999, "TLR-000099", {line}, {}, {});
    EXPECT_EQ(pay(cash("100")).message, "حدث خطأ: الفاتورة المعلقة غير موجودة");
}

// The dish is untracked, so zero stock does not block it. The printer reports failure, yet the
// outcome is only a warning: the success message is kept, the printer's text is added to
// printWarning, the invoice is paid and the cart is emptied. A restaurant sale also sends its one
// line to the kitchen.
TEST_F(SaleTest, PrintingFailureKeepsTheSaleAndRestaurantSalesSendKitchenLines) {
    const auto dish = product("شاورما", 7500, 0, false);
    printer.result = {false, "الطابعة غير متصلة"};
    cart.addItem(plain(dish));
    const auto out =
        pay(cash("75"), SaleContext{1, QString("مدير النظام"), BusinessType::restaurant, QDateTime::currentDateTime()});
    EXPECT_EQ(out.kind, CheckoutOutcome::Kind::warning);
    EXPECT_EQ(out.printWarning, "تم البيع، لكن تعذرت الطباعة: الطابعة غير متصلة");
    EXPECT_TRUE(out.message.startsWith("تم إتمام البيع بنجاح"));
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM invoices WHERE status = 'paid'"), 1);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].kitchenLines.size(), 1u);
    EXPECT_TRUE(cart.state().isEmpty());
}

// At 14%, tax on 10000 is 1400, for a total of 11400 that 114 pays exactly. The tax number is
// trimmed, the item note is joined to the name with " - ", and the visible-fields JSON only turns
// logo off. Date and the rest keep their defaults, 22 fields in all, while the business name and
// footer come from the starter data.
TEST_F(SaleTest, ReceiptDataCarriesTheShopAndTheSale) {
    t->settingsDao().setValues({{"tax_enabled", "true"},
                                {"tax_rate", "14"},
                                {"receipt_visible_fields", R"({"logo": false})"},
                                {"business_tax_number", " 123-456 "}});
    const auto item = product("قهوة", 10000, 100);
    cart.addItem(plain(item));
    cart.setItemNotes(0, "سكر زيادة");
    cart.setTable(2, QString("طاولة 2"));
    const auto out = pay(cash("114"));
    ASSERT_EQ(out.kind, CheckoutOutcome::Kind::success) << out.message.toStdString();
    const ReceiptData& r = printer.jobs.at(0).receipt;
    EXPECT_EQ(r.businessName, "تاليرا");
    EXPECT_EQ(r.taxNumber, std::optional<QString>("123-456"));
    EXPECT_EQ(r.tableName, std::optional<QString>("طاولة 2"));
    EXPECT_EQ(r.footerText, std::optional<QString>("شكراً لزيارتكم"));
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0], (ReceiptLineItem{"قهوة - سكر زيادة", 1, 10000, 10000}));
    EXPECT_EQ(r.tax, 1400);
    EXPECT_EQ(r.total, 11400);
    EXPECT_TRUE(r.showTax);
    EXPECT_TRUE(r.showBarcode);
    EXPECT_FALSE(r.options.isVisible("logo"));
    EXPECT_TRUE(r.options.isVisible("date"));
    EXPECT_EQ(r.options.visibleFields.size(), 22);
}

// A credit sale that leaves a remainder is refused without a customer, whether 50 or nothing is
// paid now, and the refusal uses the require-customer message. A refused case writes no invoice
// and keeps its line, so it is cleared before the next case.
TEST_F(SaleTest, ACreditSaleWithUnpaidRemainderNeedsACustomer) {
    const auto item = product("جاكيت", 20000, 100);
    struct Case {
        const char* name;
        QString paidNow;
        bool withCustomer;
        bool accepted;
    };
    const Case cases[] = {
        {"remainder, no customer", "50", false, false},
        {"nothing paid, no customer", "", false, false},
        {"everything paid, no customer", "200", true, true},
        {"remainder with a customer", "50", true, true},
    };
    const auto customer = t->customersDao().insertCustomer(CustomersCompanion().set(&Customer::name, QString("أحمد")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cart.addItem(plain(item));
        if (c.withCustomer) cart.setCustomer(customer, QString("أحمد"));
        const auto invoicesBefore = t->connection().queryInt("SELECT COUNT(*) FROM invoices");
        const auto out = pay(PaymentInput{"credit", {}, {}, c.paidNow, {}, {}});
        if (c.accepted) {
            EXPECT_EQ(out.kind, CheckoutOutcome::Kind::success) << out.message.toStdString();
        } else {
            EXPECT_EQ(out.message, "حدث خطأ: يجب اختيار عميل قبل البيع");
            EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM invoices"), invoicesBefore);
            EXPECT_FALSE(cart.state().isEmpty());
            cart.clearCart();
        }
    }
}

// Five components with 50-character names make a combined line name past the limit. The stored
// snapshot is cut to exactly 200 characters: it starts with the offer name and " - " and ends with
// an ellipsis, while the components JSON still decodes to all five.
TEST_F(SaleTest, AnOfferWithLongComponentNamesSellsWithAShortenedName) {
    auto& products = t->productsDao();
    std::vector<ProductBundleItemsCompanion> components;
    for (int i = 0; i < 5; ++i)
        components.push_back(ProductBundleItemsCompanion().set(
            &ProductBundleItem::productId, product(QString(49, u'ب') + QString::number(i), 100, 100)));
    const auto offer = products.insertProduct(ProductsCompanion()
                                                  .set(&Product::nameAr, QString("عرض العائلة"))
                                                  .set(&Product::unitPrice, std::int64_t{500})
                                                  .set(&Product::stockQty, std::int64_t{0})
                                                  .set(&Product::isOffer, true));
    products.replaceBundleItems(offer, components);
    cart.addItem(CartItem::fromOffer(*products.getById(offer), products.getBundleLines(offer)));
    const auto out = pay(cash("5"));
    ASSERT_EQ(out.kind, CheckoutOutcome::Kind::success) << out.message.toStdString();
    const auto items = t->invoicesDao().getItems(out.sale->invoiceId);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].productNameSnapshot.size(), 200);
    EXPECT_TRUE(items[0].productNameSnapshot.startsWith("عرض العائلة - "));
    EXPECT_TRUE(items[0].productNameSnapshot.endsWith("…"));
    EXPECT_EQ(decodeCartBundleComponents(items[0].bundleComponentsJson).size(), 5u);  // the whole offer is kept
}

namespace {
// Collects what is logged while it lives.
struct LogCapture {
    // Static because Qt takes a plain function pointer as the handler, which can reach no object;
    // only one capture is meaningful at a time.
    static inline QStringList lines;
    QtMessageHandler previous;
    // Installs the handler, remembers the one it replaced and starts with an empty list.
    LogCapture() : previous(qInstallMessageHandler(&LogCapture::handle)) { lines.clear(); }
    // Restores the earlier handler so logging after the test goes where it went before.
    ~LogCapture() { qInstallMessageHandler(previous); }
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        // Prefixing the category lets a check match "category: text" in a single contains.
        lines << QString::fromUtf8(context.category) + ": " + message;
    }
};
}  // namespace

// Inserts into invoice_items abort, so the cashier gets the generic database sentence without the
// trigger text or the SQL. The capture starts just before pay, so the log holds that sale's
// failure line with its cause and statement. userMessageOf turns a foreign exception into the
// generic sentence, and from an AppError it shows only the first, user-facing text.
TEST_F(SaleTest, AFailedSaleTellsTheCashierInArabicAndTheLogThePreciseCause) {
    const auto item = product("سكر", 100, 100);
    t->connection().exec("CREATE TRIGGER fail BEFORE INSERT ON invoice_items BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    cart.addItem(plain(item));
    LogCapture log;
    const auto out = pay(cash("1"));
    EXPECT_EQ(out.message, "حدث خطأ: تعذر تنفيذ العملية على قاعدة البيانات");
    EXPECT_FALSE(out.message.contains("disk full"));
    EXPECT_FALSE(out.message.contains("INSERT"));
    const QString logged = LogCapture::lines.join('\n');
    EXPECT_TRUE(logged.contains("tallyra.actions: sale failed:")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("disk full")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("INSERT INTO")) << logged.toStdString();

    // Any exception that is not ours reads as the same kind of short Arabic sentence.
    EXPECT_EQ(userMessageOf(std::runtime_error("std::bad_alloc in QJsonDocument")), "حدث خطأ غير متوقع");
    EXPECT_EQ(userMessageOf(AppError("المبلغ غير كاف", "paid 1 < total 2")), "المبلغ غير كاف");
}
