/*
 * Checks the screen table that drives navigation against the rest of the app. Each row must be
 * reachable by a path or a hub tile, named once, titled in every business type, and backed by a
 * QML file that the app's CMakeLists.txt lists. The tests walk screenTable(), the sidebar and
 * bottom-bar menus and the hub tile places for each business type. The lookups screenAtPath and
 * screenWithKey are checked against the row itself, and mayOpenScreen against a ladder of roles.
 * moduleQmlFiles reads CMakeLists.txt from the source tree at run time, so the first test needs
 * that file on disk.
 */
#include "core/navigation/route_access.h"
#include "core/navigation/screens.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace ledgra;

namespace {

// Label for failure messages: the path when the row has one, otherwise its settings key.
QString nameOf(const ScreenEntry& screen) {
    return screen.path.isEmpty() ? screen.settingsKey : screen.path;
}

// The QML files of the module, as src/app/CMakeLists.txt lists them.
QSet<QString> moduleQmlFiles() {
    QFile cmake(QStringLiteral(TALLYRA_APP_SOURCE_DIR "/CMakeLists.txt"));
    // An unreadable CMakeLists.txt gives an empty set, which the test's ASSERT_FALSE then turns
    // into a clear failure instead of one failure per row.
    if (!cmake.open(QIODevice::ReadOnly)) return {};
    QSet<QString> files;
    // Captures a qml/….qml path only at the start of the text or after whitespace, with word
    // characters and slashes before the extension. A path glued to a quote or prefix is not taken.
    // Static so the pattern compiles once.
    static const QRegularExpression file(QStringLiteral(R"((?:^|\s)(qml/[\w/]+\.qml)\b)"));
    for (auto it = file.globalMatch(QString::fromUtf8(cmake.readAll())); it.hasNext();)
        files.insert(it.next().captured(1));
    return files;
}

}  // namespace

// Every screen can be reached, is named and shown, and no two rows claim the same thing.
TEST(ScreenTable, EveryScreenIsReachableNamedAndShown) {
    const QSet<QString> moduleFiles = moduleQmlFiles();
    ASSERT_FALSE(moduleFiles.isEmpty()) << "the module's file list is readable";
    // Seen-so-far sets: a path, key or file that a later row repeats fails the duplicate checks
    // below.
    QSet<QString> paths, keys, files;
    for (const ScreenEntry& screen : screenTable()) {
        const auto where = nameOf(screen).toStdString();
        // A row with neither a path nor a tile has nothing that navigates to it.
        EXPECT_TRUE(!screen.path.isEmpty() || screen.tile) << where << ": nothing opens it";
        if (!screen.path.isEmpty()) {
            // Paths are absolute, and the login route must never be a row of the table.
            EXPECT_TRUE(screen.path.startsWith(u'/') && screen.path != routes::login) << where;
            EXPECT_FALSE(paths.contains(screen.path)) << where << ": path listed twice";
            paths.insert(screen.path);
        }
        // The hub settings key and the tile go together: both present or both absent.
        EXPECT_EQ(screen.settingsKey.isEmpty(), !screen.tile) << where << ": a hub key goes with a tile";
        if (!screen.settingsKey.isEmpty()) {
            EXPECT_FALSE(keys.contains(screen.settingsKey)) << where << ": settings key listed twice";
            keys.insert(screen.settingsKey);
        }
        // Two booleans compared with != act as exclusive-or, so a row with both a fixed title and
        // typeTitle fails, and so does a row with neither.
        EXPECT_TRUE(screen.title.isEmpty() != !screen.typeTitle) << where << ": one title, fixed or the shop's";
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9_]+$")).match(screen.icon).hasMatch()) << where;
        // Checks the resolved title, so rows that take the shop's title must also give non-blank
        // text in every business type.
        for (const auto& info : allBusinessTypes())
            EXPECT_FALSE(screenTitle(screen, info.type).trimmed().isEmpty()) << where << " in " << info.name.toStdString();
        // A row without a file must have no URL. `continue` skips the file and lookup checks for
        // such rows.
        if (screen.file.isEmpty()) {
            EXPECT_TRUE(screenUrl(screen).isEmpty()) << where;
            continue;
        }
        EXPECT_FALSE(files.contains(screen.file)) << where << ": one screen, one row";
        files.insert(screen.file);
        EXPECT_TRUE(QFile::exists(QStringLiteral(TALLYRA_APP_SOURCE_DIR "/") + screen.file)) << where;
        EXPECT_TRUE(moduleFiles.contains(screen.file)) << where << ": not a file of the QML module";
        // The URL is the module's qrc prefix followed by the same relative path the file has under
        // the app source directory.
        EXPECT_EQ(screenUrl(screen).toString(), QStringLiteral("qrc:/Tallyra/") + screen.file) << where;
        // Comparing against &screen checks that the lookup returns a pointer to this very table
        // row, not an equal copy. An empty path must give nullptr.
        EXPECT_EQ(screenAtPath(screen.path), screen.path.isEmpty() ? nullptr : &screen) << where;
        EXPECT_EQ(screenWithKey(screen.settingsKey), screen.settingsKey.isEmpty() ? nullptr : &screen) << where;
    }
    // Empty and unknown inputs find no row.
    EXPECT_EQ(screenAtPath(QString()), nullptr);
    EXPECT_EQ(screenWithKey(QString()), nullptr);
    EXPECT_EQ(screenAtPath("/no-such-page"), nullptr);
}

