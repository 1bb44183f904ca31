/*
 * Checks which screens each role may open for each business type, where a refused or unknown path
 * sends the user, and which entries the sidebar and bottom bar show. It also checks how AppRouter
 * ties all of this to the sign-in state. The pure functions are tested directly against lists
 * written out here. The router tests sign in through AuthNotifier on a database filled with
 * starter data, then drive go, back and the menu index queries, overriding the app clock where
 * timing matters.
 */
#include "core/navigation/route_access.h"
#include "core/auth/auth_notifier.h"
#include "core/business/starter_data_service.h"
#include "core/navigation/app_router.h"
#include "core/platform/app_environment.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

// Every path × role × business type, against the access table.
TEST(RouteAccess, EveryPathRoleAndBusinessType) {
    // The three lists split the 22 shell paths. Cashier paths are open to every role, managerExtra
    // adds the manager's pages, and adminOnly holds what only an admin opens. /tables is also
    // closed wherever the business type has no tables, even to an admin, and a missing role opens
    // nothing.
    const QStringList cashier{"/pos", "/sales", "/hold-invoices", "/cash-sessions", "/tables"};
    const QStringList managerExtra{"/inventory",        "/customers",        "/reports",
                                   "/financial-report", "/inventory-report", "/customer-report",
                                   "/suppliers",        "/expenses",         "/refunds"};
    const QStringList adminOnly{"/dashboard",       "/users",      "/settings", "/audit-log",
                                "/print-templates", "/csv-import", "/backup",   "/printing-settings"};
    // Adding a shell path breaks this assert until the new path is put into one of the three
    // lists.
    ASSERT_EQ(routes::shellPaths().size(), 22);
    ASSERT_EQ(cashier.size() + managerExtra.size() + adminOnly.size(), 22);
    for (const auto& info : allBusinessTypes()) {
        for (const auto& path : routes::shellPaths()) {
            const bool tablesBlocked = path == "/tables" && !info.hasTables;
            const auto where = (info.name + " " + path).toStdString();
            EXPECT_EQ(canAccessRoute(path, UserRole::admin, info.type), !tablesBlocked) << where;
            EXPECT_EQ(canAccessRoute(path, UserRole::manager, info.type),
                      !tablesBlocked && (cashier.contains(path) || managerExtra.contains(path)))
                << where;
            EXPECT_EQ(canAccessRoute(path, UserRole::cashier, info.type), !tablesBlocked && cashier.contains(path))
                << where;
            EXPECT_FALSE(canAccessRoute(path, std::nullopt, info.type)) << where;
        }
    }
}

