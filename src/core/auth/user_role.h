#pragma once

#include <QString>
#include <optional>

namespace ledgra {

enum class UserRole { admin, manager, cashier };

// "admin" and "manager" as stored; any other text is a cashier.
UserRole roleFromText(const QString& text);
QString roleName(UserRole role);
QString roleLabel(UserRole role);  // مدير النظام / مدير / كاشير

}  // namespace ledgra
