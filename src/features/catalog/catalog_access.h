#pragma once

#include "core/auth/auth_notifier.h"
#include "core/auth/permissions.h"
#include "core/errors/app_error.h"
#include "core/navigation/route_access.h"

namespace ledgra::catalog_access {

// What the screens show; the catalog's services check the same table again
// against the role as stored.
inline bool mayEditVariants(const AuthNotifier* auth) {
    return roleMay(auth ? auth->role() : std::nullopt, Permission::manageCatalog);
}
inline bool mayEditCategories(const AuthNotifier* auth) {
    return roleMay(auth ? auth->role() : std::nullopt, Permission::manageCatalog);
}
inline std::optional<std::int64_t> actingUser(const AuthNotifier* auth) {
    return auth ? auth->userId() : std::nullopt;
}
inline QString variantsRefusal() {
    return QStringLiteral("ليست لديك صلاحية تعديل المتغيرات");
}
inline QString categoriesRefusal() {
    return QStringLiteral("ليست لديك صلاحية تعديل الفئات");
}


// What a list's write (a delete) tells the screen: its message and whether it failed.
struct WriteOutcome {
    QString message;
    bool failed = false;
};
// Runs `write` when the role is allowed; a refusal or a failure becomes the message.
inline WriteOutcome runWrite(bool allowed, const QString& refusal, const std::function<void()>& write,
                             const QString& done, const char* logContext) {
    if (!allowed) return {refusal, true};
    const auto failure = failureOf(write, QStringLiteral("حدث خطأ: "), logContext);
    return {failure.value_or(done), failure.has_value()};
}

}  // namespace ledgra::catalog_access
