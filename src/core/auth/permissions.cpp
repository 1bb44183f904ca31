/*
 * Holds the table of which role may do what, and the checks that services run before they write.
 * roleMay answers from the role alone. storedRole reads the current role of an active, undeleted
 * user, and requirePermission combines the two, throwing AppError with refusalText when the answer
 * is no. The AppDatabase overloads only forward to its connection, so the same check also runs on
 * a worker's own connection.
 */
#include "permissions.h"

#include "core/errors/app_error.h"

namespace ledgra {

bool roleMay(std::optional<UserRole> role, Permission permission) {
    // A user with no stored role (unknown, inactive or deleted) is refused everything.
    if (!role) return false;
    switch (*role) {
        // Administrators may do every permission, managers 7 of the 13, and cashiers only sell.
        case UserRole::admin: return true;
        case UserRole::manager:
            switch (permission) {
                case Permission::sell:
                case Permission::refund:
                case Permission::deleteHeldInvoice:
                case Permission::manageCatalog:
                case Permission::recordExpense:
                case Permission::manageCustomers:
                case Permission::approveDiscount: return true;
                case Permission::importCatalog:
                case Permission::manageUsers:
                case Permission::changeSecuritySettings:
                case Permission::changeShopSettings:
                case Permission::backup:
                case Permission::restore: return false;
            }
            // Reached only for a value outside the enum; each listed value returns inside the
            // inner switch.
            return false;
        case UserRole::cashier: return permission == Permission::sell;
    }
    return false;
}

std::optional<UserRole> storedRole(AppDatabase& db, std::optional<std::int64_t> userId) {
    return storedRole(db.connection(), userId);
}

std::optional<UserRole> storedRole(db::Connection& conn, std::optional<std::int64_t> userId) {
    if (!userId) return std::nullopt;
    auto& st = conn.prepare(
        QStringLiteral("SELECT role FROM users WHERE id = ? AND is_active = 1 AND is_deleted = 0"));
    st.bindAll({*userId});
    std::optional<UserRole> role;
    // Only the first row is read; no row leaves the role empty.
    if (st.step()) role = roleFromText(st.textValue(0));
    // Reset so that the prepared statement can be bound and run again by the next call.
    st.reset();
    return role;
}

QString refusalText(Permission permission) {
    switch (permission) {
        case Permission::sell: return QStringLiteral("ليست لديك صلاحية البيع");
        case Permission::refund: return QStringLiteral("المرتجع متاح للمدير ومدير النظام فقط");
        case Permission::deleteHeldInvoice: return QStringLiteral("حذف الفواتير المعلقة يحتاج موافقة المدير");
        case Permission::manageCatalog: return QStringLiteral("ليست لديك صلاحية تعديل الأصناف");
        case Permission::importCatalog: return QStringLiteral("استيراد الأصناف متاح لمدير النظام فقط");
        case Permission::recordExpense: return QStringLiteral("ليست لديك صلاحية تسجيل المصروفات");
        case Permission::manageCustomers: return QStringLiteral("ليست لديك صلاحية إدارة العملاء");
        case Permission::manageUsers: return QStringLiteral("إدارة المستخدمين متاحة لمدير النظام فقط");
        case Permission::changeSecuritySettings: return QStringLiteral("إعدادات الأمان متاحة لمدير النظام فقط");
        case Permission::changeShopSettings: return QStringLiteral("الإعدادات متاحة لمدير النظام فقط");
        case Permission::backup: return QStringLiteral("النسخ الاحتياطي متاح لمدير النظام فقط");
        case Permission::restore: return QStringLiteral("الاستعادة متاحة لمدير النظام فقط");
        case Permission::approveDiscount: return QStringLiteral("الموافقة على الخصم للمدير ومدير النظام فقط");
    }
    // Empty only for a value outside the enum.
    return {};
}

void requirePermission(AppDatabase& db, std::optional<std::int64_t> userId, Permission permission) {
    requirePermission(db.connection(), userId, permission);
}

void requirePermission(db::Connection& conn, std::optional<std::int64_t> userId, Permission permission) {
    if (roleMay(storedRole(conn, userId), permission)) return;
    // The refusal text is what the user sees; the second message records the user id, or "(none)",
    // and the permission's number.
    throw AppError(refusalText(permission),
                   QStringLiteral("user %1 refused permission %2")
                       .arg(userId ? QString::number(*userId) : QStringLiteral("(none)"))
                       .arg(static_cast<int>(permission)));
}

}  // namespace ledgra
