/*
 * Tests the account service. It covers the rules for a draft, salted PIN storage, clashes with
 * other active users' PINs, the last-administrator rule, the PIN length setting, and that only an
 * account stored as administrator may change accounts. Shop seeds a fresh database with four
 * accounts. Its attempt() follows the form's order: draftProblem, pinRivals, preparePin, then save
 * as a chosen actor, returning any refusal text. preparePin runs before save against a rivals
 * list, and save checks again, so a PIN taken in between is refused.
 */
#include "core/auth/pin_hasher.h"
#include "core/auth/pin_rules.h"
#include "core/auth/user_accounts.h"
#include "core/auth/users_dao.h"
#include "core/errors/app_error.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {

// One seed row, with the plain PIN that hashOf turns into the stored form.
struct Account {
    QString name;
    QString pin;
    QString role;
    bool active;
};

// The salted form of a PIN, hashed once for the whole file.
QString hashOf(const QString& pin) {
    // A static cache keyed by the plain PIN. Every Shop built in this file reuses the same four
    // hashes instead of hashing again.
    static QHash<QString, QString> hashes;
    if (!hashes.contains(pin)) hashes[pin] = PinHasher::hash(pin);
    return hashes[pin];
}

// A shop with an active administrator (1111), a second administrator who was
// switched off (2222), an active cashier (3333) and a deactivated cashier (4444).
struct Shop {
    Shop() {
        // ids maps each name to its new row id. attempt() and stored() look accounts up by name,
        // so seed names must differ.
        for (const Account& a : {Account{"مدير", "1111", "admin", true}, Account{"مدير سابق", "2222", "admin", false},
                                 Account{"سارة", "3333", "cashier", true}, Account{"علي", "4444", "cashier", false}})
            ids[a.name] = t->usersDao().insertUser(UsersCompanion()
                                                       .set(&User::name, a.name)
                                                       .set(&User::pinCode, hashOf(a.pin))
                                                       .set(&User::role, a.role)
                                                       .set(&User::isActive, a.active));
    }
    // Saves as the form does, signed in as `actor`: rules, PIN prepared
    // against the rivals, write. Returns the refusal's message, or "" when saved.
    QString attempt(const UserDraft& draft, const QString& actor = QStringLiteral("مدير")) {
        UserAccounts accounts(*t);
        // A draft refused by its own rules returns before any rivals or PIN work.
        if (auto problem = accounts.draftProblem(draft); !problem.isEmpty()) return problem;
        std::optional<PreparedPin> pin;
        // draft.id is 0 for a new account.
        const auto rivals = accounts.pinRivals(draft.id);
        // An empty PIN field leaves pin empty, so save keeps the stored PIN.
        if (!draft.pin.isEmpty()) pin = UserAccounts::preparePin(draft.pin, rivals);
        try {
            // An actor name missing from ids gives id 0, as QHash::value returns a default value.
            accounts.save(draft, pin, rivals, ids.value(actor));
        } catch (const AppError& e) {
            return e.userMessage();
        }
        return {};
    }
    // Dereferences the lookup, so it is meant only for names in ids.
    User stored(const QString& name) { return *t->usersDao().getById(ids.value(name)); }

    // Each Shop owns its own temporary database.
    test::TempDatabase t;
    QHash<QString, std::int64_t> ids;
};

// Lets TEST_F bodies call attempt(), stored(), ids and t directly.
class UserAccountsTest : public ::testing::Test, protected Shop {};

// These refusal texts are compared character for character with the service's messages.
const QString kTaken = "الرمز السري مستخدم لحساب آخر، اختر رمزاً غيره";
const QString kLastAdmin = "لا يمكن إيقاف آخر مدير نظام نشط أو تغيير دوره";
const QString kReactivate = "أدخل رمزاً سرياً جديداً لإعادة تفعيل الحساب";

}  // namespace

