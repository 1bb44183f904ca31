/*
 * Checks the point-of-sale cart panel: the view model's header, totals and discount texts, the
 * per-line list model, the line discount form, the cart discount field, and the controller that
 * applies discounts or holds them for a manager's PIN. Each view model is handed the fixture's
 * cart with setCart and then follows the cart's changes by itself, so most checks change the cart
 * directly and read the texts back. Amounts are integers in hundredths, so 5700 shows as 57.00.
 * The discount tests sign in first, because the controller weighs each discount against the
 * signed-in user's role.
 */
#include "pos/cart_discount_controller.h"
#include "pos/cart_discount_field.h"
#include "pos/cart_line_discount_form.h"
#include "pos/cart_panel_view_model.h"
#include "core/formatting/bidi_text.h"
#include "pos_view_model_fixture.h"
#include "support/wait.h"

using namespace ledgra;

namespace {

// Adds two products before each test and keeps their ids; the cart starts empty, so each test adds
// the lines it needs.
class CartPanelTest : public test::PosViewModelTest {
protected:
    void SetUp() override {
        PosViewModelTest::SetUp();
        // Prices are in hundredths: 5700 shows as 57.00 and 2500 as 25.00, and every total below
        // is worked from these.
        tea = product("شاي", 5700);
        cake = product("كعك", 2500);
    }
    // Product ids, zero until SetUp fills them; add() and the bundle components below refer to
    // products by these ids.
    std::int64_t tea = 0, cake = 0;
};

TEST_F(CartPanelTest, TotalsFollowTheTaxSettingsAndTheShopsCurrency) {
    struct Case {
        const char* name;
        SettingsMap settings;
        const char* taxLabel;
        const char* taxText;
        const char* totalText;
    };
    // Worked from two teas, 114.00. Tax included at 14% is the part of the price above 114.00 /
    // 1.14 = 100.00, so the tax row is 14.00 and the total is unchanged. Tax added is 114.00 ×
    // 0.14 = 15.96 on top, giving 129.96. A rate of 0 with tax enabled shows no tax row, the same
    // as tax disabled.
    const std::vector<Case> cases{
        {"no tax", {{"tax_enabled", "false"}}, "", "", "114.00 ر.س"},
        {"included", {{"tax_enabled", "true"}, {"tax_rate", "14"}, {"tax_included_in_price", "true"}},
         "الضريبة المتضمنة", "14.00 ر.س", "114.00 ر.س"},
        {"added", {{"tax_enabled", "true"}, {"tax_rate", "14"}, {"tax_included_in_price", "false"}},
         "الضريبة", "15.96 ر.س", "129.96 ر.س"},
        {"rate 0 is no tax", {{"tax_enabled", "true"}, {"tax_rate", "0"}}, "", "", "114.00 ر.س"},
    };
    add(tea, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = c.settings;
        // Every case sets the same symbol, so the expected texts differ only in their tax rows.
        settings["currency_symbol"] = "ر.س";
        // The settings are written before the view model is built, so each case checks what a
        // freshly opened panel reads, not a later update.
        t->settingsDao().setValues(settings);
        CartPanelViewModel vm;  // reads the settings as it opens
        vm.setCart(&cart);
        EXPECT_TRUE(vm.settingsLoaded());
        EXPECT_EQ(vm.subtotalText(), "114.00 ر.س");
        EXPECT_EQ(vm.taxLabel(), c.taxLabel);
        EXPECT_EQ(vm.taxText(), c.taxText);
        EXPECT_EQ(vm.totalText(), c.totalText);
        // No discount was given, so both discount rows are empty text rather than a zero amount.
        EXPECT_EQ(vm.itemsDiscountText(), "");
        EXPECT_EQ(vm.cartDiscountText(), "");
    }
}

TEST_F(CartPanelTest, SettingsChangedElsewhereReachTheOpenPanel) {
    add(tea);
    CartPanelViewModel vm;
    vm.setCart(&cart);
    EXPECT_EQ(vm.totalText(), "57.00 ج.م");
    // Written through the settings store while the panel is open; the panel is checked only after
    // processEvents has let queued notifications run.
    t->settingsDao().setValues({{"currency_symbol", "$"}, {"decimal_places", "3"}});
    test::processEvents();
    // Three decimal places are applied to the same 57.00 total, giving 57.000.
    EXPECT_EQ(vm.totalText(), "57.000 $");
    EXPECT_EQ(vm.currencySymbol(), "$");
}

TEST_F(CartPanelTest, DiscountRowsShowWhatWasTakenOff) {
    add(tea, 2);  // 114.00
    CartPanelViewModel vm;
    vm.setCart(&cart);
    const DiscountActor admin{UserRole::admin, std::nullopt};
    const auto settings = PosSaleService::loadSettings(*t);
    cart.setItemDiscount(0, false, 14, admin, settings);  // 100.00 left
    cart.setCartDiscount(true, 10, admin, settings);      // 10.00 off
    // Discount amounts are negative and wrapped by bidi::isolateLtr, so the minus sign and the
    // digits keep their order inside right-to-left text; the symbol stays outside the isolate.
    EXPECT_EQ(vm.itemsDiscountText(), bidi::isolateLtr("-14.00") + " ج.م");
    EXPECT_EQ(vm.cartDiscountText(), bidi::isolateLtr("-10.00") + " ج.م");
    // 114.00 less the 14.00 line discount is 100.00, and 10% of that is 10.00, so the cart
    // percentage is taken after line discounts. Taken on 114.00 it would have given 88.60 instead
    // of 90.00.
    EXPECT_EQ(vm.totalText(), "90.00 ج.م");
}

TEST_F(CartPanelTest, HeaderCustomerTableAndHeldInvoiceTexts) {
    CartPanelViewModel vm;
    vm.setCart(&cart);
    EXPECT_TRUE(vm.isEmpty());
    // An empty cart shows no count rather than zero items, and the default customer name with no
    // details.
    EXPECT_EQ(vm.itemsCountText(), "");
    EXPECT_EQ(vm.customerName(), "عميل عابر");
    EXPECT_EQ(vm.customerDetails(), "");
    EXPECT_FALSE(vm.hasDelivery());
    EXPECT_EQ(vm.tableText(), "");
    EXPECT_EQ(vm.heldInvoiceText(), "");

    add(tea, 2);
    add(cake, 3);
    // The count is of units, not lines: two teas and three cakes give 5.
    EXPECT_EQ(vm.itemsCountText(), "5 أصناف");
    cart.setCustomer(7, QString("منى"), QString("0100 123"), std::nullopt);
    EXPECT_EQ(vm.customerName(), "منى");
    EXPECT_EQ(vm.customerDetails(), bidi::isolateLtr("0100 123"));
    EXPECT_FALSE(vm.hasDelivery());
    // With an address as well, the address follows the isolated phone after a dash, and an address
    // is what turns on hasDelivery.
    cart.setCustomer(7, QString("منى"), QString("0100 123"), QString("شارع النيل"));
    EXPECT_EQ(vm.customerDetails(), bidi::isolateLtr("0100 123") + " - شارع النيل");
    EXPECT_TRUE(vm.hasDelivery());
    cart.setCustomer(7, QString("منى"), std::nullopt, QString("شارع النيل"));
    // With no phone, the details are the address alone, with no leading dash.
    EXPECT_EQ(vm.customerDetails(), "شارع النيل");
    cart.setTable(3, QString("5"));
    EXPECT_EQ(vm.tableText(), "طاولة: 5");
    // A held invoice loaded with no customer replaces the customer set above, so the name falls
    // back to the default. The invoice number is isolated like the phone.
    cart.loadPendingInvoice(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 9, "TLR-000009",
                            cart.state().items, std::nullopt, std::nullopt);
    EXPECT_EQ(vm.heldInvoiceText(), "فاتورة معلقة: " + bidi::isolateLtr("TLR-000009"));
    EXPECT_EQ(vm.customerName(), "عميل عابر");
}

// Counts what the list view is told, to prove a change touches only its row.
struct ModelEvents {
    // Counts of each kind of model signal since construction.
    int inserted = 0, removed = 0, changed = 0, resets = 0;
    // Rows of the most recent dataChanged range, -1 until one arrives; they show which rows the
    // last change covered.
    int firstChanged = -1, lastChanged = -1;
    // Connects to the model's own signals, so the counts cover everything the list view would be
    // told.
    explicit ModelEvents(QAbstractItemModel& m) {
        QObject::connect(&m, &QAbstractItemModel::rowsInserted, [this] { ++inserted; });
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved, [this] { ++removed; });
        QObject::connect(&m, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&m, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
            ++changed;
            firstChanged = a.row();
            lastChanged = b.row();
        });
    }
};

