/*
 * Exercises the checkout view model over a fixture cart that holds one bread at 50.00, with a
 * recording printer and a print-progress object wired in. SetUp signs in and routes the finished
 * and printWarning signals into three string lists. It then adds the bread and calls start, which
 * reads the cart total and the shop settings for that checkout, so tests call start again after
 * changing either. Amounts are integer cents throughout. The split payment model is tested alone
 * and as the dialog that hands parts back to the checkout.
 */
#include "pos/checkout_view_model.h"
#include "pos/split_payment_model.h"
#include "pos/till_keys.h"
#include "core/formatting/bidi_text.h"
#include "core/platform/app_environment.h"
#include "core/sales/invoices_dao.h"
#include "pos_view_model_fixture.h"
#include "support/wait.h"

using namespace ledgra;

namespace {

class CheckoutTest : public test::PosViewModelTest {
protected:
    void SetUp() override {
        PosViewModelTest::SetUp();
        ASSERT_TRUE(auth->signIn("7403"));
        vm.setCart(&cart);
        vm.setAuth(auth.get());
        vm.setPrinter(&printer);
        vm.setBusinessType(BusinessType::retail);
        vm.setPrintProgress(&progress);
        // Successes and failures are split by the ok flag, so a test can assert on one list and
        // print the other when a count is wrong.
        QObject::connect(&vm, &CheckoutViewModel::finished,
                         [this](bool ok, const QString& m) { (ok ? successes : failures) << m; });
        QObject::connect(&vm, &CheckoutViewModel::printWarning, [this](const QString& m) { warnings << m; });
        bread = product("خبز", 5000, 10);
        // 5000 cents with 10 in stock; start follows the add so the checkout opens on this total.
        add(bread);  // total 50.00
        vm.start();
    }
    // Counted with SQL; the tests also use this count as the newest invoice's id.
    std::int64_t invoiceCount() { return t->connection().queryInt("SELECT COUNT(*) FROM invoices"); }

