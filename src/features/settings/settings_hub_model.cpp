#include "settings_hub_model.h"

#include "core/navigation/route_access.h"

namespace ledgra {

namespace {

struct TileDef {
    SettingsTile tile;
    QString route;  // the path whose access the tile needs; "" for any signed-in user
};

const std::vector<TileDef>& tileDefs() {
    static const QString account = QStringLiteral("الحساب والكاشير");
    static const QString brand = QStringLiteral("البراند والفواتير");
    static const QString menu = QStringLiteral("المنيو والتشغيل");
    static const QString security = QStringLiteral("الأمان");
    static const QString devices = QStringLiteral("الأجهزة والبيانات");
    static const QString settings = QStringLiteral("/settings");
    static const std::vector<TileDef> defs{
        {{account, "تغيير كلمة السر", "تغيير رمز الدخول للمستخدم الحالي", "password", "changePin"}, {}},
        {{account, "إضافة وإدارة الكاشير", "إضافة كاشير أو مدير وتحديد الدور وحالة الحساب", "manage_accounts",
          "users"},
         "/users"},
        {{account, "الوردية النقدية", "فتح أو إغلاق وردية الكاشير ومراجعة الإحصاءات", "point_of_sale",
          "cashSession"},
         "/cash-sessions"},
        {{account, "تسجيل الخروج", "الخروج والعودة لشاشة الرمز السري", "logout", "logout", true}, {}},
        {{brand, "معلومات البراند والدفع", "اسم النشاط والفرع واللوجو والضرائب ونصوص الفاتورة", "storefront",
          "businessInfo"},
         settings},
        {{brand, "إعدادات المبيعات", "الضريبة والخصم والعملة وترقيم الفواتير", "tune", "salesSettings"}, settings},
        {{brand, "إعدادات الطباعة والطابعات", "فاتورة العميل وتذاكر المطبخ وتوجيه الفئات", "print", "printing"},
         settings},
        {{menu, "إدارة الفئات", "إضافة فئات واختيار ألوان أو صور تظهر في البيع", "category", "categories"},
         "/inventory"},
        {{menu, "كوبونات الخصم", "إنشاء كوبونات عشوائية أو ربطها برقم تلفون أو اسم عميل", "local_offer", "coupons"},
         settings},
        {{security, "إعدادات الأمان", "طول الرمز السري والقفل التلقائي وصلاحيات الخصم", "security", "security"},
         settings},
        {{devices, "الجهاز الرئيسي والفرعي", "تحديد وضع الجهاز وبيانات الشبكة المحلية", "devices", "device"},
         settings},
        {{devices, "تصدير واستيراد البيانات", "النسخ الاحتياطي واستعادة قاعدة البيانات", "backup", "backup"},
         "/backup"},
    };
    return defs;
}

}  // namespace

std::vector<SettingsTile> settingsTiles(const SettingsHubUser& user, BusinessType type,
                                        const QSet<QString>& available) {
    std::vector<SettingsTile> tiles;
    tiles.push_back({QStringLiteral("الحساب والكاشير"), user.name.isEmpty() ? QStringLiteral("مستخدم") : user.name,
                     user.roleLabel.isEmpty() ? QStringLiteral("جلسة نشطة") : user.roleLabel,
                     QStringLiteral("account_circle"), QString()});
    for (const TileDef& def : tileDefs()) {
        const bool action = def.tile.screenKey == QStringLiteral("logout");
        if (!action && !available.contains(def.tile.screenKey)) continue;
        if (!def.route.isEmpty() && !canAccessRoute(def.route, user.role, type)) continue;
        tiles.push_back(def.tile);
    }
    return tiles;
}

int SettingsHubModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant SettingsHubModel::data(const QModelIndex& index, int role) const {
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

SettingsHubModel::SettingsHubModel(QObject* parent) : ListViewModel(parent) {
    connect(this, &ListViewModel::authChanged, this, &SettingsHubModel::rebuild);
}

void SettingsHubModel::setBusinessTypeName(const QString& name) {
    if (m_typeName == name) return;
    m_typeName = name;
    rebuild();
}

void SettingsHubModel::setAvailableScreens(const QStringList& keys) {
    if (m_available == keys) return;
    m_available = keys;
    rebuild();
}

QString SettingsHubModel::screenKeyAt(int row) const {
    return row >= 0 && row < count() ? m_tiles[static_cast<std::size_t>(row)].screenKey : QString();
}

void SettingsHubModel::signOut() {
    if (auth()) auth()->logout();
}

void SettingsHubModel::rebuild() {
    SettingsHubUser user;
    if (auth() && auth()->isAuthenticated()) user = {auth()->role(), auth()->userName(), auth()->roleLabel()};
    const BusinessType type = parseBusinessType(m_typeName).value_or(BusinessType::retail);
    beginResetModel();
    m_tiles = settingsTiles(user, type, QSet<QString>(m_available.cbegin(), m_available.cend()));
    endResetModel();
    emit tilesChanged();
}

}  // namespace ledgra