TEST(UserAccounts, TheRulesOfASave) {
    struct Case {
        const char* what;
        QString editing;  // name of the account edited; empty: a new one
        QString name, pin;
        UserRole role;
        bool active;
        QString expected;
    };
    // The cases show that a PIN clashes only with active accounts, and a deactivated account may
    // share an active PIN. At the default length of 4, three digits are too short and five too
    // many, and only ASCII digits pass. Retyping one's own PIN is no clash. Reactivating needs a
    // new PIN. The last active administrator can be neither demoted nor deactivated.
    const std::vector<Case> cases{
        {"new cashier with a free PIN", "", "منى", "5555", UserRole::cashier, true, ""},
        {"new account with an active user's PIN", "", "منى", "3333", UserRole::cashier, true, kTaken},
        {"new account with a deactivated user's PIN", "", "منى", "4444", UserRole::manager, true, ""},
        {"new deactivated account sharing an active PIN", "", "منى", "1111", UserRole::cashier, false, ""},
        {"blank name", "", "   ", "5555", UserRole::cashier, true, "الاسم مطلوب"},
        {"new account without a PIN", "", "منى", "", UserRole::cashier, true, "أربع خانات على الأقل"},
        {"three digits", "", "منى", "555", UserRole::cashier, true, "أربع خانات على الأقل"},
        {"five digits where the keypad takes four", "", "منى", "55555", UserRole::cashier, true,
         "الرمز السري 4 خانات فقط"},
        {"a letter", "", "منى", "55a5", UserRole::cashier, true, "الرمز السري أرقام فقط من 0 إلى 9"},
        {"Arabic-Indic digits the keypad cannot type", "", "منى", "٥٥٥٥", UserRole::cashier, true,
         "الرمز السري أرقام فقط من 0 إلى 9"},
        {"edit keeping the PIN", "سارة", "سارة أحمد", "", UserRole::manager, true, ""},
        {"edit with another active user's PIN", "سارة", "سارة", "1111", UserRole::cashier, true, kTaken},
        {"edit keeping the own PIN typed again", "سارة", "سارة", "3333", UserRole::cashier, true, ""},
        {"re-activation without a new PIN", "علي", "علي", "", UserRole::cashier, true, kReactivate},
        {"re-activation with an active user's PIN", "علي", "علي", "3333", UserRole::cashier, true, kTaken},
        {"re-activation with a free PIN", "علي", "علي", "6666", UserRole::cashier, true, ""},
        {"demoting the last active administrator", "مدير", "مدير", "", UserRole::manager, true, kLastAdmin},
        {"deactivating the last active administrator", "مدير", "مدير", "", UserRole::admin, false, kLastAdmin},
        {"editing the last administrator, still an active admin", "مدير", "المدير", "", UserRole::admin, true, ""},
        {"a deactivated administrator may become a cashier", "مدير سابق", "مدير سابق", "", UserRole::cashier, false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Shop for each case, so no case sees another's writes.
        Shop shop;
        // An empty `editing` gives id 0, a new account.
        const UserDraft draft{c.editing.isEmpty() ? 0 : shop.ids.value(c.editing), c.name, c.pin, c.role, c.active};
        const auto before = shop.t->usersDao().allUsers();
        EXPECT_EQ(shop.attempt(draft), c.expected);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(shop.t->usersDao().allUsers(), before);  // a refusal writes nothing
        }
    }
}

