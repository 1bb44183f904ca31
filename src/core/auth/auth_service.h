#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/people_tables.h"
#include "user_role.h"

namespace ledgra {

// The signed-in user, in memory only.
struct AuthState {
    bool isAuthenticated = false;
    std::optional<std::int64_t> userId;
    std::optional<QString> userName;
    std::optional<UserRole> role;
    std::optional<QString> roleLabel;
    bool operator==(const AuthState&) const = default;

    static AuthState signedIn(const User& user);
};

struct PinCheck {
    enum class Outcome { success, wrongPin, ambiguous };
    Outcome outcome = Outcome::wrongPin;
    std::optional<User> user;
    // Set when the matching user's stored form is the old plain digest: the
    // salted hash to store in its place.
    std::optional<QString> upgradedPinCode;
};

// Looks a PIN up among active users and keeps the first administrator.
class AuthService {
public:
    explicit AuthService(AppDatabase& db) : m_db(db) {}

    // Checks the PIN against every active user (no early exit). A match whose
    // stored form is the old plain digest is upgraded to the salted form.
    // The same as `finish(matchPin(pin, candidates()))`.
    PinCheck checkPin(const QString& pin);

    // The three steps of a check, so the slow middle one can run on a worker
    // thread while the database stays on the thread that owns it:
    // the users a PIN may belong to (database read) ...
    std::vector<User> candidates();
    // ... the comparison with every one of them (no database, safe on any thread) ...
    static PinCheck matchPin(const QString& pin, const std::vector<User>& candidates);
    // ... and storing the salted hash of an old plain digest that matched (database write).
    void finish(const PinCheck& check);
    // Inserts the first administrator when there is no user at all; returns its id or none.
    std::optional<std::int64_t> ensureAdminExists();

    // The first administrator's initial PIN, set when the product is built.
    static QString initialAdminPin();
    static QString firstAdminName() { return QStringLiteral("مدير النظام"); }

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