TEST_F(CartPanelTest, TheStepperChangesOneRowAndMinusAtOneRemovesTheLine) {
    CartPanelViewModel vm;
    vm.setCart(&cart);
    // The view model's lines model is watched before anything is added, so both inserts are
    // counted.
    CartLinesModel& lines = *vm.lines();
    ModelEvents events(lines);
    add(tea);
    add(cake);
    EXPECT_EQ(events.inserted, 2);
    ASSERT_EQ(lines.rowCount(), 2);
    // Reads one role of one row as text.
    auto text = [&](int row, CartLinesModel::Role role) { return lines.data(lines.index(row), role).toString(); };
    EXPECT_EQ(text(1, CartLinesModel::NameRole), "كعك");
    EXPECT_EQ(text(1, CartLinesModel::UnitQtyRole), "25.00 ج.م × 1");

    // A quantity change must be a single dataChanged covering row 1 to row 1, with no insert,
    // removal or reset.
    vm.increase(1);
    EXPECT_EQ(events.changed, 1);
    EXPECT_EQ(events.firstChanged, 1);
    EXPECT_EQ(events.lastChanged, 1);
    EXPECT_EQ(text(1, CartLinesModel::UnitQtyRole), "25.00 ج.م × 2");
    EXPECT_EQ(text(1, CartLinesModel::LineTotalRole), "50.00 ج.م");
    vm.decrease(1);
    EXPECT_EQ(cart.state().items[1].qty, 1);

    vm.decrease(0);  // quantity 1: the line goes
    ASSERT_EQ(cart.state().items.size(), 1u);
    EXPECT_EQ(cart.state().items[0].name, "كعك");
    // Removing the first line is one row removal, and the cake moves up to row 0.
    EXPECT_EQ(events.removed, 1);
    EXPECT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(text(0, CartLinesModel::NameRole), "كعك");

    vm.removeLine(0);
    EXPECT_TRUE(vm.isEmpty());
    EXPECT_EQ(events.removed, 2);
    // Emptying the cart line by line sends only row removals and never a reset.
    EXPECT_EQ(events.resets, 0);

    add(tea);
    add(cake);
    // clearCart on the view model empties both the cart and the list.
    vm.clearCart();
    EXPECT_TRUE(cart.state().isEmpty());
    EXPECT_EQ(lines.rowCount(), 0);
}

