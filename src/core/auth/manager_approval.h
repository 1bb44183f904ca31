#pragma once

#include "core/database/tables/people_tables.h"
#include "permissions.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ledgra {

class AuthNotifier;

// A manager's or administrator's consent, given with their PIN, to one act a
// cashier may not do alone. Only the PIN check makes one: there is no way to
// build one from a user id. The service that acts reads the approver's role
// again as stored, inside its transaction.
class ManagerApproval {
public:
    std::int64_t approverId() const { return m_approverId; }
    Permission permission() const { return m_permission; }

    // An approval when the PIN belongs to exactly one active user whose role
    // may do `permission`. Wrong PINs count towards the keypad's lockout.
    static std::optional<ManagerApproval> withPin(AuthNotifier& auth, const QString& pin, Permission permission);
    // withPin with the PIN hashed on a worker thread; `done` runs later on the calling thread.
    static void beginWithPin(AuthNotifier& auth, const QString& pin, Permission permission,
                             std::function<void(std::optional<ManagerApproval>)> done);

    // Throws AppError unless the acting user may do `permission` themselves,
    // or `approval` is for it and its approver still may, both as stored now.
    // Returns the approver's id when an approval was needed.
    static std::optional<std::int64_t> require(AppDatabase& db, std::optional<std::int64_t> actingUserId,
                                               Permission permission, const std::optional<ManagerApproval>& approval);

private:
    // An approval when the verified user's role may do `permission`.
    static std::optional<ManagerApproval> approvalBy(const std::optional<User>& user, Permission permission);
    ManagerApproval(std::int64_t approverId, Permission permission)
        : m_approverId(approverId), m_permission(permission) {}
    std::int64_t m_approverId;
    Permission m_permission;
};

}  // namespace ledgra
