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
};

// Looks a PIN up among active users and keeps the first administrator.
class AuthService {
public:
    explicit AuthService(AppDatabase& db) : m_db(db) {}

    // Checks the PIN against every active user (no early exit). A match whose
    // stored form is the old plain digest is upgraded to the salted form.
    PinCheck checkPin(const QString& pin);
    // Inserts the first administrator when there is no user at all; returns its id or none.
    std::optional<std::int64_t> ensureAdminExists();

    // The first administrator's initial PIN, set when the product is built.
    static QString initialAdminPin();
    static QString firstAdminName() { return QStringLiteral("مدير النظام"); }

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
