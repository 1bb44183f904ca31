/*
 * Tests the user-management view models against a temporary ready shop: the form that adds and
 * edits accounts, the change-PIN model, the security settings and the PIN keypad. Each test starts
 * with the administrator (7403) signed in on the shared AuthNotifier and an active cashier (2580),
 * and each model is given that notifier through setAuth before use. Saves that finish later are
 * awaited by polling saving() or the message from the finished signal. Outcomes are then checked
 * through the DAOs, the models' error properties, or by signing in again.
 */
#include "core/auth/pin_hasher.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/database/database_provider.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"
#include "support/wait.h"
#include "auth/pin_login_view_model.h"
#include "users/change_pin_view_model.h"
#include "users/security_settings_view_model.h"
#include "users/user_form_view_model.h"
#include "users/users_list_model.h"

#include <gtest/gtest.h>

using namespace ledgra;

// The first administrator (7403) signed in on a ready shop, with a cashier (2580).
class UsersViewModelsTest : public ::testing::Test {
protected:
    // The order matters: the shop is readied first, then the database is installed so that models
    // built without a database argument reach it, and only then is the cashier added and the
    // administrator signed in.
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        DatabaseProvider::install(t.db.get());
        // The PIN is stored as a PinHasher hash. The returned row id is kept so tests can read or
        // change this cashier later.
        cashierId = t->usersDao().insertUser(UsersCompanion()
                                                 .set(&User::name, QStringLiteral("سارة"))
                                                 .set(&User::pinCode, PinHasher::hash("2580"))
                                                 .set(&User::role, QStringLiteral("cashier"))
                                                 .set(&User::isActive, true));
        ASSERT_TRUE(auth.signIn("7403"));
    }
    // Uninstalls the database here because the members, t included, are destroyed only after
    // TearDown returns. The provider must not keep pointing at it.
    void TearDown() override { DatabaseProvider::install(nullptr); }
    // Signs out and tries the PIN at the keypad.
    bool signsInWith(const QString& pin) {
        // Logs out first, so the result depends on this PIN alone. If the PIN is refused, the
        // session stays signed out.
        auth.logout();
        return auth.signIn(pin);
    }

    // Declared before auth, because members are initialised in order and auth{*t} needs the
    // database built.
    test::TempDatabase t;
    AuthNotifier auth{*t};
    std::int64_t cashierId = 0;
};

TEST_F(UsersViewModelsTest, TheFormAddsACashierWhoCanSignIn) {
    UsersListModel list;
    // Two accounts at the start: the starter administrator and the cashier inserted in SetUp.
    EXPECT_EQ(list.count(), 2);
    UserFormViewModel form;
    form.setAuth(&auth);
    // Id 0 puts the form in add mode, which sets the add title and defaults to an active cashier.
    form.setUserId(0);
    EXPECT_EQ(form.title(), "إضافة كاشير أو مستخدم");
    EXPECT_EQ(form.role(), "cashier");
    EXPECT_TRUE(form.active());
    QString message;
    QObject::connect(&form, &UserFormViewModel::finished, [&](bool ok, const QString& m) {
        if (ok) message = m;
    });

    form.setName("منى");
    // save() accepts this PIN and returns true. The clash with the cashier's PIN is found later,
    // so finished reports failure and message stays empty.
    form.setPin("2580");  // the cashier's PIN
    ASSERT_TRUE(form.save());
    ASSERT_TRUE(test::waitUntil([&] { return !form.saving(); }));
    EXPECT_EQ(form.errorText(), "حدث خطأ: الرمز السري مستخدم لحساب آخر، اختر رمزاً غيره");
    EXPECT_TRUE(message.isEmpty());

    form.setPin("0369");
    ASSERT_TRUE(form.save());
    ASSERT_TRUE(test::waitUntil([&] { return !message.isEmpty(); }));
    EXPECT_EQ(message, "تم إضافة المستخدم");
    EXPECT_EQ(form.pin(), "");  // not kept after the save
    // Lets queued events run, so the list model picks up the new row before it is counted.
    test::processEvents();
    EXPECT_EQ(list.count(), 3);
    EXPECT_TRUE(signsInWith("0369"));
    EXPECT_EQ(auth.userName(), "منى");
}

