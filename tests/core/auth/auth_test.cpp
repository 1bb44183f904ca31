/*
 * Tests sign-in. PinHasher produces a salted PBKDF2 text and still reads the older plain SHA-256
 * digest. AuthService looks a PIN up among active, undeleted users and upgrades old digests.
 * AuthNotifier covers sign-in state, role labels, the asynchronous beginLogin and the escalating
 * lockout. AuthLockoutTest routes the wall and steady clocks to its own fields, so its tests can
 * move time with pass and show that the miss count and lockout end are kept in settings across new
 * notifiers, restarts and reboots.
 */
#include "core/auth/auth_notifier.h"
#include "core/auth/auth_service.h"
#include "core/audit/audit_log_dao.h"
#include "core/auth/pin_hasher.h"
#include "core/auth/pin_lockout.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {
// Stores pinCode exactly as given, so the caller chooses a salted or a legacy hash. Returns the
// new user's id.
std::int64_t addUser(AppDatabase& db, const QString& name, const QString& pinCode, const QString& role,
                     bool active = true) {
    return db.usersDao().insertUser(UsersCompanion()
                                        .set(&User::name, name)
                                        .set(&User::pinCode, pinCode)
                                        .set(&User::role, role)
                                        .set(&User::isActive, active));
}
}  // namespace

TEST(PinHasher, SaltedHashesFitTheColumnAndVerify) {
    const QString a = PinHasher::hash("0042");
    const QString b = PinHasher::hash("0042");
    EXPECT_NE(a, b);  // per-hash salt
    // The stored text is scheme, iteration count, salt and key joined by '$'. It uses 15000
    // iterations and must fit in 64 characters.
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$15000$"));
    EXPECT_LE(a.size(), 64);
    EXPECT_TRUE(PinHasher::verify("0042", a));
    EXPECT_FALSE(PinHasher::verify("042", a));  // leading zeros count
    EXPECT_FALSE(PinHasher::verify("0043", a));
    EXPECT_FALSE(PinHasher::isLegacy(a));
    // Standard PBKDF2-HMAC-SHA256 output (checked against another implementation),
    // so stored hashes stay readable across releases.
    EXPECT_EQ(PinHasher::hashWith("7403", QByteArray("saltsaltsalt"), 2),
              "pbkdf2-sha256$2$c2FsdHNhbHRzYWx0$Q8HdhtmuKMXXH7pDYTTYdg");
}

TEST(PinHasher, ReadsTheOldPlainDigestAndRejectsMalformedForms) {
    const QString legacy = "1e20f383137ae06c4989e4971e673aa5d1b07143861c50de354f5c1f1a732f9e";  // "0042"
    EXPECT_EQ(PinHasher::legacySha256("0042"), legacy);
    // isLegacy tells the bare hex digest apart from the '$'-separated form.
    EXPECT_TRUE(PinHasher::isLegacy(legacy));
    EXPECT_TRUE(PinHasher::verify("0042", legacy));
    EXPECT_FALSE(PinHasher::verify("42", legacy));
    // In order, these are: zero iterations, a count that is not a number, a missing key part, an
    // unknown scheme, bare digits and an oversized count. verify must return false for each.
    for (const QString& bad : {QString("pbkdf2-sha256$0$c2FsdA$AAAA"), QString("pbkdf2-sha256$x$c2FsdA$AAAA"),
                               QString("pbkdf2-sha256$2$c2FsdA"), QString("md5$1$a$b"), QString("1234"),
                               QString("pbkdf2-sha256$99999999999$c2FsdA$AAAA")})
        EXPECT_FALSE(PinHasher::verify("1234", bad)) << bad.toStdString();
}

