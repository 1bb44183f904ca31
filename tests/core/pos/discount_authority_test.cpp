/*
 * Tests who may grant a discount above a cashier's limit, and that the limit is enforced both when
 * the cart takes the discount and again when the sale is posted. Each test starts with fresh
 * users, products and settings built in the fixture. An approval only comes from
 * DiscountAuthority::approveWithPin, or from its worker-thread form, and it checks the typed PIN
 * against stored users. The resulting DiscountApproval goes into a DiscountActor and is passed to
 * the cart's discount setters. Posting through SalePostingService then checks the cart again,
 * using the stored role of the user who posts it.
 */
#include "core/auth/auth_notifier.h"
#include "core/auth/pin_hasher.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/errors/app_error.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/sale_posting.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/invoices_dao.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace ledgra;
using ledgra::test::TempDatabase;

// An approval cannot be made from a user id, nor from nothing: only approveWithPin makes one.
static_assert(!std::is_default_constructible_v<DiscountApproval>);
// An approval is also not built from a bare id, or from an id, role and request, so it cannot be
// forged without the PIN check.
static_assert(!std::is_constructible_v<DiscountApproval, std::int64_t>);
static_assert(!std::is_constructible_v<DiscountApproval, std::int64_t, UserRole, DiscountRequest>);
// A DiscountActor cannot be built from a role and a user id either.
static_assert(!std::is_constructible_v<DiscountActor, UserRole, std::int64_t>);

namespace {

// Four users with known PINs are created: manager 2222, admin 4444, cashier 1111 and an inactive
// manager 3333. There are two products, tea at 10000 and cake at 5000.
class DiscountApprovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();  // administrator 1 with an open session
        manager = addUser("منى", "2222", "manager");
        admin = addUser("عمر", "4444", "admin");
        cashier = addUser("سارة", "1111", "cashier");
        // Gets the manager role but is stored inactive, so its PIN must not approve anything.
        addUser("موقوف", "3333", "manager", false);
        // The cashier needs an open cash session of its own, so that sellAs(cashier) can post at
        // all.
        t->cashSessionsDao().insertSession(CashSessionsCompanion()
                                               .set(&CashSession::userId, cashier)
                                               .set(&CashSession::openingBalance, std::int64_t{0}));
        tea = addProduct("شاي", 10000);
        cake = addProduct("كعك", 5000);
        // Cashiers may discount at most 10% on their own, and going above that requires a
        // manager's approval.
        settings.maxCashierDiscountPercent = 10;
        settings.requireManagerForDiscount = true;
        // Created after the starter data and users exist, because PIN checks read these users.
        auth = std::make_unique<AuthNotifier>(*t);
    }
    std::int64_t addUser(const QString& name, const QString& pin, const QString& role, bool active = true) {
        return t->usersDao().insertUser(UsersCompanion()
                                            .set(&User::name, name)
                                            .set(&User::pinCode, PinHasher::hash(pin))
                                            .set(&User::role, role)
                                            .set(&User::isActive, active));
    }
    std::int64_t addProduct(const QString& name, std::int64_t price) {
        return t->productsDao().insertProduct(ProductsCompanion()
                                                  .set(&Product::nameAr, name)
                                                  .set(&Product::unitPrice, price)
                                                  .set(&Product::stockQty, std::int64_t{100}));
    }
    // Builds a cart line straight from the stored product row, with no discount on it.
    CartItem plain(std::int64_t id) { return CartItem::fromProduct(*t->productsDao().getById(id)); }
    // Posts the cart as `userId`; the Arabic reason when refused.
    std::optional<QString> sellAs(std::int64_t userId) {
        // Any AppError raised by posting becomes its user message, so a test can check the refusal
        // text.
        try {
            // The payment method is the same for every test, so a refusal can only come from the
            // discount or the user.
            SalePostingService(*t).completeSale(cart.state(), settings, PaymentInput{"card", {}, {}, {}, {}, {}},
                                                SaleContext{userId, QString("x"), BusinessType::retail, {}});
            return std::nullopt;
        } catch (const AppError& e) {
            return e.userMessage();
        }
    }
    // Counts every invoice row, so a test can tell whether a posting wrote one.
    std::int64_t invoices() { return t->connection().queryInt("SELECT COUNT(*) FROM invoices"); }
    // An approval by PIN, checked here or on a worker thread.
    std::optional<DiscountApproval> approve(const QString& pin, const DiscountRequest& request, bool onWorker) {
        if (!onWorker) return DiscountAuthority::approveWithPin(*auth, pin, request);
        // The nested optional separates "no answer yet" (outer empty) from "answered with no
        // approval" (inner empty).
        std::optional<std::optional<DiscountApproval>> answer;
        DiscountAuthority::beginApproveWithPin(*auth, pin, request,
                                               [&](const std::optional<DiscountApproval>& a) { answer = a; });
        // The callback must not run inside beginApproveWithPin itself, so the answer must still be
        // missing here.
        EXPECT_FALSE(answer.has_value()) << "the answer comes later, from the event loop";
        EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
        // If the wait timed out, this gives no approval, and the EXPECT above has already failed.
        return answer.value_or(std::nullopt);
    }

    TempDatabase t;
    std::unique_ptr<AuthNotifier> auth;
    CartNotifier cart;
    PosSaleSettings settings;
    std::int64_t manager = 0, admin = 0, cashier = 0, tea = 0, cake = 0;
    // Has the cashier role and no approval, and each case copies it before it attaches an
    // approval.
    const DiscountActor asCashier{UserRole::cashier, std::nullopt};
};

}  // namespace

