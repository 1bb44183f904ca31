#pragma once

#include "core/auth/users_dao.h"
#include "core/database/app_database.h"

namespace ledgra::test {

// A staff account with `role` ("admin", "manager", "cashier"); at `id` when
// given, for tests whose rows name a user by number. It signs in with no PIN
// unless given a stored PIN (PinHasher::hash).
inline std::int64_t addStaff(AppDatabase& db, const QString& role, std::optional<std::int64_t> id = std::nullopt,
                             const QString& pinCode = QStringLiteral("not-a-pin")) {
    UsersCompanion row;
    row.set(&User::name, QStringLiteral("موظف ") + role).set(&User::pinCode, pinCode).set(&User::role, role);
    if (id) row.set(&User::id, *id);
    return db.usersDao().insertUser(row);
}

}  // namespace ledgra::test
