#pragma once

#include "core/auth/auth_notifier.h"
#include "core/errors/app_error.h"
#include "core/navigation/route_access.h"

namespace ledgra::catalog_access {

// Variants are edited from the inventory, categories from the settings: a
// role that may not open that screen may not write through it either.
inline bool mayEditVariants(const AuthNotifier* auth) {
    return canAccessRoute(QStringLiteral("/inventory"), auth ? auth->role() : std::nullopt, BusinessType::retail);
}
inline bool mayEditCategories(const AuthNotifier* auth) {
    return canAccessRoute(QStringLiteral("/settings"), auth ? auth->role() : std::nullopt, BusinessType::retail);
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