TEST_F(UsersViewModelsTest, TheFormRefusesWhatTheKeypadCannotTypeAndTheLastAdministratorsDemotion) {
    UserFormViewModel form;
    form.setAuth(&auth);
    form.setUserId(0);
    form.setName("منى");
    // Each PIN is refused inside save() with a pinError: three digits, Arabic-Indic digits the pad
    // has no keys for, and five digits against the shop's four-digit length.
    for (const QString& pin : {QString("123"), QString("١٢٣٤"), QString("12345")}) {
        form.setPin(pin);
        EXPECT_FALSE(form.save()) << pin.toStdString();
        EXPECT_FALSE(form.pinError().isEmpty());
    }

    // The first active user is the only administrator, so demoting it must be refused.
    const auto admin = t->usersDao().activeUsers().front();
    form.setUserId(admin.id);
    EXPECT_EQ(form.title(), "تعديل مستخدم");
    EXPECT_EQ(form.role(), "admin");
    form.setRole("cashier");
    // Refused synchronously, and the stored role is read back to prove nothing was written.
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.errorText(), "حدث خطأ: لا يمكن إيقاف آخر مدير نظام نشط أو تغيير دوره");
    EXPECT_EQ(t->usersDao().getById(admin.id)->role, "admin");
}

TEST_F(UsersViewModelsTest, OnlyAnAdministratorSavesAccounts) {
    // Signed in as the cashier, the save is refused and the cashier's role is unchanged.
    ASSERT_TRUE(signsInWith("2580"));
    UserFormViewModel form;
    form.setAuth(&auth);
    form.setUserId(cashierId);
    form.setRole("admin");
    EXPECT_FALSE(form.save());
    EXPECT_EQ(t->usersDao().getById(cashierId)->role, "cashier");
}

TEST_F(UsersViewModelsTest, ChangingThePinNeedsTheRightCurrentPin) {
    ChangePinViewModel vm;
    vm.setAuth(&auth);
    EXPECT_EQ(vm.userName(), "مدير النظام");
    QString message;
    QObject::connect(&vm, &ChangePinViewModel::finished, [&](bool ok, const QString& m) {
        if (ok) message = m;
    });
    // A snapshot of the stored hash, used to show that a refused change writes nothing.
    const QString storedBefore = t->usersDao().getById(*auth.userId())->pinCode;

    // Refused before anything is read: differing confirmation, same PIN, too short.
    struct Case { QString current, fresh, confirm; QString currentError, newError, confirmError; };
    // Every case fails in save() before any PIN is checked. An empty expected string asserts that
    // field shows no error.
    for (const Case& c : std::vector<Case>{
             {"7403", "1357", "1358", "", "", "التأكيد غير مطابق"},
             {"7403", "7403", "7403", "", "اختار رمزاً مختلفاً عن الحالي", ""},
             {"74", "135", "135", "أدخل الرمز الحالي", "أربع خانات على الأقل", ""}}) {
        vm.setCurrentPin(c.current);
        vm.setNewPin(c.fresh);
        vm.setConfirmPin(c.confirm);
        EXPECT_FALSE(vm.save());
        EXPECT_EQ(vm.currentError(), c.currentError);
        EXPECT_EQ(vm.newError(), c.newError);
        EXPECT_EQ(vm.confirmError(), c.confirmError);
    }

    // 7404 passes the local checks, so save() starts. The wrong current PIN is only reported once
    // the check finishes.
    vm.setCurrentPin("7404");
    vm.setNewPin("1357");
    vm.setConfirmPin("1357");
    ASSERT_TRUE(vm.save());
    ASSERT_TRUE(test::waitUntil([&] { return !vm.saving(); }));
    EXPECT_EQ(vm.errorText(), "حدث خطأ: كلمة السر الحالية غير صحيحة");
    EXPECT_EQ(t->usersDao().getById(*auth.userId())->pinCode, storedBefore);

    // Another active user's PIN is refused even with the right current PIN.
    vm.setCurrentPin("7403");
    vm.setNewPin("2580");
    vm.setConfirmPin("2580");
    ASSERT_TRUE(vm.save());
    ASSERT_TRUE(test::waitUntil([&] { return !vm.saving(); }));
    EXPECT_EQ(vm.errorText(), "حدث خطأ: الرمز السري مستخدم لحساب آخر، اختر رمزاً غيره");

    vm.setNewPin("1357");
    vm.setConfirmPin("1357");
    ASSERT_TRUE(vm.save());
    ASSERT_TRUE(test::waitUntil([&] { return !message.isEmpty(); }));
    EXPECT_EQ(message, "تم تغيير كلمة السر");
    EXPECT_TRUE(auth.isAuthenticated());  // still signed in
    EXPECT_TRUE(vm.currentPin().isEmpty());
    EXPECT_FALSE(signsInWith("7403"));
    EXPECT_TRUE(signsInWith("1357"));
}