TEST(AuthService, ChecksEveryActiveUserAndUpgradesOldDigests) {
    TempDatabase t;
    auto& db = *t;
    const auto cashier = addUser(db, "سارة", PinHasher::hash("1111"), "cashier");
    const auto legacyManager = addUser(db, "علي", PinHasher::legacySha256("2222"), "manager");
    addUser(db, "موقوف", PinHasher::hash("3333"), "cashier", false);
    const auto deleted = addUser(db, "محذوف", PinHasher::hash("4444"), "admin");
    // Marks the user deleted directly in SQL, so only the flag separates it from an active admin.
    db.connection().execute("UPDATE users SET is_deleted = 1 WHERE id = ?", {deleted});
    AuthService auth(db);

    // A PIN held only by an inactive or deleted user reads the same as an unknown PIN.
    auto ok = auth.checkPin("1111");
    ASSERT_EQ(ok.outcome, PinCheck::Outcome::success);
    EXPECT_EQ(ok.user->id, cashier);
    EXPECT_EQ(auth.checkPin("3333").outcome, PinCheck::Outcome::wrongPin);  // inactive
    EXPECT_EQ(auth.checkPin("4444").outcome, PinCheck::Outcome::wrongPin);  // deleted
    EXPECT_EQ(auth.checkPin("9999").outcome, PinCheck::Outcome::wrongPin);

    // A legacy match succeeds and rewrites the stored code in salted form. The next check then
    // verifies against the new hash.
    const auto legacy = auth.checkPin("2222");
    ASSERT_EQ(legacy.outcome, PinCheck::Outcome::success);
    EXPECT_EQ(legacy.user->id, legacyManager);
    const QString stored = db.usersDao().getById(legacyManager)->pinCode;
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(PinHasher::verify("2222", stored));
    EXPECT_EQ(auth.checkPin("2222").outcome, PinCheck::Outcome::success);

    // A second user with the same PIN makes the lookup ambiguous instead of picking one of the
    // two.
    addUser(db, "نسخة", PinHasher::hash("1111"), "cashier");
    EXPECT_EQ(auth.checkPin("1111").outcome, PinCheck::Outcome::ambiguous);
}

TEST(AuthNotifier, SignsInAndOutWithRoleLabels) {
    TempDatabase t;
    auto& db = *t;
    // ensureReady creates exactly one starter admin holding the initial PIN. Constructing the
    // notifier afterwards adds nobody.
    StarterDataService(db).ensureReady();
    ASSERT_EQ(db.usersDao().allUsers().size(), 1u);
    const User admin = db.usersDao().allUsers().front();
    EXPECT_EQ(admin.name, "مدير النظام");
    EXPECT_EQ(admin.role, "admin");
    EXPECT_TRUE(PinHasher::verify(AuthService::initialAdminPin(), admin.pinCode));
    EXPECT_EQ(AuthService::initialAdminPin().size(), 4);

    AuthNotifier auth(db);
    EXPECT_EQ(db.usersDao().allUsers().size(), 1u);  // the second guard adds nobody
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(auth.login("0000"), AuthNotifier::LoginResult::wrongPin);
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(auth.login(AuthService::initialAdminPin()), AuthNotifier::LoginResult::success);
    EXPECT_EQ(auth.state(), AuthState::signedIn(admin));
    EXPECT_EQ(auth.roleLabel(), "مدير النظام");
    auth.logout();
    EXPECT_EQ(auth.state(), AuthState{});

    struct Role {
        QString stored;
        UserRole role;
        QString label;
    };
    for (const auto& r : {Role{"admin", UserRole::admin, "مدير النظام"}, Role{"manager", UserRole::manager, "مدير"},
                          Role{"cashier", UserRole::cashier, "كاشير"}, Role{"Admin", UserRole::cashier, "كاشير"}}) {
        EXPECT_EQ(roleFromText(r.stored), r.role) << r.stored.toStdString();
        EXPECT_EQ(roleLabel(roleFromText(r.stored)), r.label);
    }
}

TEST(AuthNotifier, AFailedLookupIsReportedAsAFailureNotAWrongPin) {
    TempDatabase t;
    auto& db = *t;
    AuthNotifier auth(db);
    // Without the table the lookup itself fails. login must report failed so that a broken
    // database is told apart from a wrong PIN.
    db.connection().exec("DROP TABLE users");
    EXPECT_EQ(auth.login("7403"), AuthNotifier::LoginResult::failed);
    EXPECT_FALSE(auth.isAuthenticated());
}

