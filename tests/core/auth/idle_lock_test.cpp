/*
 * Tests an idle lock that fires once after a set number of minutes without input, and the auto
 * lock that ties it to sign-in. ManualClock feeds the time through IdleLock::Clock, so each test
 * steps time by whole seconds and calls check() itself; no timer runs. The IdleLock tests cover
 * the timeout, the restart on noteActivity(), disarming after it fires, and the zero and disarmed
 * cases. The AutoLock tests read the minutes from the autoLockTimeout setting. They check that the
 * lock signs out with the cart left as it was and leaves a notice, that setting changes take
 * effect at once, and that only the steady clock counts.
 */
#include "core/auth/auto_lock.h"
#include "core/auth/idle_lock.h"
#include "core/business/starter_data_service.h"
#include "core/platform/app_environment.h"
#include "core/pos/cart_notifier.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {
// A steady clock the test moves by hand.
struct ManualClock {
    qint64 nowMs = 5'000'000;
    IdleLock::Clock clock() {
        // The lambda captures this, so the ManualClock must outlive every lock that holds its
        // clock. Each later call returns whatever advance() has moved nowMs to.
        return [this] { return nowMs; };
    }
    // Takes seconds but stores milliseconds: advance(4 * 60) adds 240000 to nowMs.
    void advance(qint64 seconds) { nowMs += seconds * 1000; }
};
}  // namespace

