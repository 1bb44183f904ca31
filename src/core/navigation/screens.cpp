/*
 * Holds the application's single table of screens and the lookups built on it. Each entry carries
 * a screen's path, settings-hub key, titles, access level, sidebar and bottom-bar places, hub tile
 * and QML file. The table is built once on first use and never changed afterward, so pointers
 * returned by screenAtPath and screenWithKey stay valid for the rest of the process. The callers
 * use this data to check access with mayOpenScreen, to get titles that depend on the shop type,
 * and to turn an entry into the URL of its QML file.
 */
#include "screens.h"

namespace ledgra {

// Only the catalog section's title depends on the shop type; the others are fixed. The return
// after the switch covers a value outside the enum.
QString hubSectionTitle(HubSection section, BusinessType type) {
    switch (section) {
        case HubSection::account: return QStringLiteral("الحساب والكاشير");
        case HubSection::brand: return QStringLiteral("البراند والفواتير");
        case HubSection::catalog: return wordingOf(type).catalogSection;
        case HubSection::security: return QStringLiteral("الأمان");
        case HubSection::devices: return QStringLiteral("الأجهزة والبيانات");
    }
    return {};
}

// A function-local static is initialised once, and that initialisation is thread-safe. Order
// matters: callers take it as the sidebar's order, and in bottomBarItems /dashboard comes before
// /tables, so the table screen replaces it only in shops with tables. Fields left unset keep the
// defaults in ScreenEntry, for example admin access and no sidebar place.
const std::vector<ScreenEntry>& screenTable() {
    using A = ScreenAccess;
    using S = SidebarPlace;
    using H = HubSection;
    static const std::vector<ScreenEntry> screens{
        {.path = "/pos", .title = "نقطة البيع", .icon = "point_of_sale", .access = A::cashier,
         .sidebar = S::expandedAndRail, .bottomSlot = 1, .bottomLabel = "البيع", .file = "qml/pos/PosScreen.qml"},
        // A shop with tables has them in this place of the bottom bar.
        {.path = "/dashboard", .title = "لوحة التحكم", .icon = "dashboard", .access = A::admin,
         .sidebar = S::expandedAndRail, .bottomSlot = 2, .bottomLabel = "الرئيسية"},
        {.path = "/inventory", .typeTitle = &BusinessTypeWording::inventoryLabel, .icon = "inventory",
         .access = A::manager, .sidebar = S::expandedAndRail, .bottomSlot = 3,
         .file = "qml/inventory/InventoryScreen.qml"},
        {.path = "/customers", .typeTitle = &BusinessTypeWording::customersLabel, .icon = "people",
         .access = A::manager, .sidebar = S::expandedAndRail, .file = "qml/customers/CustomersScreen.qml"},
        {.path = "/sales", .title = "المبيعات", .icon = "receipt_long", .access = A::cashier,
         .sidebar = S::expandedAndRail, .bottomSlot = 4, .file = "qml/sales/SalesScreen.qml"},
        // Opened from the sales screen's button.
        {.path = "/hold-invoices", .title = "الفواتير المعلقة", .icon = "pending_actions", .access = A::cashier,
         .file = "qml/hold_invoices/HoldInvoicesScreen.qml"},
        {.path = "/cash-sessions", .settingsKey = "cashSession", .title = "الوردية النقدية", .icon = "monetization_on",
         .access = A::cashier, .sidebar = S::expandedAndRail,
         .tile = HubTileEntry{H::account, 3, {}, "فتح أو إغلاق وردية الكاشير ومراجعة الإحصاءات", "point_of_sale"},
         .file = "qml/cash_sessions/CashSessionScreen.qml"},
        {.path = "/reports", .title = "التقارير", .icon = "bar_chart", .access = A::manager,
         .sidebar = S::expandedAndRail},
        {.path = "/financial-report", .title = "التقرير المالي", .icon = "account_balance", .access = A::manager,
         .sidebar = S::expanded},
        {.path = "/inventory-report", .title = "تقرير المخزون", .icon = "inventory_2", .access = A::manager,
         .sidebar = S::expanded},
        {.path = "/customer-report", .title = "تقرير العملاء", .icon = "groups", .access = A::manager,
         .sidebar = S::expanded},
        {.path = "/users", .settingsKey = "users", .title = "المستخدمون", .icon = "manage_accounts", .access = A::admin,
         .sidebar = S::expandedAndRail,
         .tile = HubTileEntry{H::account, 2, "إضافة وإدارة الكاشير", "إضافة كاشير أو مدير وتحديد الدور وحالة الحساب", {}},
         .file = "qml/users/UsersScreen.qml"},
        {.path = "/suppliers", .title = "الموردون", .icon = "local_shipping", .access = A::manager,
         .sidebar = S::expandedAndRail, .file = "qml/suppliers/SuppliersScreen.qml"},
        {.path = "/tables", .title = "الطاولات", .icon = "table_restaurant", .access = A::cashier, .needsTables = true,
         .sidebar = S::expandedAndRail, .bottomSlot = 2, .file = "qml/tables/TableMapScreen.qml"},
        {.path = "/expenses", .title = "المصروفات", .icon = "money_off", .access = A::manager,
         .sidebar = S::expandedAndRail, .file = "qml/expenses/ExpensesScreen.qml"},
        {.path = "/refunds", .title = "المرتجعات", .icon = "undo", .access = A::manager, .sidebar = S::expandedAndRail,
         .file = "qml/sales/RefundScreen.qml"},
        {.path = "/print-templates", .title = "قوالب الطباعة", .icon = "print", .access = A::admin,
         .sidebar = S::expandedAndRail, .file = "qml/printing/PrintTemplatesScreen.qml"},
        {.path = "/csv-import", .title = "استيراد CSV", .icon = "file_upload", .access = A::admin,
         .sidebar = S::expanded, .file = "qml/csv_import/CsvImportScreen.qml"},
        {.path = "/audit-log", .title = "سجل المراجعة", .icon = "history", .access = A::admin, .sidebar = S::expanded},
        {.path = "/backup", .settingsKey = "backup", .title = "النسخ الاحتياطي", .icon = "backup", .access = A::admin,
         .sidebar = S::expanded,
         .tile = HubTileEntry{H::devices, 2, "تصدير واستيراد البيانات", "النسخ الاحتياطي واستعادة قاعدة البيانات", {}},
         .file = "qml/backup/BackupRestoreScreen.qml"},
        {.path = "/settings", .title = "الإعدادات", .icon = "settings", .access = A::admin,
         .sidebar = S::expandedAndRail, .bottomSlot = 5, .file = "qml/settings/SettingsScreen.qml"},

        // Opened from the settings hub only.
        {.settingsKey = "changePin", .title = "تغيير كلمة السر", .icon = "password", .access = A::anyone,
         .tile = HubTileEntry{H::account, 1, {}, "تغيير رمز الدخول للمستخدم الحالي", {}},
         .file = "qml/users/ChangePinScreen.qml"},
        {.settingsKey = "businessInfo", .title = "معلومات البراند والدفع", .icon = "storefront", .access = A::admin,
         .tile = HubTileEntry{H::brand, 1, {}, "اسم النشاط والفرع واللوجو والضرائب ونصوص الفاتورة", {}},
         .file = "qml/settings/BusinessInfoScreen.qml"},
        {.settingsKey = "salesSettings", .title = "إعدادات المبيعات", .icon = "tune", .access = A::admin,
         .tile = HubTileEntry{H::brand, 2, {}, "الضريبة والخصم والعملة وترقيم الفواتير", {}},
         .file = "qml/settings/SalesSettingsScreen.qml"},
        // Also a path: the sales screen's word on a missing printer and the templates lead here.
        {.path = "/printing-settings", .settingsKey = "printing", .title = "إعدادات الطباعة والطابعات", .icon = "print",
         .access = A::admin, .tile = HubTileEntry{H::brand, 3, {}, "فاتورة العميل وتذاكر المطبخ وتوجيه الفئات", {}},
         .file = "qml/printing/PrintingSettingsScreen.qml"},
        {.settingsKey = "categories", .title = "إدارة الفئات", .icon = "category", .access = A::manager,
         .tile = HubTileEntry{H::catalog, 1, {}, "إضافة فئات واختيار ألوان أو صور تظهر في البيع", {}},
         .file = "qml/catalog/CategoriesScreen.qml"},
        {.settingsKey = "coupons", .title = "كوبونات الخصم", .icon = "local_offer", .access = A::admin,
         .tile = HubTileEntry{H::catalog, 2, {}, "إنشاء كوبونات عشوائية أو ربطها برقم تلفون أو اسم عميل", {}},
         .file = "qml/settings/CouponSettingsScreen.qml"},
        {.settingsKey = "security", .title = "إعدادات الأمان", .icon = "security", .access = A::admin,
         .tile = HubTileEntry{H::security, 1, {}, "طول الرمز السري والقفل التلقائي وصلاحيات الخصم", {}},
         .file = "qml/users/SecuritySettingsScreen.qml"},
        {.settingsKey = "device", .title = "الجهاز الرئيسي والفرعي", .icon = "devices", .access = A::admin,
         .tile = HubTileEntry{H::devices, 1, {}, "تحديد وضع الجهاز وبيانات الشبكة المحلية", {}},
         .file = "qml/network/DeviceNetworkSettingsScreen.qml"},
        {.settingsKey = "about", .title = "حول تاليرا", .icon = "info", .access = A::cashier,
         .tile = HubTileEntry{H::devices, 3, {}, "الإصدار ومجلد البيانات ونسخ معلومات الدعم", {}},
         .file = "qml/settings/AboutScreen.qml"},
    };
    return screens;
}

// The empty check is needed because hub-only screens have an empty path. Without it, "" would
// return the first of them, the change-PIN entry.
const ScreenEntry* screenAtPath(const QString& path) {
    if (path.isEmpty()) return nullptr;
    for (const auto& screen : screenTable())
        if (screen.path == path) return &screen;
    return nullptr;
}

// Most entries have no key, so without this check "" would match the first keyless entry, /pos.
const ScreenEntry* screenWithKey(const QString& settingsKey) {
    if (settingsKey.isEmpty()) return nullptr;
    for (const auto& screen : screenTable())
        if (screen.settingsKey == settingsKey) return &screen;
    return nullptr;
}

// typeTitle points to a field of the shop's wording. For /inventory it selects inventoryLabel from
// wordingOf(type), replacing the empty title.
QString screenTitle(const ScreenEntry& screen, BusinessType type) {
    return screen.typeTitle ? wordingOf(type).*screen.typeTitle : screen.title;
}

// The order of these checks decides the result.
bool mayOpenScreen(const ScreenEntry& screen, std::optional<UserRole> role, BusinessType type) {
    // The tables check comes before the `anyone` test, so a table screen is refused in a shop
    // without tables whatever the role.
    if (screen.needsTables && !businessTypeInfo(type).hasTables) return false;
    // An `anyone` screen is allowed even without a role; canAccessRoute refuses a missing role
    // before it gets here.
    if (screen.access == ScreenAccess::anyone) return true;
    if (!role) return false;
    switch (*role) {
        case UserRole::admin: return true;
        // A manager opens every screen except admin screens, including manager, cashier and anyone
        // screens.
        case UserRole::manager: return screen.access != ScreenAccess::admin;
        // A cashier passes only at cashier level; anyone screens were already allowed above.
        case UserRole::cashier: return screen.access == ScreenAccess::cashier;
    }
    // This line is reached only for a role value outside the enum.
    return false;
}

QUrl screenUrl(const ScreenEntry& screen) {
    // The URL is kQmlModuleRoot followed by the relative file, for example qml/pos/PosScreen.qml.
    // An entry without a file gives an empty QUrl.
    return screen.file.isEmpty() ? QUrl() : QUrl(kQmlModuleRoot + screen.file);
}

}  // namespace ledgra