TEST(PinLockout, WaitsAfterFiveMissesDoublingUpToFifteenMinutes) {
    struct Case {
        int misses;
        int seconds;
    };
    // The first four misses cost nothing. The fifth waits 30 seconds and each further miss doubles
    // the wait: 60, 120, 240, 480. The next step would be 960, but it is capped at 900, as are all
    // later ones.
    for (const auto& c : {Case{0, 0}, Case{4, 0}, Case{5, 30}, Case{6, 60}, Case{7, 120}, Case{8, 240}, Case{9, 480},
                          Case{10, 900}, Case{11, 900}, Case{1000, 900}})
        EXPECT_EQ(PinLockout::waitAfter(c.misses).count(), c.seconds) << c.misses;

    // Every miss is recorded at the same steady time. recordWrongPin returns no wait until the
    // fifth miss, and remainingMs counts down from that moment: 10 seconds later, 20000 ms are
    // left.
    const qint64 t0 = 7'200'000;  // steady milliseconds
    PinLockout lockout;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(lockout.recordWrongPin(t0));
    EXPECT_EQ(lockout.remainingMs(t0), 0);
    EXPECT_EQ(lockout.recordWrongPin(t0), std::chrono::seconds(30));
    EXPECT_EQ(lockout.remainingMs(t0 + 10'000), 20'000);
    EXPECT_EQ(lockout.remainingMs(t0 + 30'000), 0);
    // Clearing the count means the next miss is again only the first one.
    lockout.recordRightPin();
    EXPECT_EQ(lockout.misses(), 0);
    EXPECT_FALSE(lockout.recordWrongPin(t0));  // counting starts again
}

namespace {
// Collects every message logged while it lives.
class LogCapture {
public:
    // The handler must be a lambda without captures to convert to QtMessageHandler, so it appends
    // to a static list. That list is cleared here for each capture, and the previous handler is
    // restored on destruction.
    LogCapture() {
        messages().clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
            messages() << msg;
        });
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static QStringList& messages() {
        static QStringList list;
        return list;
    }

private:
    QtMessageHandler m_previous;
};

// The result of the notifier's check, once it has come back.
std::optional<AuthNotifier::LoginResult> waitForLogin(AuthNotifier& auth) {
    // The handler is connected before waiting, and waitUntil runs events until loginFinished sets
    // the result. Disconnecting afterwards keeps later signals from writing into this local. If
    // the wait gives up, the result is empty.
    std::optional<AuthNotifier::LoginResult> result;
    const auto connection =
        QObject::connect(&auth, &AuthNotifier::loginFinished, [&](AuthNotifier::LoginResult r) { result = r; });
    test::waitUntil([&] { return result.has_value(); });
    QObject::disconnect(connection);
    return result;
}
}  // namespace

// SetUp creates the starter admin and routes both clocks to the fixture's fields. TearDown removes
// those overrides. lockoutEntries filters the recent audit rows down to the pinLockout action.
class AuthLockoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        // The lambdas capture this, so each clock read sees the current value of now or steadyMs.
        AppEnvironment::overrideClock([this] { return now; });
        AppEnvironment::overrideSteadyClock([this] { return steadyMs; });
    }
    // Time passes: on the wall clock and on the steady one alike.
    void pass(qint64 seconds) {
        now = now.addSecs(seconds);
        steadyMs += seconds * 1000;
    }
    void TearDown() override { AppEnvironment::resetOverrides(); }
    std::vector<AuditLogData> lockoutEntries() {
        std::vector<AuditLogData> out;
        for (const auto& e : t->auditLogDao().recent())
            if (e.action == audit::pinLockout) out.push_back(e);
        return out;
    }
    TempDatabase t;
    // UTC keeps the wall time independent of the machine's time zone.
    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);
    // The steady clock starts one day in, well away from zero.
    qint64 steadyMs = 86'400'000;
};