TEST_F(UserAccountsTest, StoresTheSaltedPinAndKeepsTheOtherColumns) {
    // The padded name is stored trimmed. The leading zeros of 0042 survive, as verify() below
    // shows.
    ASSERT_EQ(attempt({0, "  منى  ", "0042", UserRole::cashier, true}), "");
    const auto all = t->usersDao().allUsers();
    const User added = all.back();
    EXPECT_EQ(added.name, "منى");
    // The stored column holds a pbkdf2-sha256 string, never the digits themselves.
    EXPECT_TRUE(added.pinCode.startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(PinHasher::verify("0042", added.pinCode));
    EXPECT_FALSE(added.pinCode.contains("0042"));

    User sara = stored("سارة");
    // permissionsJson is changed outside the service, to show that a save leaves columns it does
    // not edit untouched.
    sara.permissionsJson = R"({"x":1})";
    t->usersDao().updateUser(sara);
    ASSERT_EQ(attempt({sara.id, "سارة", "", UserRole::manager, true}), "");
    const User after = stored("سارة");
    EXPECT_EQ(after.pinCode, sara.pinCode);  // an empty PIN field keeps the PIN
    EXPECT_EQ(after.role, "manager");
    EXPECT_EQ(after.permissionsJson, sara.permissionsJson);
    EXPECT_EQ(after.createdAt, sara.createdAt);
}

TEST_F(UserAccountsTest, TheLastAdministratorRuleCountsOnlyActiveAdministrators) {
    // With a second active administrator the first may step down.
    ASSERT_EQ(attempt({ids["مدير سابق"], "مدير سابق", "7777", UserRole::admin, true}), "");
    EXPECT_EQ(attempt({ids["مدير"], "مدير", "", UserRole::cashier, true}), "");
    // Now the other one is the last.
    EXPECT_EQ(attempt({ids["مدير سابق"], "مدير سابق", "", UserRole::admin, false}, "مدير سابق"), kLastAdmin);
}

TEST_F(UserAccountsTest, APinTakenWhileItWasBeingHashedIsRefused) {
    UserAccounts accounts(*t);
    const UserDraft draft{0, "منى", "8888", UserRole::cashier, true};
    // At this point no active account uses 8888, so the prepared PIN is not taken.
    const auto rivals = accounts.pinRivals(0);
    const auto pin = UserAccounts::preparePin(draft.pin, rivals);
    EXPECT_FALSE(pin.taken());
    // Meanwhile someone else got that PIN.
    t->usersDao().setPinCode(ids["سارة"], PinHasher::hash("8888"));
    try {
        accounts.save(draft, pin, rivals, ids["مدير"]);
        FAIL() << "saved a PIN another active user had meanwhile";
    } catch (const AppError& e) {
        // save compares against the stored rows again and refuses with its own message, not
        // kTaken.
        EXPECT_EQ(e.userMessage(), "تغيرت بيانات المستخدمين أثناء الحفظ، حاول مرة أخرى");
    }
}

TEST_F(UserAccountsTest, ThePinLengthSettingDecidesTheLength) {
    // A length of 6 makes 1234 too short and 123456 acceptable.
    t->settingsDao().setValue(keys::pinLength, "6");
    EXPECT_EQ(UserAccounts(*t).pinLength(), 6);
    EXPECT_EQ(attempt({0, "منى", "1234", UserRole::cashier, true}), "6 خانات على الأقل");
    EXPECT_EQ(attempt({0, "منى", "123456", UserRole::cashier, true}), "");
    // 3 and 9 fall outside 4 to 8, and letters or empty text are not numbers; each falls back to
    // 4.
    for (const QString& bad : {QString("3"), QString("9"), QString("abc"), QString("")}) {
        t->settingsDao().setValue(keys::pinLength, bad);
        EXPECT_EQ(UserAccounts(*t).pinLength(), 4) << bad.toStdString();
    }
}

TEST_F(UserAccountsTest, APinChangeFollowsTheSameRules) {
    UserAccounts accounts(*t);
    const auto sara = ids["سارة"];
    auto rivals = accounts.pinRivals(sara);
    // 1111 is the active administrator's PIN, so the change throws and the stored PIN stays 3333.
    // The actor is the user herself.
    EXPECT_THROW(accounts.changePin(sara, UserAccounts::preparePin("1111", rivals), rivals, sara), AppError);
    EXPECT_TRUE(PinHasher::verify("3333", stored("سارة").pinCode));
    accounts.changePin(sara, UserAccounts::preparePin("4444", rivals), rivals, sara);  // a deactivated user's PIN is free
    EXPECT_TRUE(PinHasher::verify("4444", stored("سارة").pinCode));
    // One pin_changed row under her id: only the accepted change is audited.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE action = 'pin_changed' AND user_id = ?",
                                       {sara}),
              1);
}

