#include "route_access.h"

#include "core/auth/permissions.h"

#include <QHash>

namespace ledgra {

namespace routes {

const QStringList& shellPaths() {
    static const QStringList paths{"/pos",           "/dashboard",        "/inventory",        "/hold-invoices",
                                   "/sales",         "/customers",        "/reports",          "/users",
                                   "/suppliers",     "/tables",           "/expenses",         "/settings",
                                   "/cash-sessions", "/financial-report", "/inventory-report", "/customer-report",
                                   "/audit-log",     "/refunds",          "/print-templates",  "/csv-import",
                                   "/backup"};
    return paths;
}

QString screenTitle(const QString& path, BusinessType type) {
    static const QHash<QString, QString> titles{
        {"/pos", "نقطة البيع"},
        {"/dashboard", "لوحة التحكم"},
        {"/hold-invoices", "الفواتير المعلقة"},
        {"/sales", "المبيعات"},
        {"/reports", "التقارير"},
        {"/users", "المستخدمون"},
        {"/suppliers", "الموردون"},
        {"/tables", "الطاولات"},
        {"/expenses", "المصروفات"},
        {"/settings", "الإعدادات"},
        {"/cash-sessions", "الجلسة النقدية"},
        {"/financial-report", "التقرير المالي"},
        {"/inventory-report", "تقرير المخزون"},
        {"/customer-report", "تقرير العملاء"},
        {"/audit-log", "سجل المراجعة"},
        {"/refunds", "المرتجعات"},
        {"/print-templates", "قوالب الطباعة"},
        {"/csv-import", "استيراد CSV"},
        {"/backup", "النسخ الاحتياطي"},
    };
    if (path == QStringLiteral("/inventory")) return inventoryLabel(type);
    if (path == QStringLiteral("/customers")) return customersLabel(type);
    return titles.value(path);
}

}  // namespace routes

bool canAccessRoute(const QString& path, std::optional<UserRole> role, BusinessType type) {
    const bool hasTables = businessTypeInfo(type).hasTables;
    if (path == routes::tables && !hasTables) return false;
    if (!role) return false;
    if (*role == UserRole::admin) return true;
    static const QStringList cashierPaths{"/pos", "/sales", "/hold-invoices", "/cash-sessions", "/tables"};
    static const QStringList managerExtra{"/inventory",        "/customers",        "/reports",
                                          "/financial-report", "/inventory-report", "/customer-report",
                                          "/suppliers",        "/expenses",         "/refunds"};
    if (cashierPaths.contains(path)) return true;
    return *role == UserRole::manager && managerExtra.contains(path);
}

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

QString inventoryLabel(BusinessType type) {
    switch (type) {
        case BusinessType::restaurant: return QStringLiteral("المنيو");
        case BusinessType::grocery: return QStringLiteral("المخزون");
        case BusinessType::fashion: return QStringLiteral("الملابس");
        case BusinessType::retail: return QStringLiteral("المخزون");
        case BusinessType::pharmacy: return QStringLiteral("الأدوية");
        case BusinessType::gym: return QStringLiteral("الخدمات");
    }
    return {};
}

QString customersLabel(BusinessType type) {
    return type == BusinessType::gym ? QStringLiteral("الأعضاء") : QStringLiteral("العملاء");
}

std::vector<NavItem> sidebarItems(BusinessType type) {
    return {
        {"نقطة البيع", "point_of_sale", "/pos", true},
        {"لوحة التحكم", "dashboard", "/dashboard", true},
        {inventoryLabel(type), "inventory", "/inventory", true},
        {customersLabel(type), "people", "/customers", true},
        {"المبيعات", "receipt_long", "/sales", true},
        {"الجلسة النقدية", "monetization_on", "/cash-sessions", true},
        {"التقارير", "bar_chart", "/reports", true},
        {"التقرير المالي", "account_balance", "/financial-report", false},
        {"تقرير المخزون", "inventory_2", "/inventory-report", false},
        {"تقرير العملاء", "groups", "/customer-report", false},
        {"المستخدمون", "manage_accounts", "/users", true},
        {"الموردون", "local_shipping", "/suppliers", true},
        {"الطاولات", "table_restaurant", "/tables", true},
        {"المصروفات", "money_off", "/expenses", true},
        {"المرتجعات", "undo", "/refunds", true},
        {"قوالب الطباعة", "print", "/print-templates", true},
        {"استيراد CSV", "file_upload", "/csv-import", false},
        {"سجل المراجعة", "history", "/audit-log", false},
        {"النسخ الاحتياطي", "backup", "/backup", false},
        {"الإعدادات", "settings", "/settings", true},
    };
}

std::vector<NavItem> permittedSidebarItems(std::optional<UserRole> role, BusinessType type, bool compactOnly) {
    std::vector<NavItem> out;
    for (const auto& item : sidebarItems(type))
        if ((!compactOnly || item.compact) && canAccessRoute(item.path, role, type)) out.push_back(item);
    return out;
}

std::vector<NavItem> bottomBarItems(BusinessType type) {
    std::vector<NavItem> items{{"البيع", "point_of_sale", "/pos"}};
    if (businessTypeInfo(type).hasTables)
        items.push_back({"الطاولات", "table_restaurant", "/tables"});
    else
        items.push_back({"الرئيسية", "dashboard", "/dashboard"});
    items.push_back({inventoryLabel(type), "inventory", "/inventory"});
    items.push_back({"المبيعات", "receipt_long", "/sales"});
    items.push_back({"الإعدادات", "settings", "/settings"});
    return items;
}

}  // namespace ledgra