    test::RecordingPrinter printer;
    PrintProgress progress;
    CheckoutViewModel vm;
    QStringList successes, failures, warnings;
    std::int64_t bread = 0;
};

TEST_F(CheckoutTest, ThePayButtonFollowsTheRulesOfEachMethod) {
    const auto someone = customer("كريم");
    struct Case {
        const char* name;
        const char* method;
        const char* received;
        const char* paidNow;
        std::vector<SplitPart> parts;
        bool withCustomer;
        bool canPay;
        const char* change;
        const char* shortfall;
    };
    // Each case sets one method's inputs against the 50.00 total: "60,5" reads as 60.50 and leaves
    // 10.50 change, 49.99 is 0.01 short, and split parts of 3000 and 2000 cents meet 5000 exactly,
    // while one cent more is refused.
    const std::vector<Case> cases{
        {"cash empty", "cash", "", "", {}, false, false, "", ""},
        {"cash exact", "cash", "50", "", {}, false, true, "0.00 ج.م", ""},
        {"cash with change", "cash", "60,5", "", {}, false, true, "10.50 ج.م", ""},
        {"cash one cent short", "cash", "49.99", "", {}, false, false, "", "0.01 ج.م"},
        {"cash unreadable", "cash", "abc", "", {}, false, false, "", ""},
        {"cash negative", "cash", "-60", "", {}, false, false, "", ""},
        {"card", "card", "", "", {}, false, true, "", ""},
        {"wallet", "wallet", "", "", {}, false, true, "", ""},
        {"credit without customer", "credit", "", "", {}, false, false, "", ""},
        {"credit nothing paid now", "credit", "", "", {}, true, true, "", ""},
        {"credit part paid now", "credit", "", "20", {}, true, true, "", ""},
        {"credit all paid now", "credit", "", "50", {}, true, true, "", ""},
        {"credit paid now above total", "credit", "", "50.01", {}, true, false, "", ""},
        {"credit paid now negative", "credit", "", "-5", {}, true, false, "", ""},
        {"split none", "split", "", "", {}, false, false, "", ""},
        {"split short", "split", "", "", {{"cash", 3000}}, false, false, "", ""},
        {"split exact", "split", "", "", {{"cash", 3000}, {"card", 2000}}, false, true, "", ""},
        {"split over", "split", "", "", {{"cash", 3000}, {"card", 2001}}, false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // start resets the previous case's inputs, and every field is set again so that no case
        // depends on another.
        vm.start();
        if (c.withCustomer)
            cart.setCustomer(someone, QString("كريم"));
        else
            cart.setCustomer(std::nullopt, std::nullopt);
        vm.setMethod(c.method);
        vm.setReceivedText(c.received);
        vm.setPaidNowText(c.paidNow);
        vm.setSplitParts(c.parts);
        EXPECT_EQ(vm.canPay(), c.canPay);
        EXPECT_EQ(vm.changeText(), c.change);
        EXPECT_EQ(vm.shortfallText(), c.shortfall);
        // customerMissing is true whenever the cart has no customer, whatever the method; only
        // credit refuses payment for it.
        EXPECT_EQ(vm.customerMissing(), !c.withCustomer);
    }
    cart.clearCart();
    vm.setMethod("card");
    // Even card, which needs no typed amount, cannot pay once the cart is empty.
    EXPECT_FALSE(vm.canPay()) << "an empty cart cannot be paid";
}

TEST_F(CheckoutTest, MethodInputsTextsAndTheLiveCart) {
    EXPECT_EQ(vm.method(), "cash");
    EXPECT_EQ(vm.methods().size(), 5);
    EXPECT_EQ(vm.totalText(), "50.00 ج.م");
    EXPECT_EQ(vm.discountText(), "");
    EXPECT_EQ(vm.taxLabel(), "");
    EXPECT_EQ(vm.payButtonText(), "إتمام الدفع");

    vm.setMethod("card");
    vm.setReferenceText("RX-7");
    vm.setMethod("wallet");
    EXPECT_EQ(vm.referenceText(), "RX-7") << "card and wallet share the reference";
    // An unknown method is ignored and the previous one stays.
    vm.setMethod("bitcoin");
    EXPECT_EQ(vm.method(), "wallet") << "only the five methods";

    vm.setMethod("split");
    EXPECT_EQ(vm.splitButtonText(), "تقسيم المبلغ");
    EXPECT_EQ(vm.splitRemainingText(), "50.00 ج.م");
    // 6000 cents against a total of 5000: the paid text shows 60.00, and the remaining text stops
    // at 0.00.
    vm.setSplitParts(std::vector<SplitPart>{{"cash", 6000}});
    EXPECT_EQ(vm.splitButtonText(), "تعديل التقسيم");
    EXPECT_EQ(vm.splitPaidText(), "60.00 ج.م");
    EXPECT_EQ(vm.splitRemainingText(), "0.00 ج.م") << "never below 0";

    vm.setMethod("credit");
    vm.setPaidNowText("20");
    EXPECT_EQ(vm.creditRemainingText(), "30.00 ج.م");
    vm.setPaidNowText("80");
    EXPECT_EQ(vm.creditRemainingText(), "0.00 ج.م");

    // The cart changes while the dialog is open.
    add(product("جبن", 2500));
    // Adding 25.00 gives a 75.00 subtotal; with the false flag the discount of 5 takes a fixed
    // 5.00 off, not 5 percent, leaving 70.00.
    cart.setCartDiscount(false, 5, {UserRole::admin, std::nullopt}, PosSaleService::loadSettings(*t));
    EXPECT_EQ(vm.subtotalText(), "75.00 ج.م");
    EXPECT_EQ(vm.discountText(), bidi::isolateLtr("-5.00") + " ج.م");
    EXPECT_EQ(vm.totalText(), "70.00 ج.م");

    // The settings are read once per checkout.
    t->settingsDao().setValues({{"tax_enabled", "true"}, {"tax_rate", "10"}, {"currency_symbol", "$"}});
    // The stored settings changed, but the open checkout keeps the values it read at start.
    EXPECT_EQ(vm.totalText(), "70.00 ج.م");
    // After start the new settings apply: 10 percent of the discounted 70.00 is 7.00, giving 77.00
    // with the new symbol; method and reference are reset as well.
    vm.start();
    EXPECT_EQ(vm.method(), "cash");
    EXPECT_EQ(vm.referenceText(), "");
    EXPECT_EQ(vm.taxLabel(), "الضريبة");
    EXPECT_EQ(vm.taxText(), "7.00 $");
    EXPECT_EQ(vm.totalText(), "77.00 $");
}

// The checkout opens on cash with the whole amount typed, so Enter pays it
// exactly: to the cent whatever the shop rounds its displays to.
TEST_F(CheckoutTest, TheAmountReceivedStartsAsTheTotalToTheCent) {
    struct Case {
        const char* name;
        const char* decimals;
        std::int64_t price;  // added beside the bread of 50.00
        const char* received;
        const char* change;
    };
    // The received text is the bread's 5000 plus the cheese price, always to the cent: 6825
    // prefills "68.25" even when the shop shows no decimals, and 5001 prefills "50.01" while the
    // change shows three places.
    const std::vector<Case> cases{
        {"two decimals", "2", 1825, "68.25", "0.00 ج.م"},
        {"shown without decimals", "0", 1825, "68.25", "0 ج.م"},
        {"shown with three", "3", 1, "50.01", "0.000 ج.م"},
    };
    const auto cheese = product("جبن", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t->settingsDao().setValues({{"decimal_places", c.decimals}});
        auto row = *t->productsDao().getById(cheese);
        row.unitPrice = c.price;
        t->productsDao().updateProduct(row);
        cart.clearCart();
        add(bread);
        add(cheese);
        // Card and a typed amount are set before start to show that start returns to cash and
        // replaces the typed amount with the total.
        vm.setMethod("card");
        vm.setReceivedText("7");
        vm.start();
        EXPECT_EQ(vm.method(), "cash");
        EXPECT_EQ(vm.receivedText(), c.received);
        EXPECT_EQ(vm.changeText(), c.change);
        EXPECT_EQ(vm.shortfallText(), "");
        EXPECT_TRUE(vm.canPay()) << "Enter pays the prefilled amount";
    }
    cart.clearCart();
    vm.start();
    EXPECT_EQ(vm.receivedText(), "") << "nothing to prefill for an empty cart";
}

TEST_F(CheckoutTest, EachMethodNamesItsKey) {
    const QVariantList rows = vm.methods();
    ASSERT_EQ(rows.size(), 5);
    const std::vector<std::pair<QString, QString>> expected{
        {"cash", "F5"}, {"card", "F6"}, {"wallet", "F7"}, {"split", "F8"}, {"credit", "F9"}};
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap row = rows[i].toMap();
        SCOPED_TRACE(row["code"].toString().toStdString());
        EXPECT_EQ(row["code"].toString(), expected[i].first) << "the keys follow the buttons' order";
        EXPECT_EQ(row["hint"].toString(), expected[i].second);
        // Ties each hint to the first key sequence registered for that method's action, so a
        // changed binding fails here.
        EXPECT_EQ(TillKeys::sequences(TillKeys::methodAction(expected[i].first)).value(0), expected[i].second)
            << "the hint is the key that works";
        EXPECT_EQ(row["accessibleName"].toString(), row["label"].toString() + "، " + expected[i].second);
    }
}

TEST_F(CheckoutTest, TheDueDateStaysWithinTenYearsFromToday) {
    // The clock is pinned: the picker opens 30 days after today, and allowed due dates run from
    // today to 3650 days later.
    AppEnvironment::overrideClock([] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); });
    EXPECT_EQ(vm.dueDateButtonText(), "تحديد موعد سداد اختياري");
    EXPECT_EQ(vm.dueDatePickerStart(), QDate(2026, 4, 9));
    EXPECT_EQ(vm.firstDueDate(), QDate(2026, 3, 10));
    EXPECT_EQ(vm.lastDueDate(), QDate(2026, 3, 10).addDays(3650));
    // Dates one day before the first allowed date and one day past the last are ignored, so the
    // button text stays unchanged.
    vm.setDueDate(QDate(2026, 3, 9));
    EXPECT_EQ(vm.dueDateButtonText(), "تحديد موعد سداد اختياري") << "yesterday is refused";
    vm.setDueDate(QDate(2026, 3, 10).addDays(3651));
    EXPECT_EQ(vm.dueDateButtonText(), "تحديد موعد سداد اختياري");
    vm.setDueDate(QDate(2026, 5, 1));
    EXPECT_EQ(vm.dueDateButtonText(), "موعد السداد: 2026-05-01");
    EXPECT_EQ(vm.dueDatePickerStart(), QDate(2026, 5, 1));

    const auto someone = customer("كريم");
    cart.setCustomer(someone, QString("كريم"));
    vm.setMethod("credit");
    // Credit with a customer and 10.00 paid now; the invoice should store 1000 cents paid and end
    // its notes with the due date.
    vm.setPaidNowText("10");
    vm.pay();
    // The reset comes before the assertions, so an ASSERT that returns early cannot leave the
    // pinned clock in place.
    AppEnvironment::resetOverrides();
    ASSERT_EQ(successes.size(), 1) << failures.join(" | ").toStdString();
    const auto invoice = t->invoicesDao().getById(invoiceCount());
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->status, "credit");
    EXPECT_EQ(invoice->paidAmount, 1000);
    EXPECT_TRUE(invoice->notes.value_or("").endsWith("موعد السداد: 2026-05-01")) << invoice->notes.value_or("").toStdString();
}

