#pragma once

#include "core/database/app_database.h"
#include "user_role.h"

#include <QString>
#include <optional>

namespace ledgra {

// What a person may do to the shop's records. Screens read this table to show
// only what is allowed; every service that writes checks it again, inside its
// write transaction, against the role as stored at that moment — a demoted or
// deactivated user loses the right at once, whatever their screen still shows.
enum class Permission {
    sell,                   // post sales, hold carts, open and close their own drawer
    refund,                 // give a whole invoice back
    deleteHeldInvoice,      // throw away a held invoice or a table's open order
    manageCatalog,          // products, offers, variants, categories, suppliers
    importCatalog,          // product lists from CSV files
    recordExpense,
    manageCustomers,        // profiles and repayments
    manageUsers,            // accounts, roles, other people's PINs
    changeSecuritySettings, // PIN length, auto-lock, discount approvals
    changeShopSettings,     // business info, sales settings, coupons, printing
    backup,
    restore,
    approveDiscount,        // a discount above the cashier's limit
};

// The table itself: whether `role` may do `permission`. No role: nothing.
bool roleMay(std::optional<UserRole> role, Permission permission);

// The role of an active user as stored now; none for no, unknown, deleted or
// inactive users.
std::optional<UserRole> storedRole(AppDatabase& db, std::optional<std::int64_t> userId);
// The same on a connection of its own (a worker's).
std::optional<UserRole> storedRole(db::Connection& conn, std::optional<std::int64_t> userId);

// Throws AppError with `refusalText(permission)` unless the user, as stored
// now, may do it. Call inside the transaction that writes.
void requirePermission(AppDatabase& db, std::optional<std::int64_t> userId, Permission permission);
void requirePermission(db::Connection& conn, std::optional<std::int64_t> userId, Permission permission);

// "ليست لديك صلاحية …": the Arabic refusal for each permission.
QString refusalText(Permission permission);

}  // namespace ledgra