TEST_F(CartPanelTest, LineTileTextsForOffersNotesAndDiscounts) {
    // An offer line built by hand with two components; it starts with no notes and no discount.
    CartItem offer;
    offer.productId = 99;
    offer.name = "وجبة";
    offer.unitPrice = 12000;
    offer.isOffer = true;
    // Each component holds a product id, an empty optional, a name and a quantity; the tile joins
    // them as name × quantity with " + ".
    offer.bundleComponents = {{tea, std::nullopt, "شاي", 2}, {cake, std::nullopt, "كعك", 1}};
    cart.addItem(offer);
    CartLinesModel lines;
    lines.setCart(&cart);
    auto value = [&](CartLinesModel::Role role) { return lines.data(lines.index(0), role); };
    EXPECT_EQ(value(CartLinesModel::ComponentsRole).toString(), "شاي × 2 + كعك × 1");
    EXPECT_EQ(value(CartLinesModel::NotesButtonRole).toString(), "ملاحظات");
    EXPECT_EQ(value(CartLinesModel::DiscountButtonRole).toString(), "خصم صنف");
    EXPECT_FALSE(value(CartLinesModel::HasDiscountRole).toBool());

    // Notes are shown trimmed of surrounding spaces.
    cart.setItemNotes(0, "  بدون سكر ");
    // An amount discount of 20.00 on the 120.00 offer leaves 100.00. Once notes and a discount
    // exist, both buttons switch to their edit texts.
    cart.setItemDiscount(0, false, 20, {UserRole::admin, std::nullopt}, PosSaleService::loadSettings(*t));
    EXPECT_EQ(value(CartLinesModel::NotesRole).toString(), "بدون سكر");
    EXPECT_EQ(value(CartLinesModel::NotesButtonRole).toString(), "تعديل الملاحظات");
    EXPECT_EQ(value(CartLinesModel::DiscountButtonRole).toString(), "تعديل الخصم");
    EXPECT_TRUE(value(CartLinesModel::HasDiscountRole).toBool());
    EXPECT_EQ(value(CartLinesModel::LineTotalRole).toString(), "100.00 ج.م");
}