TEST_F(DiscountApprovalTest, OnlyAnActiveManagersOrAdministratorsPinApproves) {
    cart.addItem(plain(tea));
    // 20% of one tea at 10000 gives an amount of 2000 on a base of 10000.
    const DiscountRequest request = *cart.itemDiscountRequest(0, true, 20);
    EXPECT_EQ(request.amount, 2000);
    EXPECT_EQ(request.base, 10000);
    struct Case {
        const char* pin;
        std::optional<std::int64_t> approver;
    };
    // Only an active manager or admin yields an approver id. A cashier, an inactive manager, an
    // unknown PIN and an empty PIN all get nothing.
    const Case cases[] = {
        {"2222", manager}, {"4444", admin},
        {"1111", std::nullopt},  // a cashier
        {"3333", std::nullopt},          // an inactive manager
        {"9999", std::nullopt},          {"", std::nullopt},
    };
    // Each case runs twice, first synchronously and then on a worker, so both paths give the same
    // answers.
    for (const bool onWorker : {false, true}) {
        for (const auto& c : cases) {
            const auto approval = approve(c.pin, request, onWorker);
            ASSERT_EQ(approval.has_value(), c.approver.has_value()) << c.pin << (onWorker ? " on a worker" : "");
            if (!approval) continue;
            EXPECT_EQ(approval->approverId(), *c.approver);
            // An approval keeps the exact request it granted, and it covers that request.
            EXPECT_EQ(approval->approved(), request);
            EXPECT_TRUE(approval->covers(request));
        }
    }
}

// The check on a worker meets the same lockout.
TEST_F(DiscountApprovalTest, WrongApprovalPinsCheckedOnAWorkerLockTheKeypadToo) {
    cart.addItem(plain(tea));
    const DiscountRequest request = *cart.itemDiscountRequest(0, true, 20);
    // Exactly kFreeMisses wrong PINs are enough to start the lockout.
    for (int i = 0; i < PinLockout::kFreeMisses; ++i) EXPECT_FALSE(approve("9999", request, true));
    EXPECT_GT(auth->lockoutRemainingMs(), 0);
    // The manager's right PIN is still refused while the lockout lasts.
    EXPECT_FALSE(approve("2222", request, true)) << "a right PIN during the lockout";
}