// Driven as a cashier, the accounts service refuses every change with nothing
// written, whatever a screen let through; a demoted administrator loses the
// right at once. The audit log names who changed what, never a PIN.
TEST_F(UserAccountsTest, OnlyAnAdministratorAsStoredNowManagesAccounts) {
    UserAccounts accounts(*t);
    const auto sara = ids["سارة"];
    const auto admin = ids["مدير"];
    auto rivals = accounts.pinRivals(0);
    // Counts users to show that no refused act added a row.
    const auto users = [&] { return t->connection().queryInt("SELECT COUNT(*) FROM users"); };
    const auto before = users();
    const QString refusal = "إدارة المستخدمين متاحة لمدير النظام فقط";
    // The act must throw AppError with the administrator-only refusal. If it does not throw, the
    // failure names the actor, with 0 for no actor.
    auto refusedAs = [&](std::optional<std::int64_t> actor, const std::function<void()>& act) {
        try {
            act();
            ADD_FAILURE() << "accepted as " << actor.value_or(0);
        } catch (const AppError& e) {
            EXPECT_EQ(e.userMessage(), refusal);
        }
    };
    // A cashier makes herself an administrator, adds an active admin, takes the admin's PIN.
    refusedAs(sara, [&] { accounts.save({sara, "سارة", "", UserRole::admin, true}, std::nullopt, {}, sara); });
    refusedAs(sara, [&] {
        accounts.save({0, "دخيل", "5678", UserRole::admin, true}, UserAccounts::preparePin("5678", rivals), rivals, sara);
    });
    const auto adminRivals = accounts.pinRivals(admin);
    refusedAs(sara, [&] { accounts.changePin(admin, UserAccounts::preparePin("9999", adminRivals), adminRivals, sara); });
    // No signed-in actor is refused the same way.
    refusedAs(std::nullopt, [&] { accounts.save({sara, "سارة", "", UserRole::admin, true}, std::nullopt, {}, std::nullopt); });
    EXPECT_EQ(users(), before);
    EXPECT_EQ(stored("سارة").role, "cashier");
    // The administrator's PIN is still 1111.
    EXPECT_TRUE(PinHasher::verify("1111", stored("مدير").pinCode));

    // An empty, unchecked PIN is no PIN.
    EXPECT_THROW(accounts.save({0, "منى", "5678", UserRole::cashier, true}, PreparedPin{}, rivals, admin), AppError);

    accounts.save({sara, "سارة", "", UserRole::manager, true}, std::nullopt, {}, admin);
    // The row is attributed to the administrator who acted. Its details name the account and the
    // old and new role.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE action = 'user_updated' AND user_id = ? "
                                       "AND details = 'سارة: الدور: كاشير ← مدير'",
                                       {admin}),
              1);
    // The first administrator is demoted by the second: his next change is refused.
    accounts.save({ids["مدير سابق"], "مدير سابق", "2468", UserRole::admin, true},
                  UserAccounts::preparePin("2468", accounts.pinRivals(ids["مدير سابق"])), accounts.pinRivals(ids["مدير سابق"]),
                  admin);
    // The second administrator, now active with PIN 2468, demotes the first to cashier.
    accounts.save({admin, "مدير", "", UserRole::cashier, true}, std::nullopt, {}, ids["مدير سابق"]);
    // The rights check uses the actor's role as stored at save time, so the demoted account is
    // refused at once.
    refusedAs(admin, [&] { accounts.save({sara, "سارة", "", UserRole::cashier, true}, std::nullopt, {}, admin); });
    // No audit detail contains the PIN 2468 set above.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE details LIKE '%2468%'"), 0);
}