// Discount fixture: the controller works on the fixture's cart for the signed-in user. Refusals
// are collected with their messages so each test can check that none happened, and approval
// requests are counted.
class CartDiscountTest : public CartPanelTest {
protected:
    void SetUp() override {
        CartPanelTest::SetUp();
        ASSERT_TRUE(auth->signIn("7403"));  // the administrator: no limit
        controller.setCart(&cart);
        controller.setAuth(auth.get());
        // Only refusals are kept here; a test that needs applied results connects its own
        // listener.
        QObject::connect(&controller, &CartDiscountController::finished, [this](bool applied, const QString& m) {
            if (!applied) failures << m;
        });
        QObject::connect(&controller, &CartDiscountController::approvalRequested, [this] { ++approvalRequests; });
    }
    CartDiscountController controller;
    QStringList failures;
    int approvalRequests = 0;
};

// Reopening a percentage discount shows the percentage, so applying it again changes nothing.
TEST_F(CartDiscountTest, TheLineDialogReopensWithTheDiscountAsItWasGiven) {
    add(tea, 3);  // 171.00
    LineDiscountForm form;
    form.setCart(&cart);
    ASSERT_TRUE(form.open(0));
    EXPECT_EQ(form.title(), "خصم شاي");
    EXPECT_FALSE(form.percentMode());
    EXPECT_EQ(form.initialText(), "");
    EXPECT_EQ(form.fieldLabel(), "قيمة الخصم");
    EXPECT_EQ(form.suffix(), "ج.م");

    // The comma is read as a decimal point: 12.5% of 171.00 is 21.375, stored as 2138 hundredths.
    ASSERT_TRUE(controller.applyLine(0, true, "12,5"));
    EXPECT_EQ(cart.state().items[0].discount, 2138);  // 21.375 rounded
    ASSERT_TRUE(form.open(0));
    // The form reopens in the mode the discount was given in, with the percentage worked back from
    // the stored amount.
    EXPECT_TRUE(form.percentMode());
    EXPECT_EQ(form.fieldLabel(), "نسبة الخصم");
    EXPECT_EQ(form.suffix(), "%");
    EXPECT_EQ(form.initialText(), "12.5");
    // In amount mode the suffix is whatever setCurrencySymbol gave it; percent mode always shows
    // %.
    form.setPercentMode(false);
    form.setCurrencySymbol("ر.س");
    EXPECT_EQ(form.suffix(), "ر.س") << "an amount takes the shop's symbol";
    form.setPercentMode(true);
    // Applying the pre-filled 12.5 again gives the same 2138, because percentText picks a
    // percentage that maps back to the stored amount.
    ASSERT_TRUE(controller.applyLine(0, form.percentMode(), form.initialText()));
    EXPECT_EQ(cart.state().items[0].discount, 2138) << "applying the pre-filled text again keeps the discount";

    // An amount discount reopens as the amount with two decimals.
    ASSERT_TRUE(controller.applyLine(0, false, "5"));
    ASSERT_TRUE(form.open(0));
    EXPECT_FALSE(form.percentMode());
    EXPECT_EQ(form.initialText(), "5.00");

    // removeLine clears the line's discount and its percent flag. open refuses index 3 because the
    // cart holds a single line.
    controller.removeLine(0);
    EXPECT_EQ(cart.state().items[0].discount, 0);
    EXPECT_FALSE(cart.state().items[0].discountIsPercent);
    EXPECT_FALSE(form.open(3));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(" | ").toStdString();
}

