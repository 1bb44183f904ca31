/*
 * Builds the settings hub's tile list and exposes it to QML as a list model. settingsTiles walks
 * the screen table and keeps each screen that has a hub tile, is in the available set and may be
 * opened by the user's role in this kind of shop. It then sorts those tiles by section and order.
 * The result always begins with a tile for the signed-in user and always contains the sign-out
 * tile. SettingsHubModel rebuilds the list, resetting the whole model, whenever authentication or
 * the business type name changes.
 */
#include "settings_hub_model.h"

#include "core/navigation/screens.h"

#include <algorithm>

namespace ledgra {

namespace {

// A tile in its place: section first, then its order within the section.
struct PlacedTile {
    HubSection section;
    int order;
    SettingsTile tile;
};

}  // namespace

std::vector<SettingsTile> settingsTiles(const SettingsHubUser& user, BusinessType type,
                                        const QSet<QString>& available) {
    std::vector<PlacedTile> placed;
    for (const ScreenEntry& screen : screenTable()) {
        // Screens with no hub tile or with a key outside available are skipped before the role
        // check.
        if (!screen.tile || !available.contains(screen.settingsKey)) continue;
        if (!mayOpenScreen(screen, user.role, type)) continue;
        const HubTileEntry& tile = *screen.tile;
        // A tile's own title and icon are used when set; otherwise the screen's title for this
        // business type and the screen's icon are used.
        placed.push_back({tile.section, tile.order,
                          {hubSectionTitle(tile.section, type), tile.title.isEmpty() ? screenTitle(screen, type) : tile.title,
                           tile.subtitle, tile.icon.isEmpty() ? screen.icon : tile.icon, screen.settingsKey}});
    }
    // Signing out is no screen: the hub does it itself.
    placed.push_back({HubSection::account, kHubSignOutOrder,
                      {hubSectionTitle(HubSection::account, type), QStringLiteral("تسجيل الخروج"),
                       QStringLiteral("الخروج والعودة لشاشة الرمز السري"), QStringLiteral("logout"), QStringLiteral("logout"), true}});
    // stable_sort keeps screen-table order among tiles with equal section and order. The sign-out
    // tile is placed by kHubSignOutOrder within the account section, like any other tile.
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedTile& a, const PlacedTile& b) {
        return std::pair(a.section, a.order) < std::pair(b.section, b.order);
    });

    std::vector<SettingsTile> tiles;
    // The user tile is put ahead of the sorted tiles, so it stays first whatever the section order
    // is. Its empty screen key makes it informational only, and an empty name or role label falls
    // back to generic text.
    tiles.push_back({hubSectionTitle(HubSection::account, type),
                     user.name.isEmpty() ? QStringLiteral("مستخدم") : user.name,
                     user.roleLabel.isEmpty() ? QStringLiteral("جلسة نشطة") : user.roleLabel,
                     QStringLiteral("account_circle"), QString()});
    for (auto& p : placed) tiles.push_back(std::move(p.tile));
    return tiles;
}

// Available screens are those with both a settings key and a file. For example, a screen that has
// a key but no file gives no tile.
std::vector<SettingsTile> settingsTiles(const SettingsHubUser& user, BusinessType type) {
    QSet<QString> withFile;
    for (const ScreenEntry& screen : screenTable())
        if (!screen.settingsKey.isEmpty() && !screen.file.isEmpty()) withFile.insert(screen.settingsKey);
    return settingsTiles(user, type, withFile);
}

int SettingsHubModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the root has rows.
    return parent.isValid() ? 0 : count();
}

QVariant SettingsHubModel::data(const QModelIndex& index, int role) const {
    // A row past the end gives an empty value.
    if (!index.isValid() || index.row() >= count()) return {};
    const SettingsTile& t = m_tiles[static_cast<std::size_t>(index.row())];
    switch (role) {
        case SectionRole: return t.section;
        case TitleRole: return t.title;
        case SubtitleRole: return t.subtitle;
        case IconRole: return t.icon;
        case ScreenKeyRole: return t.screenKey;
        case DangerRole: return t.danger;
        default: return {};
    }
}

QHash<int, QByteArray> SettingsHubModel::roleNames() const {
    return {{SectionRole, "section"},  {TitleRole, "title"},         {SubtitleRole, "subtitle"},
            {IconRole, "iconName"},    {ScreenKeyRole, "screenKey"}, {DangerRole, "danger"}};
}

// Connecting in the constructor makes every authentication change rebuild the tiles. Until the
// first rebuild, m_tiles is empty.
SettingsHubModel::SettingsHubModel(QObject* parent) : ListViewModel(parent) {
    connect(this, &ListViewModel::authChanged, this, &SettingsHubModel::rebuild);
}

// The same name is a no-op, which avoids resetting the model.
void SettingsHubModel::setBusinessTypeName(const QString& name) {
    if (m_typeName == name) return;
    m_typeName = name;
    rebuild();
}

QString SettingsHubModel::screenKeyAt(int row) const {
    // An out-of-range row gives an empty key, the same as a tile that opens no screen.
    return row >= 0 && row < count() ? m_tiles[static_cast<std::size_t>(row)].screenKey : QString();
}

QUrl SettingsHubModel::screenUrl(const QString& key) const {
    const ScreenEntry* screen = screenWithKey(key);
    return screen ? ledgra::screenUrl(*screen) : QUrl();
}

void SettingsHubModel::signOut() {
    if (auth()) auth()->logout();
}

void SettingsHubModel::rebuild() {
    SettingsHubUser user;
    // When no one is authenticated the user stays default (no role, empty name and label), so the
    // generic user and sign-out tiles show along with whatever the role-less check allows.
    if (auth() && auth()->isAuthenticated()) user = {auth()->role(), auth()->userName(), auth()->roleLabel()};
    // An unknown or empty type name falls back to retail.
    const BusinessType type = parseBusinessType(m_typeName).value_or(BusinessType::retail);
    beginResetModel();
    m_tiles = settingsTiles(user, type);
    endResetModel();
    // businessTypeName and count also notify through tilesChanged, so QML rereads them here.
    emit tilesChanged();
}

}  // namespace ledgra