// Approval PINs are PINs typed at this device: guessing them meets the
// keypad's lockout, and the lockout then holds for sign-in too.
TEST_F(DiscountApprovalTest, WrongApprovalPinsLockTheKeypad) {
    cart.addItem(plain(tea));
    const DiscountRequest request = *cart.itemDiscountRequest(0, true, 20);
    for (int i = 0; i < PinLockout::kFreeMisses; ++i)
        EXPECT_FALSE(DiscountAuthority::approveWithPin(*auth, "9999", request));
    EXPECT_GT(auth->lockoutRemainingMs(), 0);
    EXPECT_FALSE(DiscountAuthority::approveWithPin(*auth, "2222", request)) << "a right PIN during the lockout";
    // The lockout is shared with sign-in, so login with a valid PIN reports lockedOut.
    EXPECT_EQ(auth->login("2222"), AuthNotifier::LoginResult::lockedOut);
    // A lockout writes exactly one pin_lockout audit row, not one row for each miss.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE action = 'pin_lockout'"), 1);
}

// Each case: a cashier (or manager) discounts, perhaps with an approval, the
// cart perhaps changes afterwards, then the sale is posted.
TEST_F(DiscountApprovalTest, TheLimitHoldsOnTheCartAndAgainAtPosting) {
    enum class Scope { line, cart };
    struct Case {
        const char* name;
        bool requireManager;
        Scope scope;
        double percent;                       // what is applied
        std::optional<QString> approverPin;   // approves `approvedPercent` of the same target
        double approvedPercent;
        bool applied;                         // the cart took it
        std::function<void(CartNotifier&)> afterwards;
        bool sold;                            // posting as the cashier accepted it
    };
    // The cart is tea ×2 (20000) plus cake ×2 (10000). A 40% line discount is 8000 off 20000, and
    // a 30% cart discount is 9000 off 30000. The approval "covers" a discount only for its own
    // target and amount.
    const std::vector<Case> cases{
        {"within the limit", true, Scope::line, 10, {}, 0, true, {}, true},
        {"above the limit without approval", true, Scope::line, 20, {}, 0, false, {}, true},
        {"approved by a manager", true, Scope::line, 20, "2222", 20, true, {}, true},
        {"approved by the administrator", true, Scope::cart, 30, "4444", 30, true, {}, true},
        {"approval of less than applied", true, Scope::line, 20, "2222", 15, false, {}, true},
        {"a cashier's PIN approves nothing", true, Scope::line, 20, "1111", 20, false, {}, true},
        {"approval off: refused even when approved", false, Scope::line, 20, "2222", 20, false, {}, true},
        {"approval off: within the limit", false, Scope::cart, 10, {}, 0, true, {}, true},
        {"quantity lowered after approval", true, Scope::line, 40, "2222", 40, true,
         [](CartNotifier& c) { c.updateQty(0, 1); },  // 80.00 off 100.00 instead of off 200.00
         false},
        {"quantity raised after approval", true, Scope::line, 40, "2222", 40, true,
         [](CartNotifier& c) { c.updateQty(0, 3); }, true},
        {"lines added under an approved percentage", true, Scope::cart, 30, "2222", 30, true,
         [](CartNotifier& c) { c.addItem(c.state().items[0]); }, false},
        {"discount raised with the old approval kept", true, Scope::line, 20, "2222", 20, true,
         [](CartNotifier& c) {
             CartState s = c.state();
             // 10000 off a 20000 line is 50%, which is more than the 20% (4000) the kept approval
             // granted.
             s.items[0].discount = 10000;
             c.restore(s);
         },
         false},
        {"approval moved to another line", true, Scope::line, 20, "2222", 20, true,
         [](CartNotifier& c) {
             CartState s = c.state();
             // The cake line (10000) takes the tea line's 4000 and its approval, but that approval
             // names the tea line as its target.
             s.items[1].discount = s.items[0].discount;
             s.items[1].discountApproval = s.items[0].discountApproval;
             c.restore(s);
         },
         false},
        {"discount placed on the cart without the authority", true, Scope::line, 0, {}, 0, true,
         [](CartNotifier& c) {
             CartState s = c.state();
             // 5000 off 20000 is 25%, set by restoring state directly with no actor check. Only
             // posting can catch this case.
             s.items[0].discount = 5000;
             c.restore(s);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.requireManagerForDiscount = c.requireManager;
        // Each case starts from the same two-line cart and clean settings, so no case inherits an
        // earlier discount.
        cart.clearCart();
        cart.addItem(plain(tea));
        cart.updateQty(0, 2);  // 200.00
        cart.addItem(plain(cake));
        cart.updateQty(1, 2);  // 100.00
        // The request is built from approvedPercent, not percent, so an approval smaller than the
        // applied discount can be tested.
        const auto request = c.scope == Scope::line ? *cart.itemDiscountRequest(0, true, c.approvedPercent)
                                                    : cart.cartDiscountRequest(true, c.approvedPercent);
        DiscountActor actor = asCashier;
        // A refused PIN leaves approval empty, so the actor remains a plain cashier.
        if (c.approverPin) actor.approval = DiscountAuthority::approveWithPin(*auth, *c.approverPin, request);
        const CartState before = cart.state();
        const auto apply = [&] {
            if (c.scope == Scope::line)
                cart.setItemDiscount(0, true, c.percent, actor, settings);
            else
                cart.setCartDiscount(true, c.percent, actor, settings);
        };
        if (c.applied) {
            ASSERT_NO_THROW(apply());
        } else {
            EXPECT_THROW(apply(), AppError);
            // A refused discount must leave the cart exactly as it was, with nothing partly
            // applied.
            EXPECT_EQ(cart.state(), before);  // nothing changed
        }
        // Runs after the discount is in place, to tamper with the cart before posting.
        if (c.afterwards) c.afterwards(cart);
        const auto invoicesBefore = invoices();
        const auto refusal = sellAs(cashier);
        // A refusal means no sale, and exactly one new invoice appears only when the case expects
        // a sale.
        EXPECT_EQ(!refusal.has_value(), c.sold) << refusal.value_or("sold").toStdString();
        EXPECT_EQ(invoices(), invoicesBefore + (c.sold ? 1 : 0));
        if (refusal) {
            // Every refusal in these cases must be the cashier-limit message, not some other
            // error.
            EXPECT_TRUE(refusal->startsWith("الخصم يتجاوز الحد المسموح للكاشير")) << refusal->toStdString();
        }
    }
}

// A discount stored with the manager role is checked again at posting against the posting user's
// stored role and active state.
TEST_F(DiscountApprovalTest, PostingChecksTheRoleOfTheSignedInUserAsStored) {
    // A manager's discount needs no approval when the manager sells it …
    cart.addItem(plain(tea));
    cart.setItemDiscount(0, true, 50, DiscountActor{UserRole::manager, std::nullopt}, settings);
    // User 1 is the starter administrator, whose role permits the 50% discount.
    EXPECT_FALSE(sellAs(1).has_value());
    // … but the same cart is refused to a cashier, and to a user who is no longer active.
    cart.clearCart();
    cart.addItem(plain(tea));
    cart.setItemDiscount(0, true, 50, DiscountActor{UserRole::manager, std::nullopt}, settings);
    // The same 50% line posted by the cashier is over the 10% limit.
    EXPECT_TRUE(sellAs(cashier).has_value());
    t->connection().execute("UPDATE users SET is_active = 0 WHERE id = ?", {manager});
    // Gives the now-inactive manager an open session, so a missing session is not what stops the
    // sale.
    t->cashSessionsDao().insertSession(CashSessionsCompanion()
                                           .set(&CashSession::userId, manager)
                                           .set(&CashSession::openingBalance, std::int64_t{0}));
    EXPECT_TRUE(sellAs(manager).has_value());
    // Only the administrator's first sale was posted.
    EXPECT_EQ(invoices(), 1);
}