TEST_F(UsersViewModelsTest, WrongCurrentPinsCountTowardsTheKeypadLockout) {
    ChangePinViewModel vm;
    vm.setAuth(&auth);
    vm.setNewPin("1357");
    vm.setConfirmPin("1357");
    // The current PINs 1000 to 1004 are each wrong. They are counted like failed keypad sign-ins
    // until auth reports a lockout.
    for (int i = 0; i < 5; ++i) {
        vm.setCurrentPin(QString("100%1").arg(i));
        ASSERT_TRUE(vm.save());
        ASSERT_TRUE(test::waitUntil([&] { return !vm.saving(); }));
    }
    EXPECT_GT(auth.lockoutRemainingMs(), 0);
    vm.setCurrentPin("7403");
    // During the lockout even the right PIN is refused at once, without being checked.
    EXPECT_FALSE(vm.save());  // no PIN is checked during the lockout
    EXPECT_TRUE(vm.errorText().startsWith("حدث خطأ: محاولات خاطئة كثيرة"));
}

TEST_F(UsersViewModelsTest, NewPinChecksAreSlowedDownLikeGuesses) {
    ChangePinViewModel vm;
    vm.setAuth(&auth);
    // Each attempt proves the current PIN, then asks whether another user has the new one.
    for (int i = 0; i < 5; ++i) {
        const QString probe = QString("900%1").arg(i);
        vm.setCurrentPin("7403");
        vm.setNewPin(probe);
        vm.setConfirmPin(probe);
        ASSERT_TRUE(vm.save());
        ASSERT_TRUE(test::waitUntil([&] { return !vm.saving(); }));
        // Change it back so the next attempt starts from 7403 again.
        t->usersDao().setPinCode(*auth.userId(), PinHasher::hash("7403"));
    }
    // Five probes of the new-PIN clash check impose a wait, as guesses would.
    EXPECT_GT(auth.newPinCheckWaitMs(), 0);
    vm.setCurrentPin("7403");
    vm.setNewPin("2580");
    vm.setConfirmPin("2580");
    EXPECT_FALSE(vm.save());
    EXPECT_TRUE(vm.errorText().startsWith("حدث خطأ: محاولات خاطئة كثيرة"));
}

