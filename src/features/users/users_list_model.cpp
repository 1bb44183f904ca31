/*
 * Reads every user account in one pass from the users DAO. The accounts are ordered active first,
 * then by name using an Arabic collator. Each row exposes its id, name, role label, icon, tone and
 * active flag under the QML role names. The role helpers compare the stored role text with
 * roleName of admin, manager and cashier. Text that matches none of them is shown as stored, with
 * the person icon and the success tone.
 */
#include "users_list_model.h"

#include "core/auth/user_role.h"
#include "core/auth/users_dao.h"

#include <QCollator>

namespace ledgra {

// A shop has a handful of accounts: the list is read whole.
UsersListModel::UsersListModel(QObject* parent)
    : WholeListModel({QStringLiteral("users")}, QStringLiteral("لا يوجد مستخدمون"), "loading the users list", parent) {
    // The rows are read once at construction.
    reload();
}

int UsersListModel::readRows(AppDatabase& db) {
    m_rows = db.usersDao().allUsers();
    // readRows returns the number of rows read.
    sortForList(m_rows);
    return static_cast<int>(m_rows.size());
}

void UsersListModel::sortForList(std::vector<User>& users) {
    QCollator collator{QLocale(QLocale::Arabic)};
    // stable_sort keeps the DAO's order for names the collator treats as equal.
    std::stable_sort(users.begin(), users.end(), [&](const User& a, const User& b) {
        // Returns true when only a is active, which puts active accounts ahead of deactivated
        // ones.
        if (a.isActive != b.isActive) return a.isActive;
        // Collation under the Arabic locale orders names as Arabic text rather than by code point.
        return collator.compare(a.name, b.name) < 0;
    });
}

QString UsersListModel::listRoleLabel(const QString& storedRole) {
    for (const UserRole role : {UserRole::admin, UserRole::manager, UserRole::cashier})
        if (storedRole == roleName(role)) return roleLabel(role);
    return storedRole;
}

QString UsersListModel::listRoleIcon(const QString& storedRole) {
    if (storedRole == roleName(UserRole::admin)) return QStringLiteral("admin_panel_settings");
    if (storedRole == roleName(UserRole::manager)) return QStringLiteral("manage_accounts");
    return QStringLiteral("person");
}

QString UsersListModel::roleTone(const QString& storedRole) {
    if (storedRole == roleName(UserRole::admin)) return QStringLiteral("tertiary");
    if (storedRole == roleName(UserRole::manager)) return QStringLiteral("primary");
    return QStringLiteral("success");
}

QVariant UsersListModel::data(const QModelIndex& index, int role) const {
    // Invalid indices and rows at or past count() yield an empty QVariant.
    if (!index.isValid() || index.row() >= count()) return {};
    const User& user = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        // The id is wrapped explicitly as qint64 so it keeps its 64-bit type.
        case UserIdRole: return QVariant::fromValue<qint64>(user.id);
        case NameRole: return user.name;
        case RoleLabelRole: return listRoleLabel(user.role);
        case RoleIconRole: return listRoleIcon(user.role);
        case RoleToneRole: return roleTone(user.role);
        case ActiveRole: return user.isActive;
        default: return {};
    }
}

QHash<int, QByteArray> UsersListModel::roleNames() const {
    return {{UserIdRole, "userId"},       {NameRole, "name"},         {RoleLabelRole, "roleLabel"},
            {RoleIconRole, "roleIcon"},   {RoleToneRole, "roleTone"}, {ActiveRole, "active"}};
}

}  // namespace ledgra
