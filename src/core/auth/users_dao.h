/*
 * Table access for staff accounts over AppDatabase: lists of non-deleted or active users in id
 * order, a live watch of the active ones, lookup by id, and row insert, full update and PIN-only
 * update.
 */
#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/people_tables.h"

namespace ledgra {

class UsersDao {
public:
    explicit UsersDao(AppDatabase& db) : m_db(db) {}

    std::vector<User> allUsers();     // not deleted, table order
    std::vector<User> activeUsers();  // active and not deleted
    Subscription watchActiveUsers(std::function<void(std::vector<User>)> onResult);
    std::optional<User> getById(std::int64_t id);  // any state
    std::int64_t insertUser(const UsersCompanion& companion);
    void updateUser(const User& user);
    void setPinCode(std::int64_t id, const QString& pinCode);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
