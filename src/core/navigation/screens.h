#pragma once

#include "core/auth/user_role.h"
#include "core/business/business_type.h"

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace ledgra {

// The lowest role that may open a screen; administrators open every one.
// `anyone` needs no sign-in (only settings hub screens are open to anyone).
enum class ScreenAccess { anyone, cashier, manager, admin };

// Where a screen's entry sits in the sidebar.
enum class SidebarPlace { none, expanded, expandedAndRail };

// The settings hub's sections, in the order shown.
enum class HubSection { account, brand, catalog, security, devices };
QString hubSectionTitle(HubSection section, BusinessType type);

// Signing out has a tile in the account section at this place, though it is no screen.
inline constexpr int kHubSignOutOrder = 4;

// A screen's tile in the settings hub.
struct HubTileEntry {
    HubSection section;
    int order;          // place within its section
    QString title;      // "" takes the screen's title
    QString subtitle;
    QString icon;       // "" takes the screen's icon
};

// One screen of the application: everything the frame, its menus and the
// settings hub need to offer it, check it and show it.
struct ScreenEntry {
    QString path{};         // its path in the frame; "" for screens only the settings hub opens
    QString settingsKey{};  // its key in the settings hub; "" when the hub has no tile for it
    QString title{};        // Arabic title
    // The shop's own word, when it replaces the title ("المنيو" for the inventory of a restaurant).
    QString BusinessTypeWording::* typeTitle = nullptr;
    QString icon{};  // Material icon name
    ScreenAccess access = ScreenAccess::admin;
    bool needsTables = false;  // only for shops with tables
    SidebarPlace sidebar = SidebarPlace::none;
    int bottomSlot = 0;   // 1…5: its place in the bottom bar; 0: none
    QString bottomLabel{};  // the bottom bar's shorter label; "" takes the title
    std::optional<HubTileEntry> tile{};
    QString file{};  // the QML file showing it, relative to src/app; "" shows the placeholder
};

// Every screen, in the sidebar's order.
const std::vector<ScreenEntry>& screenTable();
// The entry at a frame path, or at a settings hub key; null when there is none.
const ScreenEntry* screenAtPath(const QString& path);
const ScreenEntry* screenWithKey(const QString& settingsKey);

QString screenTitle(const ScreenEntry& screen, BusinessType type);
// Whether `role` may open the screen in a shop of `type`.
bool mayOpenScreen(const ScreenEntry& screen, std::optional<UserRole> role, BusinessType type);

// Where qt_add_qml_module places the files of src/app in the resources.
inline const QString kQmlModuleRoot = QStringLiteral("qrc:/Tallyra/");
// The URL the screen's file loads from; empty for a screen without a file.
QUrl screenUrl(const ScreenEntry& screen);

}  // namespace ledgra
