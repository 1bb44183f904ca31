/*
 * Decides which frame paths a user may reach and builds the sidebar and bottom-bar entries, all
 * read from the screen table. Access checks go through canAccessRoute, which sends known paths to
 * mayOpenScreen and leaves unknown ones to administrators. redirect combines sign-in state, the
 * list of shell paths and that check into the single path a navigation ends on. The item builders
 * first collect every candidate entry for a shop type, and the permitted variants then filter that
 * list through the same access check.
 */
#include "route_access.h"

#include "core/auth/permissions.h"
#include "core/navigation/screens.h"

#include <algorithm>

namespace ledgra {

namespace routes {

// Built once from the table on first call; screens without a path, the ones opened only from the
// settings hub, are left out.
const QStringList& shellPaths() {
    static const QStringList paths = [] {
        QStringList out;
        for (const auto& screen : screenTable())
            if (!screen.path.isEmpty()) out << screen.path;
        return out;
    }();
    return paths;
}

// The call is qualified because inside routes the bare name finds only this function. A path with
// no screen, including "", gives an empty title.
QString screenTitle(const QString& path, BusinessType type) {
    const ScreenEntry* screen = screenAtPath(path);
    return screen ? ledgra::screenTitle(*screen, type) : QString();
}

}  // namespace routes

// The missing-role test comes first, so even an `anyone` screen is refused without a role. For
// example, a manager asking for "/foo" finds no screen and gets false.
bool canAccessRoute(const QString& path, std::optional<UserRole> role, BusinessType type) {
    if (!role) return false;
    if (const ScreenEntry* screen = screenAtPath(path)) return mayOpenScreen(*screen, role, type);
    return *role == UserRole::admin;
}

// The order matters: sign-in is checked before anything else, so a signed-out user is sent to
// login even when asking for login itself.
QString redirect(const QString& path, bool signedIn, std::optional<UserRole> role, BusinessType type) {
    if (!signedIn) return routes::login;
    if (path == routes::login) return routes::pos;
    // Unknown paths and refused ones both end on the sales screen.
    if (!routes::shellPaths().contains(path) || !canAccessRoute(path, role, type)) return routes::pos;
    return path;
}

bool canManageCustomers(std::optional<UserRole> role) {
    return roleMay(role, Permission::manageCustomers);
}

namespace {
// Only entries placed in both the expanded sidebar and the rail are compact.
NavItem navItemOf(const ScreenEntry& screen, BusinessType type) {
    return {screenTitle(screen, type), screen.icon, screen.path, screen.sidebar == SidebarPlace::expandedAndRail};
}
}  // namespace

// Screens that need tables are kept here even in shops without them; permittedSidebarItems drops
// them through mayOpenScreen.
std::vector<NavItem> sidebarItems(BusinessType type) {
    std::vector<NavItem> items;
    for (const auto& screen : screenTable())
        if (screen.sidebar != SidebarPlace::none && !screen.path.isEmpty()) items.push_back(navItemOf(screen, type));
    return items;
}

// With compactOnly set, only rail entries pass; role and shop type then filter through the same
// check as navigation.
std::vector<NavItem> permittedSidebarItems(std::optional<UserRole> role, BusinessType type, bool compactOnly) {
    std::vector<NavItem> out;
    for (const auto& item : sidebarItems(type))
        if ((!compactOnly || item.compact) && canAccessRoute(item.path, role, type)) out.push_back(item);
    return out;
}

std::vector<NavItem> bottomBarItems(BusinessType type) {
    // One destination per place; where two screens share a place, the one
    // only shops with tables have takes it in such a shop.
    std::vector<const ScreenEntry*> bySlot;
    // The pointers refer into the static table and stay valid after it returns.
    for (const auto& screen : screenTable()) {
        if (screen.bottomSlot <= 0 || screen.path.isEmpty()) continue;
        // In a shop without tables, /tables is skipped here, so /dashboard keeps slot 2.
        if (screen.needsTables && !businessTypeInfo(type).hasTables) continue;
        auto same = std::find_if(bySlot.begin(), bySlot.end(),
                                 [&](const ScreenEntry* s) { return s->bottomSlot == screen.bottomSlot; });
        // The first screen seen for a slot keeps it unless a later one needs tables. In a table
        // shop, /dashboard takes slot 2 first and /tables then replaces it.
        if (same == bySlot.end())
            bySlot.push_back(&screen);
        else if (screen.needsTables)
            *same = &screen;
    }
    // Table order is not slot order, so the places are sorted 1 to 5.
    std::sort(bySlot.begin(), bySlot.end(),
              [](const ScreenEntry* a, const ScreenEntry* b) { return a->bottomSlot < b->bottomSlot; });
    std::vector<NavItem> items;
    for (const ScreenEntry* screen : bySlot) {
        NavItem item = navItemOf(*screen, type);
        // A shorter bottom label such as the one for /pos replaces the title; otherwise the title
        // stays.
        if (!screen->bottomLabel.isEmpty()) item.label = screen->bottomLabel;
        // The bottom bar has no collapsed form, so the sidebar's compact flag is cleared.
        item.compact = false;
        items.push_back(item);
    }
    return items;
}

// Uses the same access check as the sidebar, so a cashier loses the admin-only dashboard and
// settings places.
std::vector<NavItem> permittedBottomBarItems(std::optional<UserRole> role, BusinessType type) {
    std::vector<NavItem> out;
    for (const auto& item : bottomBarItems(type))
        if (canAccessRoute(item.path, role, type)) out.push_back(item);
    return out;
}

}  // namespace ledgra
