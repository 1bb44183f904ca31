/*
 * Reads and writes the users table on the database's connection. Deleted rows are filtered out of
 * both lists, but getById still returns them.
 */
#include "users_dao.h"

#include "core/database/table_ops.h"

namespace ledgra {

std::vector<User> UsersDao::allUsers() {
    return db::selectRows<User>(m_db.connection(), QStringLiteral("is_deleted = 0"), {}, QStringLiteral("id ASC"));
}

std::vector<User> UsersDao::activeUsers() {
    return db::selectRows<User>(m_db.connection(), QStringLiteral("is_active = 1 AND is_deleted = 0"), {},
                                QStringLiteral("id ASC"));
}

Subscription UsersDao::watchActiveUsers(std::function<void(std::vector<User>)> onResult) {
    // The first result is delivered at once, then again on each change the database reports for
    // the users table. The callback captures this DAO, so the DAO must outlive the subscription.
    auto run = [this, onResult = std::move(onResult)] { onResult(activeUsers()); };
    run();
    return m_db.watch({QStringLiteral("users")}, run);
}

std::optional<User> UsersDao::getById(std::int64_t id) {
    return db::selectOne<User>(m_db.connection(), QStringLiteral("id = ?"), {id});
}

std::int64_t UsersDao::insertUser(const UsersCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

void UsersDao::updateUser(const User& user) {
    db::replaceRow(m_db.connection(), user);
}

void UsersDao::setPinCode(std::int64_t id, const QString& pinCode) {
    db::updateRows(m_db.connection(), UsersCompanion().set(&User::pinCode, pinCode), QStringLiteral("id = ?"), {id});
}

}  // namespace ledgra
