#pragma once

#include "core/auth/user_role.h"
#include "core/business/business_type.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ledgra {

// One entry of the sidebar or the bottom bar.
struct NavItem {
    QString label;
    QString icon;  // Material icon name
    QString path;
    bool compact = false;  // also shown in the collapsed sidebar
    bool operator==(const NavItem&) const = default;
};

namespace routes {
inline const QString login = QStringLiteral("/login");
inline const QString pos = QStringLiteral("/pos");
inline const QString tables = QStringLiteral("/tables");
inline const QString customers = QStringLiteral("/customers");
// The paths inside the frame, in the screen table's order.
const QStringList& shellPaths();
// Arabic title of the screen at a shell path ("" for none).
QString screenTitle(const QString& path, BusinessType type);
}  // namespace routes

// Whether `role` may open `path` in a shop of `type`. No role: nothing.
// A path that is no screen is for administrators alone.
bool canAccessRoute(const QString& path, std::optional<UserRole> role, BusinessType type);

// Where a navigation to `path` ends: signed-out users stay on the login,
// signed-in users leave it for the sales screen, refused paths fall back to it.
QString redirect(const QString& path, bool signedIn, std::optional<UserRole> role, BusinessType type);

// Whether `role` may work with customers (their screens, profiles and payments).
bool canManageCustomers(std::optional<UserRole> role);

// Every sidebar entry of the shop, in order (unfiltered by role).
std::vector<NavItem> sidebarItems(BusinessType type);
// The entries a role may open; `compactOnly` for the collapsed sidebar.
std::vector<NavItem> permittedSidebarItems(std::optional<UserRole> role, BusinessType type, bool compactOnly);
// The five bottom-bar destinations of the shop (unfiltered by role).
std::vector<NavItem> bottomBarItems(BusinessType type);
// The bottom-bar destinations a role may open.
std::vector<NavItem> permittedBottomBarItems(std::optional<UserRole> role, BusinessType type);

}  // namespace ledgra
