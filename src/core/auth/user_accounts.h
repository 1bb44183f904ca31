#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/people_tables.h"
#include "user_role.h"

#include <optional>
#include <vector>

namespace ledgra {

// An account as the users form typed it. id 0 is a new account; an empty
// pin on an existing account keeps its PIN.
struct UserDraft {
    std::int64_t id = 0;
    QString name;
    QString pin;
    UserRole role = UserRole::cashier;
    bool active = true;
};

// A new PIN made ready away from the UI thread: its salted hash, and whether
// an active user (other than the one it is for) already signs in with it.
// Only UserAccounts::preparePin fills one: a caller cannot declare a PIN
// "not taken" without the check. A default one holds nothing and is refused.
class PreparedPin {
public:
    PreparedPin() = default;
    bool taken() const { return m_taken; }
    bool ready() const { return !m_pinCode.isEmpty(); }

private:
    friend class UserAccounts;
    QString m_pinCode;
    bool m_taken = false;
};

// Adds and edits staff accounts and changes PINs. Two active users never share
// a PIN (sign-in would refuse both) and the shop always keeps one active
// administrator. The slow part, hashing, is `preparePin`, safe on any thread;
// everything else runs on the database's thread.
class UserAccounts {
public:
    explicit UserAccounts(AppDatabase& db) : m_db(db) {}

    static QString nameProblem(const QString& name);  // "الاسم مطلوب" when blank
    // The shop's PIN length (pin_length, 4 to 8).
    int pinLength();
    // The active users whose PINs a new PIN for `userId` must differ from.
    std::vector<User> pinRivals(std::int64_t userId);
    static PreparedPin preparePin(const QString& pin, const std::vector<User>& rivals);

    // Checks the draft without hashing: the Arabic message, or "" when it may
    // go on to `save` (a typed PIN is then prepared first).
    QString draftProblem(const UserDraft& draft);
    // Writes the account in one transaction with its audit entry and returns
    // its id. Only an administrator, as stored now, may. `pin` is the draft's
    // PIN prepared against `rivalsSeen` (the pinRivals read before hashing);
    // when those changed meanwhile the save is refused. Throws AppError with
    // the Arabic message; nothing is written then.
    std::int64_t save(const UserDraft& draft, const std::optional<PreparedPin>& pin,
                      const std::vector<User>& rivalsSeen, std::optional<std::int64_t> actingUserId);
    // Stores a user's new PIN, same rules, audited (never the PIN). A user
    // changes their own (the caller checked their current PIN); only an
    // administrator replaces someone else's.
    void changePin(std::int64_t userId, const PreparedPin& pin, const std::vector<User>& rivalsSeen,
                   std::optional<std::int64_t> actingUserId);

private:
    void checkRivalsUnchanged(std::int64_t userId, const std::vector<User>& rivalsSeen);
    AppDatabase& m_db;
};

}  // namespace ledgra
