/*
 * Holds the current route. Every navigation runs the redirect rules against the signed-in role and
 * the business type, and a change of either sends the router back to the login path. Menus, menu
 * indexes, screen URLs and frame layouts are computed on demand from that role, type and path.
 * back() keeps one timestamp to recognise a second back press on the sales screen.
 */
#include "app_router.h"

#include "core/navigation/screens.h"
#include "core/platform/app_environment.h"

#include <QVariantMap>

namespace ledgra {

AppRouter::AppRouter(AuthNotifier& auth, BusinessType type, QObject* parent)
    : QObject(parent), m_auth(auth), m_type(type) {
    // Both a path change and a menu change can move the highlighted entry, so each re-emits
    // currentEntryChanged.
    connect(this, &AppRouter::pathChanged, this, &AppRouter::currentEntryChanged);
    connect(this, &AppRouter::menuChanged, this, &AppRouter::currentEntryChanged);
    connect(&m_auth, &AuthNotifier::stateChanged, this, [this] {
        emit menuChanged();
        restart();
    });
    restart();
}

void AppRouter::setBusinessType(BusinessType type) {
    if (m_type == type) return;
    m_type = type;
    emit menuChanged();
    restart();
}

void AppRouter::restart() {
    // Clearing the timestamp makes the first back press after a restart show the hint instead of
    // exiting.
    m_lastBackOnPos.reset();
    go(routes::login);
}

void AppRouter::go(const QString& path) {
    QString target = path;
    // At most five redirects per navigation.
    for (int i = 0; i < 5; ++i) {
        const QString next = redirect(target, m_auth.isAuthenticated(), m_auth.role(), m_type);
        // The loop stops once the redirect leaves the path unchanged. A longer chain ends at the
        // fifth target.
        if (next == target) break;
        target = next;
    }
    // Landing on the current path emits no pathChanged.
    if (target == m_path) return;
    m_path = target;
    emit pathChanged();
}

QUrl AppRouter::currentScreenUrl() const {
    const ScreenEntry* screen = screenAtPath(m_path);
    return screen ? screenUrl(*screen) : QUrl();
}

QList<QUrl> AppRouter::screenUrls() const {
    QList<QUrl> urls;
    for (const auto& screen : screenTable())
        if (!screen.file.isEmpty()) urls << screenUrl(screen);
    return urls;
}

bool AppRouter::canAccess(const QString& path) const {
    return canAccessRoute(path, m_auth.role(), m_type);
}

AppRouter::FrameLayout AppRouter::layoutFor(double width, const QString& path) const {
    // Below 900 wide, every path gets the bottom bar. From 900 up, the sales path gets its drawer
    // and other paths the sidebar, so 1024 on pos gives SalesWithDrawer.
    if (width < 900) return FrameLayout::BottomBar;
    return path == routes::pos ? FrameLayout::SalesWithDrawer : FrameLayout::Sidebar;
}

AppRouter::BackResult AppRouter::back() {
    if (m_path != routes::pos) {
        go(routes::pos);
        return BackResult::NavigatedHome;
    }
    const QDateTime now = AppEnvironment::now();
    // A second press within 2000 ms on pos exits. With presses at 0 and 1500 ms the app exits;
    // with 0 and 2500 ms the second press shows the hint again and restarts the window.
    if (m_lastBackOnPos && m_lastBackOnPos->msecsTo(now) < 2000) return BackResult::ExitApp;
    m_lastBackOnPos = now;
    return BackResult::ShowExitHint;
}

QVariantList AppRouter::toList(const std::vector<NavItem>& items) {
    QVariantList list;
    for (const auto& item : items) list << QVariantMap{{"label", item.label}, {"icon", item.icon}, {"path", item.path}};
    return list;
}

std::vector<NavItem> AppRouter::menu(Menu which) const {
    switch (which) {
        case Menu::sidebar: return permittedSidebarItems(m_auth.role(), m_type, false);
        case Menu::rail: return permittedSidebarItems(m_auth.role(), m_type, true);
        case Menu::bottomBar: return permittedBottomBarItems(m_auth.role(), m_type);
    }
    return {};
}

int AppRouter::indexOfCurrent(Menu which) const {
    const auto items = menu(which);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].path == m_path) return static_cast<int>(i);
    // A screen a menu does not list (the held invoices, say) marks none there:
    // marking another entry would tell the user he is somewhere else.
    return -1;
}

}  // namespace ledgra
