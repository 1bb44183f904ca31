#include "core/auth/auth_notifier.h"
#include "core/auth/auth_service.h"
#include "core/auth/pin_hasher.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {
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
    EXPECT_TRUE(PinHasher::isLegacy(legacy));
    EXPECT_TRUE(PinHasher::verify("0042", legacy));
    EXPECT_FALSE(PinHasher::verify("42", legacy));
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
    db.connection().execute("UPDATE users SET is_deleted = 1 WHERE id = ?", {deleted});
    AuthService auth(db);

    auto ok = auth.checkPin("1111");
    ASSERT_EQ(ok.outcome, PinCheck::Outcome::success);
    EXPECT_EQ(ok.user->id, cashier);
    EXPECT_EQ(auth.checkPin("3333").outcome, PinCheck::Outcome::wrongPin);  // inactive
    EXPECT_EQ(auth.checkPin("4444").outcome, PinCheck::Outcome::wrongPin);  // deleted
    EXPECT_EQ(auth.checkPin("9999").outcome, PinCheck::Outcome::wrongPin);

    const auto legacy = auth.checkPin("2222");
    ASSERT_EQ(legacy.outcome, PinCheck::Outcome::success);
    EXPECT_EQ(legacy.user->id, legacyManager);
    const QString stored = db.usersDao().getById(legacyManager)->pinCode;
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$"));
    EXPECT_TRUE(PinHasher::verify("2222", stored));
    EXPECT_EQ(auth.checkPin("2222").outcome, PinCheck::Outcome::success);

    addUser(db, "نسخة", PinHasher::hash("1111"), "cashier");
    EXPECT_EQ(auth.checkPin("1111").outcome, PinCheck::Outcome::ambiguous);
}

TEST(AuthNotifier, SignsInAndOutWithRoleLabels) {
    TempDatabase t;
    auto& db = *t;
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
    db.connection().exec("DROP TABLE users");
    EXPECT_EQ(auth.login("7403"), AuthNotifier::LoginResult::failed);
    EXPECT_FALSE(auth.isAuthenticated());
}
