/*
 * Finds which active user a PIN belongs to, and seeds the users table for a first sign-in. A check
 * runs in three steps: candidates reads the active users, matchPin hashes the PIN against each of
 * them without touching the database, and finish writes back an upgraded hash. checkPin runs the
 * three in a row; callers may instead split them across threads. ensureAdminExists adds one
 * administrator, whose PIN comes from a build-time macro, only when the table has no user at all.
 */
#include "auth_service.h"

#include "pin_hasher.h"
#include "users_dao.h"

#ifndef TALLYRA_INITIAL_ADMIN_PIN
#error "TALLYRA_INITIAL_ADMIN_PIN must be set by the build (CMake option of the same name)"
#endif

namespace ledgra {

AuthState AuthState::signedIn(const User& user) {
    const UserRole role = roleFromText(user.role);
    // Qualified because inside this struct the bare name would find the roleLabel field rather
    // than the free function.
    return AuthState{true, user.id, user.name, role, ledgra::roleLabel(role)};
}

QString AuthService::initialAdminPin() {
    return QStringLiteral(TALLYRA_INITIAL_ADMIN_PIN);
}

PinCheck AuthService::checkPin(const QString& pin) {
    const PinCheck check = matchPin(pin, candidates());
    finish(check);
    return check;
}

std::vector<User> AuthService::candidates() {
    return m_db.usersDao().activeUsers();
}

PinCheck AuthService::matchPin(const QString& pin, const std::vector<User>& candidates) {
    std::vector<const User*> matches;
    for (const auto& user : candidates)
        if (PinHasher::verify(pin, user.pinCode)) matches.push_back(&user);
    // Every candidate is hashed before anything is decided, so a PIN that two users share comes
    // out as ambiguous rather than as the first of them.
    if (matches.empty()) return {PinCheck::Outcome::wrongPin, std::nullopt, std::nullopt};
    if (matches.size() > 1) return {PinCheck::Outcome::ambiguous, std::nullopt, std::nullopt};
    PinCheck check{PinCheck::Outcome::success, *matches.front(), std::nullopt};
    if (PinHasher::isLegacy(check.user->pinCode)) {
        check.upgradedPinCode = PinHasher::hash(pin);
        // The returned copy already carries the new hash, so whoever gets the user sees what
        // finish will store.
        check.user->pinCode = *check.upgradedPinCode;
    }
    return check;
}

void AuthService::finish(const PinCheck& check) {
    if (check.outcome == PinCheck::Outcome::success && check.upgradedPinCode)
        m_db.usersDao().setPinCode(check.user->id, *check.upgradedPinCode);
}

std::optional<std::int64_t> AuthService::ensureAdminExists() {
    if (!m_db.usersDao().allUsers().empty()) return std::nullopt;
    return m_db.usersDao().insertUser(UsersCompanion()
                                          .set(&User::name, firstAdminName())
                                          .set(&User::pinCode, PinHasher::hash(initialAdminPin()))
                                          .set(&User::role, roleName(UserRole::admin))
                                          .set(&User::isActive, true));
}

}  // namespace ledgra
