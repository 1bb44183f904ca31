/*
 * Tests the PIN keypad view model against a real AuthNotifier on a temporary database filled with
 * starter data. The wall clock and the steady clock are both replaced by fixture fields, so a
 * lockout countdown moves only when a test adds to steadyMs and calls updateLockout. The PIN check
 * runs asynchronously: the fourth digit starts it, and tests wait for attempting() to turn false
 * before reading the outcome.
 */
#include "auth/pin_login_view_model.h"
#include "core/auth/auto_lock.h"
#include "core/business/starter_data_service.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {
// Feeds the text one character at a time, as separate key presses would arrive.
void type(PinLoginViewModel& vm, const QString& digits) {
    for (const QChar d : digits) vm.digit(QString(d));
}

void waitForCheck(PinLoginViewModel& vm) {
    ASSERT_TRUE(test::waitUntil([&] { return !vm.attempting(); }));
}
}  // namespace

class PinLoginViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        // The lambdas read the fields through this, so later changes to now or steadyMs move the
        // clocks. TearDown removes the overrides so other tests see real time.
        AppEnvironment::overrideClock([this] { return now; });
        AppEnvironment::overrideSteadyClock([this] { return steadyMs; });
        vm.setAuth(&auth);
    }
    void TearDown() override { AppEnvironment::resetOverrides(); }
    test::TempDatabase t;
    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);
    qint64 steadyMs = 3'600'000;
    // Built after t, whose database it uses, because members are initialised in declaration order.
    AuthNotifier auth{*t};
    PinLoginViewModel vm;
};

TEST_F(PinLoginViewModelTest, DigitsTypedDuringTheCheckStartTheNextPinAndAreNotSubmittedTwice) {
    type(vm, "123");
    EXPECT_FALSE(vm.attempting());
    type(vm, "4");
    EXPECT_TRUE(vm.attempting()) << "the fourth digit starts the check";
    EXPECT_EQ(vm.digitCount(), 4);
    type(vm, "7409");  // typed while the check runs
    // 7409, then a backspace, then 3 leaves 7403 waiting as the next PIN while the first one is
    // still being checked.
    vm.backspace();
    type(vm, "3");
    type(vm, "5");  // a fifth digit waits for nothing: dropped
    EXPECT_TRUE(auth.checking());
    std::vector<AuthNotifier::LoginResult> results;
    // Connected after the first check started. Both results are still caught because they are
    // delivered while waitForCheck waits.
    QObject::connect(&auth, &AuthNotifier::loginFinished, [&](AuthNotifier::LoginResult r) { results.push_back(r); });
    waitForCheck(vm);
    // "1234" was wrong; "7403" came next and was checked once, on its own.
    EXPECT_EQ(results, (std::vector{AuthNotifier::LoginResult::wrongPin, AuthNotifier::LoginResult::success}));
    EXPECT_TRUE(auth.isAuthenticated());
    EXPECT_EQ(vm.digitCount(), 0);
    EXPECT_EQ(vm.errorText(), "");
}

TEST_F(PinLoginViewModelTest, AWrongPinSaysSoAndTheNextDigitClearsIt) {
    type(vm, "0000");
    type(vm, "12");  // typed before the answer was shown
    waitForCheck(vm);
    EXPECT_EQ(vm.errorText(), "الرمز السري غير صحيح");
    // The two digits typed early survive the error and count toward the next PIN.
    EXPECT_EQ(vm.digitCount(), 2);
    type(vm, "1");
    EXPECT_EQ(vm.errorText(), "");
    EXPECT_EQ(vm.digitCount(), 3);
    vm.backspace();
    vm.backspace();
    vm.backspace();
    // A fourth backspace on three digits keeps the count at zero.
    vm.backspace();
    EXPECT_EQ(vm.digitCount(), 0);
}

