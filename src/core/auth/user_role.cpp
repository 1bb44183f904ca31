/*
 * Converts between UserRole, the lowercase text stored in the database, and the Arabic label shown
 * on screen. Any unknown or empty stored text reads as cashier.
 */
#include "user_role.h"

namespace ledgra {

UserRole roleFromText(const QString& text) {
    if (text == QStringLiteral("admin")) return UserRole::admin;
    if (text == QStringLiteral("manager")) return UserRole::manager;
    return UserRole::cashier;
}

QString roleName(UserRole role) {
    switch (role) {
        case UserRole::admin: return QStringLiteral("admin");
        case UserRole::manager: return QStringLiteral("manager");
        case UserRole::cashier: return QStringLiteral("cashier");
    }
    // This is reached only for a value outside the three enumerators, and the caller then gets an
    // empty string.
    return {};
}

QString roleLabel(UserRole role) {
    switch (role) {
        case UserRole::admin: return QStringLiteral("مدير النظام");
        case UserRole::manager: return QStringLiteral("مدير");
        case UserRole::cashier: return QStringLiteral("كاشير");
    }
    return {};
}

}  // namespace ledgra