TEST(LineDiscountPercentText, IsTheShortestPercentageGivingTheSameDiscount) {
    struct Case {
        std::int64_t discount, gross;
        const char* text;
    };
    // Each text must turn back into the same discount through lineDiscountFor. For 1000 of 9999,
    // 10% is 999.9, which rounds to 1000, so "10" is enough. For 1 of 3, 33% is 0.99, which rounds
    // to 1. 3333 of 10000 needs 33.33, and no discount gives empty text.
    for (const Case& c : std::vector<Case>{{1000, 10000, "10"},
                                           {1000, 9999, "10"},
                                           {1250, 10000, "12.5"},
                                           {1, 3, "33"},
                                           {3333, 10000, "33.33"},
                                           {10000, 10000, "100"},
                                           {0, 10000, ""}}) {
        const QString text = LineDiscountForm::percentText(c.discount, c.gross);
        EXPECT_EQ(text, c.text) << c.discount << " of " << c.gross;
        // A zero discount has no percentage to turn back, so only positive discounts are checked
        // both ways.
        if (c.discount > 0) {
            EXPECT_EQ(CartNotifier::lineDiscountFor(c.gross, true, text.toDouble()), c.discount);
        }
    }
}

TEST_F(CartDiscountTest, TheCartFieldAppliesWhatIsTypedOnCommitAndTheToggleClears) {
    add(tea, 2);  // 114.00
    CartDiscountField field;
    field.setController(&controller);
    // The field is focused before typing; a commit comes from Enter or from losing focus.
    field.setFocused(true);
    EXPECT_FALSE(field.percentMode());
    EXPECT_EQ(field.suffix(), "ج.م");
    EXPECT_EQ(field.toggleTooltip(), "خصم نسبة");

    // Toggling swaps the suffix and the tooltip, and the tooltip names the mode the toggle would
    // switch to.
    field.toggleMode();
    EXPECT_TRUE(field.percentMode());
    EXPECT_EQ(field.suffix(), "%");
    EXPECT_EQ(field.toggleTooltip(), "خصم مبلغ");
    // Each edit is only a draft; nothing reaches the cart before commit.
    field.edit("1");
    field.edit("10");
    EXPECT_EQ(cart.state().cartDiscount(), 0) << "the digits on the way are not applied";
    EXPECT_TRUE(field.hasDraft());
    field.commit();  // Enter
    EXPECT_FALSE(field.hasDraft());
    EXPECT_TRUE(cart.state().cartDiscountIsPercent);
    EXPECT_DOUBLE_EQ(cart.state().cartDiscountValue, 10.0);
    // 10% of 114.00 is 11.40, stored as 1140.
    EXPECT_EQ(cart.state().cartDiscount(), 1140);
    EXPECT_EQ(field.text(), "10");
    EXPECT_TRUE(field.canClear());

    field.toggleMode();  // to amount: empties the field and the discount
    EXPECT_FALSE(field.percentMode());
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(cart.state().cartDiscount(), 0);
    EXPECT_FALSE(cart.state().cartDiscountIsPercent);
    EXPECT_FALSE(field.canClear());

    // "7,5" is read as 7.5, stored as 750 and written back with two decimals.
    field.edit("7,5");
    field.setFocused(false);  // leaving the field commits too
    EXPECT_EQ(cart.state().cartDiscount(), 750);
    EXPECT_EQ(field.text(), "7.50") << "shown as the cart holds it";
    field.setFocused(true);
    // Text that is not a number commits as zero, which removes the discount.
    field.edit("abc");
    field.commit();
    EXPECT_EQ(cart.state().cartDiscount(), 0) << "unreadable text is 0";
    EXPECT_EQ(field.text(), "");
    field.edit("20");
    // clear drops the draft and leaves the discount at zero.
    field.clear();
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(field.hasDraft());
    EXPECT_EQ(cart.state().cartDiscount(), 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(" | ").toStdString();
}

// A field always shows the discount applied: a refused or held-back value
// leaves the cart as it was and the field returns to it, with the reason.
TEST_F(CartDiscountTest, ARefusedValueIsNotShownAsIfApplied) {
    // A manager and a cashier with their PINs. While approval is off, a cashier may give up to 10%
    // and anything more is refused.
    user("منى", "2222", "manager");
    user("سارة", "1111", "cashier");
    t->settingsDao().setValues({{"max_cashier_discount", "10"}, {"require_manager_for_discount", "false"}});
    auth->logout();
    ASSERT_TRUE(auth->signIn("1111"));
    add(tea, 2);  // 114.00: a cashier gives at most 11.40
    CartDiscountField field;
    field.setController(&controller);
    field.setFocused(true);

    // 2.00 is within the limit and applies at once.
    field.edit("2");
    field.commit();
    EXPECT_EQ(cart.state().cartDiscount(), 200);
    EXPECT_EQ(field.text(), "2.00");
    // 20.00 is above the cashier's 11.40, so it is refused with the limit in the message.
    field.edit("20");
    EXPECT_EQ(field.text(), "20") << "what is being typed stays while typing";
    field.commit();
    EXPECT_EQ(cart.state().cartDiscount(), 200) << "refused: the cart keeps its discount";
    EXPECT_EQ(field.text(), "2.00") << "and the field shows it again";
    EXPECT_FALSE(field.hasDraft());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], "الخصم يتجاوز الحد المسموح للكاشير (10%)");

    // With a manager's approval on: held back until the PIN, the field shows what applies meanwhile.
    t->settingsDao().setValue("require_manager_for_discount", "true");
    // The same 20.00 now asks for approval instead of failing, so no new failure is added and the
    // field keeps showing 2.00.
    field.edit("20");
    field.commit();
    EXPECT_EQ(approvalRequests, 1);
    EXPECT_TRUE(controller.approvalPending());
    EXPECT_EQ(field.text(), "2.00");
    EXPECT_EQ(cart.state().cartDiscount(), 200);
    field.setFocused(false);  // the PIN dialog takes the focus
    bool applied = false;
    // A second listener that records whether the approved discount was applied.
    QObject::connect(&controller, &CartDiscountController::finished, [&](bool ok, const QString&) { applied = ok; });
    // The manager's PIN. The answer arrives later, so the test waits until checking ends.
    ASSERT_TRUE(controller.approve("2222"));
    ASSERT_TRUE(test::waitUntil([&] { return !controller.checking(); }));
    EXPECT_TRUE(applied);
    EXPECT_EQ(cart.state().cartDiscount(), 2000);
    EXPECT_EQ(field.text(), "20.00") << "the approved discount is what the field shows";

    // Committing the discount as it stands asks no one again.
    field.setFocused(true);
    // 20.00 equals the discount already in place, so the commit asks for no approval and the
    // earlier approval stays on the cart.
    field.edit("20.00");
    field.commit();
    EXPECT_EQ(approvalRequests, 1);
    EXPECT_EQ(cart.state().cartDiscount(), 2000);
    EXPECT_TRUE(cart.state().cartDiscountApproval.has_value());
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(CartDiscountTest, TheCartFieldFollowsTheCartOutsideADraft) {
    add(tea, 2);
    const DiscountActor admin{UserRole::admin, std::nullopt};
    cart.setCartDiscount(true, 12.5, admin, PosSaleService::loadSettings(*t));
    CartDiscountField field;
    // The field takes its mode and text from the cart as soon as it gets the controller.
    field.setController(&controller);
    EXPECT_TRUE(field.percentMode()) << "starts from the cart";
    // The percentage 12.5 shows as 12.50 and 15 as 15, while amounts show two decimals.
    EXPECT_EQ(field.text(), "12.50");
    cart.setCartDiscount(true, 15, admin, PosSaleService::loadSettings(*t));
    EXPECT_EQ(field.text(), "15");
    cart.setCartDiscount(false, 3.5, admin, PosSaleService::loadSettings(*t));
    EXPECT_FALSE(field.percentMode());
    EXPECT_EQ(field.text(), "3.50");

    field.setFocused(true);
    cart.setCartDiscount(false, 4, admin, PosSaleService::loadSettings(*t));
    EXPECT_EQ(field.text(), "4.00") << "focused without a draft: still the cart's";
    // While a draft is under way, a cart change does not overwrite the typing. Losing focus
    // commits "3.", which reads as 3 and is shown as 3.00.
    field.edit("3.");
    cart.setCartDiscount(false, 3, admin, PosSaleService::loadSettings(*t));
    EXPECT_EQ(field.text(), "3.") << "what is being typed stays";
    field.setFocused(false);
    EXPECT_EQ(field.text(), "3.00");
    cart.clearCart();  // a posted sale
    EXPECT_EQ(field.text(), "");
}