TEST_F(AuthLockoutTest, FiveWrongPinsLockTheKeypadAndARightPinResetsTheCount) {
    // Installed before the notifier, so every message it logs is collected for the check at the
    // end that no PIN text appears.
    LogCapture log;
    AuthNotifier auth(*t);
    // Four misses bring no wait and no audit entry. The fifth writes one entry recording the count
    // and the 30-second wait.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(auth.login("9157"), AuthNotifier::LoginResult::wrongPin);
    EXPECT_EQ(auth.lockoutRemainingMs(), 0);
    EXPECT_TRUE(lockoutEntries().empty());
    EXPECT_EQ(auth.login("9157"), AuthNotifier::LoginResult::wrongPin);
    EXPECT_EQ(auth.lockoutRemainingMs(), 30'000);
    ASSERT_EQ(lockoutEntries().size(), 1u);
    EXPECT_EQ(lockoutEntries().front().details, std::optional<QString>("5 محاولات خاطئة متتالية، إيقاف الإدخال 30 ثانية"));
    EXPECT_EQ(audit::displayName(audit::pinLockout), "إيقاف مؤقت لإدخال الرمز السري");

    // While locked even the right PIN is not checked.
    EXPECT_EQ(auth.login("7403"), AuthNotifier::LoginResult::lockedOut);
    EXPECT_FALSE(auth.isAuthenticated());
    pass(29);
    // Remaining time follows the steady clock: 30000 − 29000 = 1000 ms.
    EXPECT_EQ(auth.lockoutRemainingMs(), 1'000);
    pass(1);
    // Once the wait has passed a PIN is checked again. This miss is the sixth in a row, so the
    // wait doubles to 60 seconds and a second entry is written.
    EXPECT_EQ(auth.login("9157"), AuthNotifier::LoginResult::wrongPin);  // the sixth miss waits twice as long
    EXPECT_EQ(auth.lockoutRemainingMs(), 60'000);
    EXPECT_EQ(lockoutEntries().size(), 2u);

    pass(60);
    EXPECT_EQ(auth.login("7403"), AuthNotifier::LoginResult::success);
    auth.logout();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(auth.login("9157"), AuthNotifier::LoginResult::wrongPin);
    EXPECT_EQ(auth.lockoutRemainingMs(), 0) << "a right PIN starts the count again";

    // Requiring at least one message keeps the loop below from passing over an empty list.
    ASSERT_FALSE(LogCapture::messages().isEmpty());
    for (const QString& message : LogCapture::messages()) {
        EXPECT_FALSE(message.contains("9157")) << message.toStdString();
        EXPECT_FALSE(message.contains("7403")) << message.toStdString();
    }
}

TEST_F(AuthLockoutTest, TheCheckRunsAsideAndItsResultComesBackThroughTheEventLoop) {
    const auto legacy = addUser(*t, "علي", PinHasher::legacySha256("2222"), "manager");
    AuthNotifier auth(*t);
    // beginLogin returns true when a check starts. checking stays true until the result comes back
    // through the event loop.
    ASSERT_TRUE(auth.beginLogin("2222"));
    EXPECT_TRUE(auth.checking());
    EXPECT_FALSE(auth.beginLogin("7403")) << "one check at a time";
    EXPECT_FALSE(auth.isAuthenticated()) << "the result arrives later, not during the call";
    EXPECT_EQ(waitForLogin(auth), AuthNotifier::LoginResult::success);
    EXPECT_FALSE(auth.checking());
    EXPECT_EQ(auth.userId(), std::optional<std::int64_t>(legacy));
    // The old digest was replaced on this thread's connection.
    EXPECT_TRUE(t->usersDao().getById(legacy)->pinCode.startsWith("pbkdf2-sha256$"));
    auth.logout();

    // Five misses through the asynchronous path build the same lockout. A later beginLogin still
    // starts, but it reports lockedOut.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(auth.beginLogin("0001"));
        EXPECT_EQ(waitForLogin(auth), AuthNotifier::LoginResult::wrongPin);
    }
    ASSERT_TRUE(auth.beginLogin("7403"));
    EXPECT_EQ(waitForLogin(auth), AuthNotifier::LoginResult::lockedOut);
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(lockoutEntries().size(), 1u);

    pass(30);
    // After the wait, a lookup that fails is reported as failed on this path too.
    t->connection().exec("DROP TABLE users");
    ASSERT_TRUE(auth.beginLogin("7403"));
    EXPECT_EQ(waitForLogin(auth), AuthNotifier::LoginResult::failed);
}

// The wall clock set back an hour or on a day changes neither the wait nor
// its end: only time passing on the steady clock does.
TEST_F(AuthLockoutTest, MovingTheWallClockDoesNotChangeARunningLockout) {
    AuthNotifier auth(*t);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(auth.login("9157"), AuthNotifier::LoginResult::wrongPin);
    ASSERT_EQ(auth.lockoutRemainingMs(), 30'000);

    // Moving only the wall clock leaves the remaining time at the full 30000 ms, because the wait
    // runs on the steady clock.
    now = now.addSecs(-3600);
    EXPECT_EQ(auth.lockoutRemainingMs(), 30'000) << "set back: no longer wait";
    now = now.addDays(1);
    EXPECT_EQ(auth.lockoutRemainingMs(), 30'000) << "set forward: no early end";
    EXPECT_EQ(auth.login("7403"), AuthNotifier::LoginResult::lockedOut);

    // Steady time alone ends the wait: 29 seconds leave 1000 ms, and one more second lets the
    // right PIN sign in.
    steadyMs += 29'000;
    EXPECT_EQ(auth.lockoutRemainingMs(), 1'000);
    steadyMs += 1'000;
    EXPECT_EQ(auth.login("7403"), AuthNotifier::LoginResult::success);
}

// Killing the application does not reset the count or end the wait: a new
// notifier on the same file (a restart) takes both from the database.
TEST_F(AuthLockoutTest, TheCountAndTheLockoutSurviveANewNotifierOnTheSameFile) {
    {
        AuthNotifier first(*t);
        for (int i = 0; i < 5; ++i) ASSERT_EQ(first.login("9157"), AuthNotifier::LoginResult::wrongPin);
        // Ten of the 30 seconds pass before the notifier goes away.
        pass(10);
    }
    // A new connection on the same file. The next notifier reads the stored state: 30000 − 10000 =
    // 20000 ms left.
    t.reopen();
    {
        AuthNotifier second(*t);
        EXPECT_EQ(second.lockoutRemainingMs(), 20'000);
        EXPECT_EQ(second.login("7403"), AuthNotifier::LoginResult::lockedOut);
        // The wait ends after 20 more seconds. The next miss waits 60 seconds, which shows the
        // stored count of five was restored as well.
        pass(20);
        // The sixth miss in a row waits twice as long: the count went on.
        EXPECT_EQ(second.login("9157"), AuthNotifier::LoginResult::wrongPin);
        EXPECT_EQ(second.lockoutRemainingMs(), 60'000);
    }
    // Four misses, a restart, one more: the fifth locks.
    pass(60);
    {
        // The right PIN resets the stored count. The four misses that follow are stored when this
        // notifier goes away.
        AuthNotifier third(*t);
        ASSERT_EQ(third.login("7403"), AuthNotifier::LoginResult::success);
        for (int i = 0; i < 4; ++i) ASSERT_EQ(third.login("9157"), AuthNotifier::LoginResult::wrongPin);
    }
    // Reads four stored misses, so there is no wait yet. One more miss makes five and a 30-second
    // lockout.
    AuthNotifier fourth(*t);
    EXPECT_EQ(fourth.lockoutRemainingMs(), 0);
    EXPECT_EQ(fourth.login("9157"), AuthNotifier::LoginResult::wrongPin);
    EXPECT_EQ(fourth.lockoutRemainingMs(), 30'000);
}

// After a reboot the steady clock starts again: the end on the wall clock
// counts then, never longer than the wait itself.
TEST_F(AuthLockoutTest, AfterARebootTheWallClockEndCountsCappedAtTheWait) {
    {
        AuthNotifier auth(*t);
        // Five misses at the fixture's steady time store a 30-second lockout.
        for (int i = 0; i < 5; ++i) ASSERT_EQ(auth.login("9157"), AuthNotifier::LoginResult::wrongPin);
    }
    struct Case {
        const char* label;
        const char* boot;
        qint64 wallShiftSeconds;
        qint64 remainingMs;
    };
    // Same boot with the wall clock a day on: the steady time is unchanged, so the full 30000 ms
    // remain. After a reboot 10 seconds later, the wall end lies 20 seconds ahead. With the wall
    // set back a day, the end is a day and 30 seconds ahead but is capped at 30000. At 31 seconds
    // the end has passed, so 0.
    const Case cases[] = {
        {"same boot, wall clock a day on", "test-boot", 86'400, 30'000},
        {"rebooted ten seconds later", "next-boot", 10, 20'000},
        {"rebooted, wall clock set back a day", "next-boot", -86'400, 30'000},
        {"rebooted after the wait", "next-boot", 31, 0},
    };
    const QDateTime wall = now;
    for (const Case& c : cases) {
        now = wall.addSecs(c.wallShiftSeconds);
        // After a reboot the steady clock reads 5000 ms, below the stored steady value, as a
        // restarted clock would.
        const qint64 steady = std::string_view(c.boot) == "test-boot" ? steadyMs : 5'000;
        // The boot string comes with the steady clock, so a notifier can tell a reboot from the
        // same boot.
        AppEnvironment::overrideSteadyClock([steady] { return steady; }, QString::fromLatin1(c.boot));
        // Each case builds a fresh notifier, which takes the stored state when it is constructed.
        AuthNotifier restarted(*t);
        EXPECT_EQ(restarted.lockoutRemainingMs(), c.remainingMs) << c.label;
    }
}

TEST_F(AuthLockoutTest, ARightPinResetsTheStoredCount) {
    {
        AuthNotifier auth(*t);
        for (int i = 0; i < 4; ++i) ASSERT_EQ(auth.login("9157"), AuthNotifier::LoginResult::wrongPin);
        ASSERT_EQ(auth.login("7403"), AuthNotifier::LoginResult::success);
    }
    // Reads the stored lockout text from settings, parsing an empty string if the key is absent.
    // After the right PIN its miss count is zero.
    EXPECT_EQ(PinLockout::Saved::fromText(t->settingsDao().getValue(keys::pinLockoutState).value_or(QString())).misses,
              0);
    AuthNotifier restarted(*t);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(restarted.login("9157"), AuthNotifier::LoginResult::wrongPin);
    EXPECT_EQ(restarted.lockoutRemainingMs(), 0) << "four misses since the right PIN";
}