TEST_F(UsersViewModelsTest, SecuritySettingsSaveAsAWholeOrShowTheFailure) {
    SecuritySettingsViewModel vm;
    vm.setAuth(&auth);
    EXPECT_EQ(vm.pinLengthText(), "4");
    EXPECT_EQ(vm.autoLockText(), "0");
    EXPECT_FALSE(vm.requireManager());
    QString message;
    QObject::connect(&vm, &SecuritySettingsViewModel::finished, [&](bool ok, const QString& m) {
        if (ok) message = m;
    });

    // Both values are out of range, and both fields report errors from the same save.
    vm.setPinLengthText("9");
    vm.setAutoLockText("241");
    EXPECT_FALSE(vm.save());
    EXPECT_FALSE(vm.pinLengthError().isEmpty());
    EXPECT_FALSE(vm.autoLockError().isEmpty());

    vm.setPinLengthText("6");
    vm.setAutoLockText("15");
    vm.setRequireManager(true);
    // The trigger aborts only the update of the discount key. Pin length and auto-lock still read
    // their old values afterwards, so the settings are saved all together or not at all.
    t->connection().exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'require_manager_for_discount' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(vm.save());
    EXPECT_TRUE(vm.errorText().startsWith("حدث خطأ: "));
    EXPECT_FALSE(vm.saving());
    EXPECT_EQ(t->settingsDao().getValue(keys::pinLength), "4");
    EXPECT_EQ(t->settingsDao().getValue(keys::autoLockTimeout), "0");

    // With the trigger gone, the same values save and all three keys change.
    t->connection().exec("DROP TRIGGER refuse");
    EXPECT_TRUE(vm.save());
    EXPECT_EQ(message, "تم الحفظ");
    EXPECT_EQ(t->settingsDao().getValue(keys::pinLength), "6");
    EXPECT_EQ(t->settingsDao().getValue(keys::autoLockTimeout), "15");
    EXPECT_EQ(t->settingsDao().getValue(keys::requireManagerForDiscount), "true");

    // Existing PINs may now be six digits long: the length cannot go back below it.
    SecuritySettingsViewModel again;
    again.setAuth(&auth);
    again.setPinLengthText("4");
    EXPECT_FALSE(again.save());
    EXPECT_EQ(again.pinLengthError(), "طول الرمز السري رقم من 6 إلى 8");
}

TEST_F(UsersViewModelsTest, TheKeypadTakesTheShopsLengthAndStillTheOlderShorterPins) {
    t->settingsDao().setValue(keys::pinLength, "6");
    // The cashier gets a PIN matching the new six-digit length, while the administrator keeps
    // 7403.
    t->usersDao().setPinCode(cashierId, PinHasher::hash("135790"));
    auth.logout();
    PinLoginViewModel keypad;
    keypad.setAuth(&auth);
    EXPECT_EQ(keypad.pinLength(), 6);
    EXPECT_TRUE(keypad.canConfirm());

    for (const QChar d : QString("1357")) keypad.digit(d);
    // A digit the pad lacks is ignored, so the count stays at 4.
    keypad.digit(QStringLiteral("٩"));  // not a key of the pad
    EXPECT_EQ(keypad.digitCount(), 4);
    EXPECT_FALSE(keypad.attempting());
    keypad.digit("9");
    // The digit that reaches pinLength starts the sign-in attempt without a confirm.
    keypad.digit("0");  // the sixth digit starts the check
    EXPECT_TRUE(keypad.attempting());
    ASSERT_TRUE(test::waitUntil([&] { return auth.isAuthenticated(); }));
    EXPECT_EQ(auth.userName(), "سارة");

    // The administrator's four-digit PIN from before the change: typed, then confirmed.
    auth.logout();
    for (const QChar d : QString("740")) keypad.digit(d);
    // Confirm with three digits sends nothing. At four digits, confirm sends the PIN shorter than
    // the length, so PINs set before the change still work.
    keypad.confirm();  // three digits are not sent
    EXPECT_FALSE(keypad.attempting());
    keypad.digit("3");
    keypad.confirm();
    ASSERT_TRUE(test::waitUntil([&] { return auth.isAuthenticated(); }));
    EXPECT_EQ(auth.userName(), "مدير النظام");
}