TEST(RouteAccess, RedirectKeepsEveryoneWhereTheyMayBe) {
    struct Case {
        QString path;
        bool signedIn;
        std::optional<UserRole> role;
        BusinessType type;
        QString expected;
    };
    // Signed-out users go to /login. A signed-in user goes to /pos when on /login, on a page their
    // role or business type closes, or on an unknown path.
    const std::vector<Case> cases{
        {"/pos", false, std::nullopt, BusinessType::retail, "/login"},
        {"/login", false, std::nullopt, BusinessType::retail, "/login"},
        {"/login", true, UserRole::cashier, BusinessType::retail, "/pos"},
        {"/dashboard", true, UserRole::cashier, BusinessType::retail, "/pos"},
        {"/users", true, UserRole::manager, BusinessType::retail, "/pos"},
        {"/tables", true, UserRole::admin, BusinessType::grocery, "/pos"},
        {"/tables", true, UserRole::cashier, BusinessType::restaurant, "/tables"},
        {"/inventory", true, UserRole::manager, BusinessType::gym, "/inventory"},
        {"/no-such-page", true, UserRole::admin, BusinessType::retail, "/pos"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(redirect(c.path, c.signedIn, c.role, c.type), c.expected) << c.path.toStdString();
}

TEST(RouteAccess, MenusFollowRoleAndBusinessType) {
    auto paths = [](const std::vector<NavItem>& items) {
        QStringList out;
        for (const auto& i : items) out << i.path;
        return out;
    };
    EXPECT_EQ(sidebarItems(BusinessType::retail).size(), 20u);
    // permittedSidebarItems takes a role, a business type and a flag. With the flag set, the
    // admin's restaurant sidebar drops from 20 entries to 14.
    EXPECT_EQ(permittedSidebarItems(UserRole::admin, BusinessType::restaurant, false).size(), 20u);
    EXPECT_EQ(permittedSidebarItems(UserRole::admin, BusinessType::restaurant, true).size(), 14u);
    const QStringList manager = paths(permittedSidebarItems(UserRole::manager, BusinessType::retail, false));
    for (const char* hidden :
         {"/dashboard", "/users", "/print-templates", "/csv-import", "/audit-log", "/backup", "/settings", "/tables"})
        EXPECT_FALSE(manager.contains(hidden)) << hidden;
    // A cashier's restaurant sidebar has four entries, and /hold-invoices is not among them
    // although cashiers may open it.
    EXPECT_EQ(paths(permittedSidebarItems(UserRole::cashier, BusinessType::restaurant, false)),
              QStringList({"/pos", "/sales", "/cash-sessions", "/tables"}));

    // The labels change with the business type at these positions, so gym and restaurant entries
    // carry their own wording.
    const auto gym = sidebarItems(BusinessType::gym);
    EXPECT_EQ(gym[2].label, "الخدمات");
    EXPECT_EQ(gym[3].label, "الأعضاء");
    EXPECT_EQ(sidebarItems(BusinessType::restaurant)[2].label, "المنيو");

    EXPECT_EQ(paths(bottomBarItems(BusinessType::restaurant)),
              QStringList({"/pos", "/tables", "/inventory", "/sales", "/settings"}));
    const auto pharmacy = bottomBarItems(BusinessType::pharmacy);
    EXPECT_EQ(paths(pharmacy), QStringList({"/pos", "/dashboard", "/inventory", "/sales", "/settings"}));
    EXPECT_EQ(pharmacy[1].label, "الرئيسية");
    EXPECT_EQ(pharmacy[2].label, "الأدوية");

    // The bottom bar offers a role only what it may open.
    EXPECT_EQ(paths(permittedBottomBarItems(UserRole::cashier, BusinessType::restaurant)),
              QStringList({"/pos", "/tables", "/sales"}));
    EXPECT_EQ(paths(permittedBottomBarItems(UserRole::manager, BusinessType::grocery)),
              QStringList({"/pos", "/inventory", "/sales"}));
    EXPECT_EQ(permittedBottomBarItems(UserRole::admin, BusinessType::gym), bottomBarItems(BusinessType::gym));
    EXPECT_TRUE(permittedBottomBarItems(std::nullopt, BusinessType::retail).empty());
}

// Each test gets a fresh database with starter data, whose account the tests sign in with. That
// account may open /settings, so it is an admin. TearDown clears the clock override that the
// back-button test installs.
class RouterTest : public ::testing::Test {
protected:
    void SetUp() override { StarterDataService(*t).ensureReady(); }
    void TearDown() override { AppEnvironment::resetOverrides(); }
    TempDatabase t;
};

// The router redirects on every change. go is checked against the current session, signing in
// lands on /pos, changing the business type starts again at /pos, and signing out returns to
// /login.
TEST_F(RouterTest, StartsAtLoginAndFollowsSignInAndSignOut) {
    AuthNotifier auth(*t);
    AppRouter router(auth, BusinessType::retail);
    EXPECT_EQ(router.currentPath(), "/login");
    router.go("/settings");
    EXPECT_EQ(router.currentPath(), "/login");
    ASSERT_EQ(auth.login("7403"), AuthNotifier::LoginResult::success);
    EXPECT_EQ(router.currentPath(), "/pos");
    router.go("/settings");
    EXPECT_EQ(router.currentPath(), "/settings");
    router.setBusinessType(BusinessType::gym);  // the router starts again
    EXPECT_EQ(router.currentPath(), "/pos");
    auth.logout();
    EXPECT_EQ(router.currentPath(), "/login");
}

// Below width 900 every path gets the bottom bar. From 900 up, /pos gets the layout with a drawer
// and other paths the sidebar. The bar turns compact below 360.
TEST_F(RouterTest, FrameLayoutByWidthAndPath) {
    AuthNotifier auth(*t);
    AppRouter router(auth, BusinessType::retail);
    EXPECT_EQ(router.layoutFor(899, "/sales"), AppRouter::FrameLayout::BottomBar);
    EXPECT_EQ(router.layoutFor(900, "/sales"), AppRouter::FrameLayout::Sidebar);
    EXPECT_EQ(router.layoutFor(900, "/pos"), AppRouter::FrameLayout::SalesWithDrawer);
    EXPECT_EQ(router.layoutFor(390, "/pos"), AppRouter::FrameLayout::BottomBar);
    EXPECT_TRUE(router.compactBottomBar(359));
    EXPECT_FALSE(router.compactBottomBar(360));
}

// Each menu marks the current path's entry, or none when it does not list it.
TEST_F(RouterTest, EachMenuMarksTheCurrentPathOrNothing) {
    AuthNotifier auth(*t);
    AppRouter router(auth, BusinessType::restaurant);
    ASSERT_EQ(auth.login("7403"), AuthNotifier::LoginResult::success);
    // Finds the current path's position in a menu by each item's "path" entry, or -1 when absent;
    // each index the router reports must agree with it.
    const auto indexIn = [&](const QVariantList& items) {
        for (int i = 0; i < items.size(); ++i)
            if (items[i].toMap().value("path").toString() == router.currentPath()) return i;
        return -1;
    };
    for (const QString& path : routes::shellPaths()) {
        router.go(path);
        ASSERT_EQ(router.currentPath(), path);
        EXPECT_EQ(router.sidebarIndex(), indexIn(router.sidebarItemsList())) << path.toStdString();
        EXPECT_EQ(router.compactIndex(), indexIn(router.compactItemsList())) << path.toStdString();
        EXPECT_EQ(router.bottomIndex(), indexIn(router.bottomItemsList())) << path.toStdString();
    }
    router.go("/hold-invoices");
    EXPECT_EQ(router.sidebarIndex(), -1);
    // /financial-report is listed in the sidebar but not in the compact list.
    router.go("/financial-report");
    EXPECT_GE(router.sidebarIndex(), 0);
    EXPECT_EQ(router.compactIndex(), -1);
    EXPECT_EQ(router.currentTitle(), "التقرير المالي");
    EXPECT_TRUE(router.currentScreenUrl().isEmpty()) << "no screen yet: the placeholder";
    router.go("/tables");
    EXPECT_EQ(router.bottomIndex(), 1);
    EXPECT_EQ(router.currentScreenUrl().toString(), "qrc:/Tallyra/qml/tables/TableMapScreen.qml");
}

TEST_F(RouterTest, TheBottomBarMarksTheCurrentPathOrNothing) {
    AuthNotifier auth(*t);
    AppRouter router(auth, BusinessType::retail);
    ASSERT_EQ(auth.login("7403"), AuthNotifier::LoginResult::success);
    struct Case {
        QString path;
        int index;
    };
    // In retail the bar holds these five paths in this order, and paths off the bar report -1.
    for (const auto& c : {Case{"/pos", 0}, Case{"/dashboard", 1}, Case{"/inventory", 2}, Case{"/sales", 3},
                          Case{"/settings", 4}, Case{"/cash-sessions", -1}, Case{"/customers", -1}}) {
        router.go(c.path);
        ASSERT_EQ(router.currentPath(), c.path);
        EXPECT_EQ(router.bottomIndex(), c.index) << c.path.toStdString();
    }
}

// Back from any other path goes home to /pos. At /pos the first press shows the exit hint, and
// exiting needs a second press less than 2000 ms after the previous one. A press at exactly 2000
// ms only shows the hint again and restarts the wait, so the next press 1999 ms later exits.
TEST_F(RouterTest, BackLeavesOnlyOnASecondPressWithinTwoSeconds) {
    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    // The lambda reads now by reference, so the assignments below move the app clock.
    AppEnvironment::overrideClock([&] { return now; });
    AuthNotifier auth(*t);
    AppRouter router(auth, BusinessType::retail);
    ASSERT_EQ(auth.login("7403"), AuthNotifier::LoginResult::success);
    router.go("/sales");
    EXPECT_EQ(router.back(), AppRouter::BackResult::NavigatedHome);
    EXPECT_EQ(router.currentPath(), "/pos");
    EXPECT_EQ(router.back(), AppRouter::BackResult::ShowExitHint);
    now = now.addMSecs(2000);
    EXPECT_EQ(router.back(), AppRouter::BackResult::ShowExitHint);  // 2 s apart: the hint again
    now = now.addMSecs(1999);
    EXPECT_EQ(router.back(), AppRouter::BackResult::ExitApp);
    EXPECT_EQ(AppRouter::exitHint(), "اضغط رجوع مرة أخرى للخروج");
}