TEST_F(PinLoginViewModelTest, TheKeypadCountsDownALockoutAndTakesNoDigitsMeanwhile) {
    // Five wrong PINs in a row start a lockout of 30 seconds.
    for (int i = 0; i < 5; ++i) {
        type(vm, "0000");
        waitForCheck(vm);
    }
    EXPECT_TRUE(vm.lockedOut());
    EXPECT_EQ(vm.errorText(), "محاولات خاطئة كثيرة، حاول مرة أخرى بعد 0:30");
    type(vm, "7403");
    EXPECT_EQ(vm.digitCount(), 0);
    EXPECT_FALSE(vm.attempting());

    // Taking 10.5 s from 30 s leaves 19.5 s, which is shown as 0:20 because seconds are rounded
    // up.
    steadyMs += 10'500;
    vm.updateLockout();
    EXPECT_EQ(vm.errorText(), "محاولات خاطئة كثيرة، حاول مرة أخرى بعد 0:20");  // rounded up
    // 30 s have now passed in total, so the lockout ends and its message goes.
    steadyMs += 19'500;
    vm.updateLockout();
    EXPECT_FALSE(vm.lockedOut());
    EXPECT_EQ(vm.errorText(), "");

    // A new keypad (the screen shown again) still knows about a running lockout.
    type(vm, "0000");
    waitForCheck(vm);
    PinLoginViewModel again;
    again.setAuth(&auth);
    EXPECT_TRUE(again.lockedOut());
    EXPECT_EQ(again.errorText(), "محاولات خاطئة كثيرة، حاول مرة أخرى بعد 1:00");

    struct Case {
        qint64 ms;
        QString text;
    };
    // 900000 ms gives 15:00, 61000 ms gives 1:01, and 1 ms rounds up to 0:01.
    for (const auto& c : {Case{900'000, "15:00"}, Case{61'000, "1:01"}, Case{1, "0:01"}})
        EXPECT_EQ(PinLoginViewModel::lockoutMessage(c.ms), "محاولات خاطئة كثيرة، حاول مرة أخرى بعد " + c.text);
}

TEST_F(PinLoginViewModelTest, AfterTheAutomaticLockTheKeypadSaysWhyUntilSomeoneTypes) {
    // Auto-lock after 5 idle minutes. The idle time comes from idleClockMs, not from the
    // steady-clock override.
    t->settingsDao().setValue(keys::autoLockTimeout, "5");
    qint64 idleClockMs = 0;
    AutoLock lock(*t, auth, [&] { return idleClockMs; });
    ASSERT_TRUE(auth.signIn("7403"));
    EXPECT_EQ(vm.noticeText(), "");
    idleClockMs += 5 * 60'000;
    // Exactly 5 minutes of idle time is enough to sign out.
    lock.idle().check();
    ASSERT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(vm.noticeText(), "قُفلت الجلسة تلقائيًا بعد 5 دقائق دون استخدام") << "a keypad already shown";

    PinLoginViewModel shown;  // the keypad the frame shows after the sign-out
    shown.setAuth(&auth);
    EXPECT_EQ(shown.noticeText(), "قُفلت الجلسة تلقائيًا بعد 5 دقائق دون استخدام");
    EXPECT_EQ(shown.errorText(), "");
    type(shown, "1");
    EXPECT_EQ(shown.noticeText(), "") << "whoever types has read it";
    type(shown, "111");
    waitForCheck(shown);
    EXPECT_EQ(shown.errorText(), "الرمز السري غير صحيح");
    EXPECT_EQ(shown.noticeText(), "");

    // A wrong PIN on a fresh keypad: the error, not the notice, is shown.
    PinLoginViewModel another;
    another.setAuth(&auth);
    EXPECT_NE(another.noticeText(), "");
    type(another, "0000");
    waitForCheck(another);
    EXPECT_EQ(another.errorText(), "الرمز السري غير صحيح");
    EXPECT_EQ(another.noticeText(), "");

    // Signed in, then out by hand: nothing to explain.
    type(another, "7403");
    waitForCheck(another);
    ASSERT_TRUE(auth.isAuthenticated());
    auth.logout();
    PinLoginViewModel afterLogout;
    afterLogout.setAuth(&auth);
    EXPECT_EQ(afterLogout.noticeText(), "");
}
