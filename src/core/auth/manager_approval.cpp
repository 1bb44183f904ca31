/*
 * Turns a verified PIN into an approval tied to one permission, and checks it again where the
 * write happens. withPin and beginWithPin use AuthNotifier's PIN check, so wrong approval PINs
 * count towards the keypad lockout. They keep the approval only if the user's role allows the
 * permission. require reads both roles from the database again.
 */
#include "manager_approval.h"

#include "auth_notifier.h"
#include "core/errors/app_error.h"

namespace ledgra {

std::optional<ManagerApproval> ManagerApproval::approvalBy(const std::optional<User>& user, Permission permission) {
    if (!user || !roleMay(roleFromText(user->role), permission)) return std::nullopt;
    return ManagerApproval(user->id, permission);
}

std::optional<ManagerApproval> ManagerApproval::withPin(AuthNotifier& auth, const QString& pin, Permission permission) {
    return approvalBy(auth.verifyPin(pin), permission);
}

void ManagerApproval::beginWithPin(AuthNotifier& auth, const QString& pin, Permission permission,
                                   std::function<void(std::optional<ManagerApproval>)> done) {
    auth.beginVerifyPin(pin, [permission, done = std::move(done)](const std::optional<User>& user) {
        done(approvalBy(user, permission));
    });
}

std::optional<std::int64_t> ManagerApproval::require(AppDatabase& db, std::optional<std::int64_t> actingUserId,
                                                     Permission permission,
                                                     const std::optional<ManagerApproval>& approval) {
    // When the acting user may do it alone, any approval passed in is ignored and no approver id
    // is returned.
    if (roleMay(storedRole(db, actingUserId), permission)) return std::nullopt;
    if (approval && approval->permission() == permission &&
        roleMay(storedRole(db, approval->approverId()), permission))
        return approval->approverId();
    // The first text is for the user; the second records the acting user's id and the permission's
    // enum number.
    throw AppError(refusalText(permission), QStringLiteral("user %1 acted without a valid approval for permission %2")
                                                .arg(actingUserId ? QString::number(*actingUserId) : QStringLiteral("(none)"))
                                                .arg(static_cast<int>(permission)));
}

}  // namespace ledgra