TEST(IdleLock, LocksAfterTheTimeoutWithoutInputAndStartsAgainOnInput) {
    ManualClock time;
    IdleLock lock(time.clock());
    int timeouts = 0;
    QObject::connect(&lock, &IdleLock::idleTimeout, [&] { ++timeouts; });
    lock.setTimeoutMinutes(5);
    lock.setArmed(true);
    // Arming starts the idle period at the current time, so all 5 minutes, 300000 ms, remain.
    EXPECT_EQ(lock.remainingMs(), 5 * 60'000);

    time.advance(4 * 60);
    lock.check();
    EXPECT_EQ(timeouts, 0);
    // At 240 of 300 seconds, activity moves the start to now, so a full 300 s must pass again from
    // here.
    lock.noteActivity();  // input one minute before the lock
    time.advance(4 * 60 + 59);
    lock.check();
    EXPECT_EQ(timeouts, 0);
    // 4 * 60 + 59 = 299 s since the activity leaves 300000 − 299000 = 1000 ms.
    EXPECT_EQ(lock.remainingMs(), 1000);
    time.advance(1);
    lock.check();
    // At exactly 300 s the lock fires, so reaching the timeout is enough and no extra second is
    // needed.
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(lock.armed());  // once: the next sign-in arms it again
    // An hour later with no new arming, check() emits nothing more.
    time.advance(3600);
    lock.check();
    EXPECT_EQ(timeouts, 1);
}

TEST(IdleLock, ZeroOrDisarmedNeverLocks) {
    ManualClock time;
    IdleLock lock(time.clock());
    int timeouts = 0;
    QObject::connect(&lock, &IdleLock::idleTimeout, [&] { ++timeouts; });
    lock.setTimeoutMinutes(0);
    lock.setArmed(true);
    time.advance(24 * 3600);
    lock.check();
    // A zero timeout reports -1 remaining and does not fire even after a whole day.
    EXPECT_EQ(lock.remainingMs(), -1);

    lock.setTimeoutMinutes(1);
    lock.setArmed(false);
    time.advance(3600);
    // While disarmed, neither the hour that passed nor this activity leads to a timeout.
    lock.noteActivity();
    lock.check();
    EXPECT_EQ(timeouts, 0);

    // Arming starts the idle time afresh, whatever happened before.
    lock.setArmed(true);
    // A full minute, although an hour passed and activity was noted while disarmed.
    EXPECT_EQ(lock.remainingMs(), 60'000);
}

TEST(AutoLock, SignsOutAfterTheShopsMinutesAndTheCartStays) {
    test::TempDatabase t;
    // The sign-in with 7403 below relies on the user that ensureReady sets up.
    StarterDataService(*t).ensureReady();
    // Two minutes, so the lock fires 120 s after sign-in.
    t->settingsDao().setValue(keys::autoLockTimeout, "2");
    ManualClock time;
    AuthNotifier auth(*t);
    // Given the manual clock, the AutoLock's idle lock counts the seconds this test moves.
    AutoLock autoLock(*t, auth, time.clock());
    CartNotifier cart;
    int locks = 0;
    QObject::connect(&autoLock, &AutoLock::locked, [&] { ++locks; });

    ASSERT_TRUE(auth.signIn("7403"));
    Product tea;
    tea.id = 1;
    tea.nameAr = "شاي";
    tea.unitPrice = 1500;
    // One item in the cart, so its state can be compared after the lock and after the next
    // sign-in.
    cart.addItem(CartItem::fromProduct(tea));
    const CartState before = cart.state();

    // One second short of 120 s.
    time.advance(119);
    autoLock.idle().check();
    EXPECT_TRUE(auth.isAuthenticated());
    time.advance(1);
    autoLock.idle().check();
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(locks, 1);
    // The lock signs out but leaves the cart unchanged.
    EXPECT_EQ(cart.state(), before);
    EXPECT_EQ(auth.signOutNotice(), "قُفلت الجلسة تلقائيًا بعد دقيقتين دون استخدام") << "the keypad says why";

    // The next sign-in finds the cart as it was, and the lock armed again.
    ASSERT_TRUE(auth.signIn("7403"));
    EXPECT_EQ(cart.state(), before);
    // The new sign-in arms the lock again with the full 120000 ms.
    EXPECT_EQ(autoLock.idle().remainingMs(), 120'000);
    EXPECT_EQ(auth.signOutNotice(), "") << "a sign-in forgets the reason";
    auth.logout();
    EXPECT_EQ(auth.signOutNotice(), "") << "a sign-out by hand gives none";
    ASSERT_TRUE(auth.signIn("7403"));

    // A changed setting applies at once; 0 switches the lock off.
    t->settingsDao().setValue(keys::autoLockTimeout, "0");
    // The changed setting reaches the AutoLock only through the event loop, so events must be
    // processed before the check.
    test::processEvents();
    // With 0 the lock is off: an hour later the user is still signed in.
    time.advance(3600);
    autoLock.idle().check();
    EXPECT_TRUE(auth.isAuthenticated());
}

// The lock counts on the steady clock: the wall clock set on a day locks no
// one, set back an hour keeps no one signed in longer.
TEST(AutoLock, SettingTheWallClockNeitherLocksEarlyNorPostponesTheLock) {
    // Restores the overridden clocks on every way out of the test, failed assertions included,
    // because the overrides are global and would carry into later tests.
    struct ResetClocks {
        ~ResetClocks() { AppEnvironment::resetOverrides(); }
    } resetClocks;
    test::TempDatabase t;
    StarterDataService(*t).ensureReady();
    t->settingsDao().setValue(keys::autoLockTimeout, "2");
    QDateTime wall(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    qint64 steadyMs = 1'000'000;
    AppEnvironment::overrideClock([&] { return wall; });
    AppEnvironment::overrideSteadyClock([&] { return steadyMs; });
    AuthNotifier auth(*t);
    // With no clock passed, AutoLock uses the application's steady clock, which is overridden
    // above.
    AutoLock autoLock(*t, auth);  // the application's clock
    ASSERT_TRUE(auth.signIn("7403"));

    // The wall clock moves a day while the steady clock stands still, so nothing lapses and 120000
    // ms remain.
    wall = wall.addDays(1);
    autoLock.idle().check();
    EXPECT_TRUE(auth.isAuthenticated());
    EXPECT_EQ(autoLock.idle().remainingMs(), 120'000);
    // The wall clock goes back a day and an hour while the steady clock moves 119 s. Only the 119
    // s count, which leaves 1000 ms.
    wall = wall.addSecs(-86'400 - 3600);
    steadyMs += 119'000;
    autoLock.idle().check();
    EXPECT_TRUE(auth.isAuthenticated());
    EXPECT_EQ(autoLock.idle().remainingMs(), 1'000);
    // The last steady second reaches 120 s, and the user is signed out.
    steadyMs += 1'000;
    autoLock.idle().check();
    EXPECT_FALSE(auth.isAuthenticated());
}

TEST(AutoLock, TheNoticeCountsTheMinutesTheArabicWay) {
    struct Case {
        int minutes;
        const char* notice;
    };
    // 1 and 2 have their own wording with no numeral. 3 and 10 use the number with one noun form,
    // and 11 and 240 use it with another.
    for (const Case& c : std::vector<Case>{
             {1, "قُفلت الجلسة تلقائيًا بعد دقيقة دون استخدام"},
             {2, "قُفلت الجلسة تلقائيًا بعد دقيقتين دون استخدام"},
             {3, "قُفلت الجلسة تلقائيًا بعد 3 دقائق دون استخدام"},
             {10, "قُفلت الجلسة تلقائيًا بعد 10 دقائق دون استخدام"},
             {11, "قُفلت الجلسة تلقائيًا بعد 11 دقيقة دون استخدام"},
             {240, "قُفلت الجلسة تلقائيًا بعد 240 دقيقة دون استخدام"},
         })
        EXPECT_EQ(AutoLock::lockedNotice(c.minutes), c.notice) << c.minutes;
}