TEST_F(CheckoutTest, APostedSaleEmptiesTheCartStoresTheInvoiceAndPrints) {
    // 60.00 received against 50.00 should be stored as 6000 paid and 1000 change.
    vm.setReceivedText("60");
    ASSERT_TRUE(vm.canPay());
    vm.pay();
    ASSERT_EQ(successes.size(), 1) << failures.join(" | ").toStdString();
    EXPECT_EQ(successes[0], "تم إتمام البيع بنجاح - رقم الفاتورة: " + vm.lastInvoiceNumber());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(cart.state().isEmpty());
    EXPECT_FALSE(vm.processing());
    EXPECT_FALSE(vm.canPay());
    ASSERT_EQ(invoiceCount(), 1);
    const auto invoice = t->invoicesDao().getById(1);
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->invoiceNumber, vm.lastInvoiceNumber());
    EXPECT_EQ(invoice->total, 5000);
    EXPECT_EQ(invoice->paidAmount, 6000);
    EXPECT_EQ(invoice->changeAmount, 1000);
    EXPECT_EQ(invoice->userId, 1);
    EXPECT_EQ(t->productsDao().getById(bread)->stockQty, 9);
    // The system print dialog may open for it: only after the checkout dialog has closed.
    EXPECT_TRUE(printer.jobs.empty()) << "printing started before the success was announced";
    ASSERT_TRUE(test::waitUntil([&] { return printer.jobs.size() == 1u; }));
    EXPECT_EQ(printer.jobs[0].receipt.invoiceNumber, vm.lastInvoiceNumber());
    EXPECT_EQ(printer.jobs[0].receipt.cashierName, auth->userName());
}