TEST_F(CartDiscountTest, ACashiersDiscountAboveTheLimitWaitsForAManagersPin) {
    user("منى", "2222", "manager");
    user("سارة", "1111", "cashier");
    // Approval on: a cashier's discount above 10% waits for a manager's PIN instead of failing.
    t->settingsDao().setValues({{"max_cashier_discount", "10"}, {"require_manager_for_discount", "true"}});
    auth->logout();
    ASSERT_TRUE(auth->signIn("1111"));
    add(tea, 2);  // 114.00

    // 10% of 114.00 is 11.40, exactly the limit, so it applies at once.
    EXPECT_TRUE(controller.applyLine(0, true, "10")) << "within the limit";
    EXPECT_EQ(cart.state().items[0].discount, 1140);

    // 50% would be 57.00. applyLine returns false, asks for approval once and leaves the line as
    // it was.
    EXPECT_FALSE(controller.applyLine(0, true, "50"));
    EXPECT_EQ(approvalRequests, 1);
    EXPECT_TRUE(controller.approvalPending());
    EXPECT_EQ(controller.approvalReason(), "الخصم يتجاوز الحد المسموح للكاشير (10%)، ويلزم رمز مدير للموافقة عليه");
    EXPECT_EQ(cart.state().items[0].discount, 1140) << "nothing changes before the approval";

    std::vector<bool> finished;
    QObject::connect(&controller, &CartDiscountController::finished,
                     [&](bool applied, const QString&) { finished.push_back(applied); });
    // The PIN is checked on a worker; the answer comes back through the event loop.
    ASSERT_TRUE(controller.approve("1111"));
    EXPECT_TRUE(controller.checking());
    EXPECT_FALSE(controller.approve("2222")) << "one check at a time";
    ASSERT_TRUE(test::waitUntil([&] { return !controller.checking(); }));
    EXPECT_TRUE(finished.empty()) << "a cashier cannot approve: the discount keeps waiting";
    EXPECT_EQ(controller.approvalError(), "رمز المدير غير صحيح أو لا يملك صلاحية الموافقة");
    EXPECT_TRUE(controller.approvalPending());
    EXPECT_EQ(cart.state().items[0].discount, 1140);
    // The manager's PIN applies the held 50%, giving 5700 with the manager recorded as approver.
    ASSERT_TRUE(controller.approve("2222"));
    ASSERT_TRUE(test::waitUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_FALSE(controller.approvalPending());
    EXPECT_EQ(cart.state().items[0].discount, 5700);
    ASSERT_TRUE(cart.state().items[0].discountApproval.has_value());
    EXPECT_EQ(cart.state().items[0].discountApproval->approverRole(), UserRole::manager);

    EXPECT_FALSE(controller.applyCart(false, "60"));  // above 10 % of 57.00
    EXPECT_TRUE(controller.approvalPending());
    // The cart discount is held the same way as the line discount. Cancelling while the PIN check
    // runs drops it, and the check's answer then applies nothing.
    ASSERT_TRUE(controller.approve("2222"));
    controller.cancelApproval();  // while the PIN is being checked
    EXPECT_FALSE(controller.approvalPending());
    ASSERT_TRUE(test::waitUntil([&] { return !controller.checking(); }));
    EXPECT_EQ(finished.size(), 1u) << "a cancelled approval applies nothing";
    EXPECT_EQ(cart.state().cartDiscount(), 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(" | ").toStdString();

    // Without approvals the limit has no exception: refused with the reason.
    t->settingsDao().setValues({{"require_manager_for_discount", "false"}});
    // This refusal asks for no approval, so the count stays at the two requests from the line and
    // cart discounts, and the failure carries only the limit.
    EXPECT_FALSE(controller.applyCart(false, "60"));
    EXPECT_EQ(approvalRequests, 2);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0], "الخصم يتجاوز الحد المسموح للكاشير (10%)");
    EXPECT_EQ(cart.state().cartDiscount(), 0);
}

}  // namespace
