#pragma once

#include "core/business/business_type.h"
#include "features/common/list_view_model.h"

#include <QSet>
#include <QUrl>
#include <vector>

namespace ledgra {

// One tile of the settings hub.
struct SettingsTile {
    QString section;
    QString title;
    QString subtitle;
    QString icon;       // Material icon name
    QString screenKey;  // the screen it opens; "" informs only, "logout" signs out
    bool danger = false;  // drawn in the error colour
    bool operator==(const SettingsTile&) const = default;
};

// Who is signed in, as the hub shows and filters it.
struct SettingsHubUser {
    std::optional<UserRole> role;
    QString name;
    QString roleLabel;
};

// The hub's tiles in order: those whose screen is among `available` and
// whose screen the role may open in this kind of shop. The signed-in user's
// tile and the sign-out are always there.
std::vector<SettingsTile> settingsTiles(const SettingsHubUser& user, BusinessType type, const QSet<QString>& available);
// The same for the screens that have a file in the screen table.
std::vector<SettingsTile> settingsTiles(const SettingsHubUser& user, BusinessType type);

// The settings hub's tiles for the signed-in user, and the screens they open.
class SettingsHubModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString businessTypeName READ businessTypeName WRITE setBusinessTypeName NOTIFY tilesChanged)
    Q_PROPERTY(int count READ count NOTIFY tilesChanged)
    Q_PROPERTY(QString makerTitle READ makerTitle CONSTANT)
    Q_PROPERTY(QString makerName READ makerName CONSTANT)
    Q_PROPERTY(QString makerWebsite READ makerWebsite CONSTANT)
public:
    enum Role { SectionRole = Qt::UserRole + 1, TitleRole, SubtitleRole, IconRole, ScreenKeyRole, DangerRole };

    explicit SettingsHubModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString businessTypeName() const { return m_typeName; }
    void setBusinessTypeName(const QString& name);
    int count() const { return static_cast<int>(m_tiles.size()); }
    static QString makerTitle() { return QStringLiteral("الشركة المصنعة"); }
    static QString makerName() { return QStringLiteral("تاليرا"); }
    static QString makerWebsite() { return QStringLiteral("www.tallyra.example"); }

    // The screen key of a row ("" for none).
    Q_INVOKABLE QString screenKeyAt(int row) const;
    // The file of the screen a tile opens; empty for a key without one.
    Q_INVOKABLE QUrl screenUrl(const QString& key) const;
    // Signs the user out (the router then returns to the sign-in).
    Q_INVOKABLE void signOut();

signals:
    void tilesChanged();

private:
    void rebuild();

    QString m_typeName;
    std::vector<SettingsTile> m_tiles;
};

}  // namespace ledgra