TEST_F(CheckoutTest, PrintingThatFailsLaterShowsTheWarningOnceItEnds) {
    printer.deferred = true;
    printer.result = PrintOutcome{false, "الطابعة غير متصلة"};
    vm.setMethod("card");
    vm.pay();
    ASSERT_EQ(successes.size(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return printer.pending.has_value(); }));
    EXPECT_TRUE(warnings.isEmpty()) << "printing is still under way";
    // progress stays busy while the deferred job is pending, and the warning waits until it ends.
    EXPECT_TRUE(progress.busy());
    printer.finishPending();
    ASSERT_TRUE(test::waitUntil([&] { return !warnings.isEmpty(); }));
    EXPECT_EQ(warnings[0], salePrintWarning(printer.result));
    EXPECT_FALSE(progress.busy());

    // Printing that already failed when the sale returns is reported at once.
    printer.deferred = false;
    add(bread);
    vm.start();
    vm.setMethod("wallet");
    vm.pay();
    ASSERT_TRUE(test::waitUntil([&] { return warnings.size() == 2; }));
    EXPECT_EQ(warnings[1], "تم البيع، لكن تعذرت الطباعة: الطابعة غير متصلة");

    // A good print says nothing more.
    printer.deferred = true;
    // The outcome is reset to its default and pending is cleared, so the wait below sees this
    // sale's job and not the one before.
    printer.result = PrintOutcome{};
    printer.pending.reset();
    add(bread);
    vm.start();
    vm.setMethod("card");
    vm.pay();
    ASSERT_TRUE(test::waitUntil([&] { return printer.pending.has_value(); }));
    printer.finishPending();
    ASSERT_TRUE(test::waitUntil([&] { return !progress.busy(); }));
    EXPECT_EQ(warnings.size(), 2);
}