TEST(ScreenTable, EveryShellPathHasATitleInEveryShop) {
    for (const auto& info : allBusinessTypes())
        for (const QString& path : routes::shellPaths())
            EXPECT_FALSE(routes::screenTitle(path, info.type).isEmpty()) << path.toStdString();
    // A known path gets its fixed title in this business type, and an unknown path gets an empty
    // string rather than a fallback.
    EXPECT_EQ(routes::screenTitle("/cash-sessions", BusinessType::retail), "الوردية النقدية");
    EXPECT_EQ(routes::screenTitle("/no-such-page", BusinessType::retail), "");
}

// Menus offer only paths of the frame, and the rail and bottom bar only what the sidebar offers.
TEST(ScreenTable, MenusAreMadeOfFramePaths) {
    for (const auto& info : allBusinessTypes()) {
        const auto where = info.name.toStdString();
        QSet<QString> sidebar;
        for (const NavItem& item : sidebarItems(info.type)) {
            EXPECT_TRUE(routes::shellPaths().contains(item.path)) << where << " " << item.path.toStdString();
            // Sidebar labels are not free text: each must equal the screen's title for that
            // business type.
            EXPECT_EQ(item.label, routes::screenTitle(item.path, info.type)) << "the sidebar says the screen's title";
            sidebar.insert(item.path);
        }
        QSet<QString> bottom;
        for (const NavItem& item : bottomBarItems(info.type)) {
            EXPECT_TRUE(sidebar.contains(item.path)) << where << " " << item.path.toStdString();
            // An admin must be able to open every bottom-bar destination in this business type.
            EXPECT_TRUE(canAccessRoute(item.path, UserRole::admin, info.type)) << where << " " << item.path.toStdString();
            EXPECT_FALSE(item.label.isEmpty());
            bottom.insert(item.path);
        }
        // Counting the set, not the list, means a repeated destination lowers the count and fails.
        EXPECT_EQ(bottom.size(), 5) << where << ": five distinct destinations";
        // The tables route is on the bottom bar exactly when the business type has tables.
        EXPECT_EQ(bottom.contains(routes::tables), info.hasTables) << where;
    }
}

// Hub tiles each have their own place; the sign-out's is kept free.
TEST(ScreenTable, HubTilesHaveTheirOwnPlaces) {
    // Seeded with the sign-out place, so any tile that sits at account / kHubSignOutOrder collides
    // with it. Sections are stored as int so the pair can be hashed.
    QSet<std::pair<int, int>> places{{static_cast<int>(HubSection::account), kHubSignOutOrder}};
    for (const ScreenEntry& screen : screenTable()) {
        if (!screen.tile) continue;
        const auto where = nameOf(screen).toStdString();
        // A place is the pair (section, order) and must be unique among all tiles.
        const std::pair place{static_cast<int>(screen.tile->section), screen.tile->order};
        EXPECT_FALSE(places.contains(place)) << where << ": two tiles in one place";
        places.insert(place);
        EXPECT_FALSE(screen.tile->subtitle.isEmpty()) << where;
        for (const auto& info : allBusinessTypes())
            EXPECT_FALSE(hubSectionTitle(screen.tile->section, info.type).isEmpty()) << where;
    }
}

// The lowest role a screen names opens it, and every role above it too.
TEST(ScreenTable, AccessClimbsWithTheRole) {
    // Expected outcome for each access level and each of the four callers: signed out, cashier,
    // manager, admin.
    const struct {
        ScreenAccess access;
        bool signedOut, cashier, manager, admin;
    } cases[]{
        {ScreenAccess::anyone, true, true, true, true},
        {ScreenAccess::cashier, false, true, true, true},
        {ScreenAccess::manager, false, false, true, true},
        {ScreenAccess::admin, false, false, false, true},
    };
    for (const auto& c : cases) {
        for (const bool needsTables : {false, true}) {
            // A minimal row: only the fields that mayOpenScreen is tested on are set.
            ScreenEntry screen{.title = "x", .icon = "x", .access = c.access, .needsTables = needsTables};
            for (const auto& info : allBusinessTypes()) {
                // A screen that needs tables is closed in a business type without tables, whatever
                // the role. std::nullopt below stands for signed out.
                const bool there = !needsTables || info.hasTables;
                EXPECT_EQ(mayOpenScreen(screen, std::nullopt, info.type), there && c.signedOut);
                EXPECT_EQ(mayOpenScreen(screen, UserRole::cashier, info.type), there && c.cashier);
                EXPECT_EQ(mayOpenScreen(screen, UserRole::manager, info.type), there && c.manager);
                EXPECT_EQ(mayOpenScreen(screen, UserRole::admin, info.type), there && c.admin);
            }
        }
    }
}
