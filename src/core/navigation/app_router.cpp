#include "app_router.h"

#include "core/platform/app_environment.h"

#include <QVariantMap>

namespace ledgra {

AppRouter::AppRouter(AuthNotifier& auth, BusinessType type, QObject* parent)
    : QObject(parent), m_auth(auth), m_type(type) {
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
    m_lastBackOnPos.reset();
    go(routes::login);
}

void AppRouter::go(const QString& path) {
    QString target = path;
    // At most five redirects per navigation.
    for (int i = 0; i < 5; ++i) {
        const QString next = redirect(target, m_auth.isAuthenticated(), m_auth.role(), m_type);
        if (next == target) break;
        target = next;
    }
    if (target == m_path) return;
    m_path = target;
    emit pathChanged();
}

bool AppRouter::canAccess(const QString& path) const {
    return canAccessRoute(path, m_auth.role(), m_type);
}

AppRouter::FrameLayout AppRouter::layoutFor(double width, const QString& path) const {
    if (width < 900) return FrameLayout::BottomBar;
    return path == routes::pos ? FrameLayout::SalesWithDrawer : FrameLayout::Sidebar;
}

AppRouter::BackResult AppRouter::back() {
    if (m_path != routes::pos) {
        go(routes::pos);
        return BackResult::NavigatedHome;
    }
    const QDateTime now = AppEnvironment::now();
    if (m_lastBackOnPos && m_lastBackOnPos->msecsTo(now) < 2000) return BackResult::ExitApp;
    m_lastBackOnPos = now;
    return BackResult::ShowExitHint;
}

QVariantList AppRouter::toList(const std::vector<NavItem>& items) {
    QVariantList list;
    for (const auto& item : items) list << QVariantMap{{"label", item.label}, {"icon", item.icon}, {"path", item.path}};
    return list;
}

QVariantList AppRouter::sidebarItemsList() const {
    return toList(permittedSidebarItems(m_auth.role(), m_type, false));
}
QVariantList AppRouter::compactItemsList() const {
    return toList(permittedSidebarItems(m_auth.role(), m_type, true));
}
QVariantList AppRouter::bottomItemsList() const {
    return toList(bottomBarItems(m_type));
}

int AppRouter::bottomIndex() const {
    const auto items = bottomBarItems(m_type);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].path == m_path) return static_cast<int>(i);
    // A screen that is not one of the five (the cash session, say) marks none:
    // marking "البيع" would tell the user he is somewhere else.
    return -1;
}

}  // namespace ledgra