TEST_F(CheckoutTest, AFailedSaleKeepsTheCartAndWhatWasTyped) {
    // 11 is one more than the 10 in stock, so the sale fails.
    cart.updateQty(0, 11);  // one more than in stock
    vm.setReceivedText("1000");
    vm.pay();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], "حدث خطأ: المخزون غير كاف للصنف: خبز");
    EXPECT_EQ(vm.errorText(), failures[0]);
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_EQ(cart.state().items.size(), 1u);
    EXPECT_EQ(cart.state().items[0].qty, 11);
    // The typed amount and the method survive the failure, so the cashier can pay again without
    // retyping.
    EXPECT_EQ(vm.receivedText(), "1000");
    EXPECT_EQ(vm.method(), "cash");
    EXPECT_FALSE(vm.processing());
    EXPECT_TRUE(vm.canPay()) << "the cashier can try again";
    EXPECT_EQ(invoiceCount(), 0);
    EXPECT_TRUE(printer.jobs.empty());

    cart.updateQty(0, 10);
    vm.pay();
    EXPECT_EQ(successes.size(), 1);
    // Once the quantity fits the stock, the same inputs post and the error text is cleared.
    EXPECT_EQ(vm.errorText(), "");
}

TEST(SplitPayment, PartsAreAddedOnlyWithinWhatRemains) {
    SplitPaymentModel split;
    // 10000 cents with no parts yet: the hint offers the whole amount, and nothing can be
    // confirmed.
    split.start(std::int64_t{10000}, std::vector<SplitPart>{});
    EXPECT_EQ(split.totalText(), "الإجمالي: 100.00 ج.م");
    EXPECT_EQ(split.remainingText(), "المتبقي: 100.00 ج.م");
    EXPECT_EQ(split.amountHint(), "100.00");
    EXPECT_FALSE(split.canConfirm());

    // The method starts as cash, so this part is stored as 3000 cents cash before the switch to
    // card.
    EXPECT_TRUE(split.addPart("30"));
    split.setMethod("card");
    EXPECT_EQ(split.payRemainingText(), "دفع المتبقي (70.00 ج.م)");
    // 120.00 is more than the 70.00 left; zero, negative and unreadable amounts are refused too.
    EXPECT_FALSE(split.addPart("120")) << "more than remains";
    EXPECT_FALSE(split.addPart("0"));
    EXPECT_FALSE(split.addPart("-5"));
    EXPECT_FALSE(split.addPart("abc"));
    EXPECT_EQ(split.parts().size(), 1u);
    // Adds the 7000 cents left, using the current card method; the second call below adds nothing.
    split.payRemaining();
    const std::vector<SplitPart> expected{{"cash", 3000}, {"card", 7000}};
    EXPECT_EQ(split.parts(), expected);
    EXPECT_EQ(split.remaining(), 0);
    EXPECT_EQ(split.remainingText(), "");
    EXPECT_FALSE(split.canAdd());
    EXPECT_TRUE(split.canConfirm());
    split.payRemaining();
    EXPECT_EQ(split.parts().size(), 2u) << "nothing remains to add";

    const QVariantList rows = split.partRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["label"].toString(), "نقداً");
    EXPECT_EQ(rows[1].toMap()["label"].toString(), "بطاقة");
    // Positions are one-based, so the second row reads 2.
    EXPECT_EQ(rows[1].toMap()["position"].toInt(), 2);
    EXPECT_EQ(rows[1].toMap()["amountText"].toString(), "70.00 ج.م");

    // Removing the cash part returns its 3000 cents to what remains.
    split.removePart(0);
    EXPECT_EQ(split.remaining(), 3000);
    split.setMethod("cheque");
    EXPECT_EQ(split.method(), "card") << "cash, card and wallet only";
}

TEST_F(CheckoutTest, TheSplitDialogWorksOnItsOwnCopy) {
    vm.setMethod("split");
    SplitPaymentModel split;
    // start takes the checkout's total and parts, but parts added here reach the checkout only
    // through setSplitParts with result().
    split.start(vm.totalCents(), vm.splitPartsVariant());
    split.addPart("20");
    EXPECT_TRUE(vm.splitPartsVariant().isEmpty()) << "closing without confirming changes nothing";
    split.payRemaining();
    vm.setSplitParts(split.result());
    EXPECT_TRUE(vm.canPay());
    vm.pay();
    ASSERT_EQ(successes.size(), 1) << failures.join(" | ").toStdString();
    const auto invoice = t->invoicesDao().getById(1);
    EXPECT_EQ(invoice->paymentMethod, "split");
    // Both parts are cash, the split model's starting method, which is never changed here.
    EXPECT_EQ(invoice->notes, std::optional<QString>("دفع مقسم: نقدي 20.00 ج.م + نقدي 30.00 ج.م"));
}

}  // namespace
