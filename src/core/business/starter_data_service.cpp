/*
 * Seeds and repairs a shop's database so it is ready to sell: an administrator, every seeded
 * setting, the starter categories, products, offer and dining tables of the chosen business type,
 * default print templates and a first cash session. ensureReady runs the whole pass at start-up,
 * while switchBusinessType runs the business steps inside one outer transaction. The ensure steps
 * look for what already exists, by name, barcode or count, and insert only what is missing, so a
 * second run inserts nothing new. At start-up, business data is touched only once setupCompleted
 * is "true" and the stored type parses.
 */
#include "starter_data_service.h"

#include "core/auth/auth_service.h"
#include "core/auth/users_dao.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/database/table_ops.h"
#include "core/formatting/currency_utils.h"
#include "core/printing/print_templates_dao.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/orders_dao.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "starter_catalog.h"

#include <QSet>

namespace ledgra {

void StarterDataService::ensureReady() {
    // Called for its side effect alone: the first connection opens the file and prepares the
    // schema before any DAO reads.
    m_db.connection();
    // The admin id is kept for the first cash session opened at the end of the pass.
    const std::int64_t adminId = ensureUsers();
    ensureSettings();
    auto& settings = m_db.settingsDao();
    const auto type = parseBusinessType(settings.getValue(keys::businessType));
    // A shop that has not finished setup, or whose stored type fails to parse, gets no catalog
    // work here; switchBusinessType does it once a type is chosen.
    if (settings.getValue(keys::setupCompleted) == QStringLiteral("true") && type) {
        repairBusinessTypeAssignments(*type);
        cleanupBusinessData(*type);
        ensureBusinessData(*type);
    }
    // Templates and the cash session do not depend on the business type, so they run on every
    // start, set up or not.
    ensureDefaultPrintTemplates();
    ensureFirstCashSession(adminId);
}

void StarterDataService::completeBusinessSetup(BusinessType type) {
    switchBusinessType(type);
}

void StarterDataService::switchBusinessType(BusinessType type) {
    // One transaction: a failure anywhere leaves the shop as it was, never half
    // switched. The steps' own transactions become savepoints inside it.
    m_db.transaction([&] {
        ensureSettings();
        // Repair runs with the incoming type, so categories with no type fall back to the type
        // being switched to.
        repairBusinessTypeAssignments(type);
        m_db.settingsDao().setValue(keys::businessType, businessTypeName(type));
        // Overwrites the type-dependent settings even when the shop changed them, unlike
        // ensureSettings, which fills only missing ones.
        configureBusinessDefaults(type);
        cleanupBusinessData(type);
        ensureBusinessData(type);
        ensureDefaultPrintTemplates();
        // Written last, so a switch that throws earlier rolls back with the flag unset, and
        // ensureReady then skips the business steps on the next start.
        m_db.settingsDao().setValue(keys::setupCompleted, QStringLiteral("true"));
    });
}

std::int64_t StarterDataService::ensureUsers() {
    // ensureAdminExists gives an id only when it created a user; otherwise the existing users are
    // searched.
    if (auto created = AuthService(m_db).ensureAdminExists()) return *created;
    const auto users = m_db.usersDao().allUsers();
    for (const auto& u : users)
        if (u.role == QStringLiteral("admin")) return u.id;
    return users.front().id;
}

QStringList StarterDataService::ensureSettings() {
    QStringList written;
    m_db.transaction([&] {
        auto& settings = m_db.settingsDao();
        const SettingsMap stored = settings.getAll();
        for (const auto& [key, value] : keys::seededSettings()) {
            auto it = stored.constFind(key);
            // A key is written when it is absent, or when its stored text is blank and differs
            // from the seeded value. Example: stored "  " with seeded "x" is overwritten and
            // reported; a stored value equal to the seeded one is left and not reported.
            if (it != stored.cend() && (!it->trimmed().isEmpty() || *it == value)) continue;
            settings.setValue(key, value);
            written << key;
        }
        // Names the product shipped with before it was renamed.
        const QString name = stored.value(keys::businessName);
        // Compared against the snapshot read before the loop, so only the exact old names are
        // replaced; a name the shop chose is kept.
        if (name == QStringLiteral("زونارو ون") || name == QStringLiteral("Zunaro One")) {
            settings.setValue(keys::businessName, QStringLiteral("تاليرا"));
            written << keys::businessName;
        }
        // Only the exact old prefix is replaced; any other prefix the shop set is kept.
        if (stored.value(keys::invoicePrefix) == QStringLiteral("ZO-")) {
            settings.setValue(keys::invoicePrefix, QStringLiteral("TLR-"));
            written << keys::invoicePrefix;
        }
    });
    return written;
}

void StarterDataService::configureBusinessDefaults(BusinessType type) {
    const auto& info = businessTypeInfo(type);
    // allowNegativeStock is stored as the inverse of the type's tracksStock, and kitchen printing
    // is switched on for restaurants alone.
    m_db.settingsDao().setValues({
        {keys::invoicePrefix, info.invoicePrefix},
        {keys::allowNegativeStock, info.tracksStock ? QStringLiteral("false") : QStringLiteral("true")},
        {keys::kitchenPrintEnabled,
         type == BusinessType::restaurant ? QStringLiteral("true") : QStringLiteral("false")},
    });
}

std::optional<BusinessType> StarterDataService::inferCategoryBusinessType(std::int64_t categoryId,
                                                                          const QString& name) {
    // Barcode prefixes mapped to business types, tested in this order. Example: a barcode "FSH012"
    // gives fashion.
    static const std::vector<std::pair<QString, BusinessType>> prefixes{
        {QStringLiteral("RST"), BusinessType::restaurant}, {QStringLiteral("FSH"), BusinessType::fashion},
        {QStringLiteral("PH"), BusinessType::pharmacy},    {QStringLiteral("GYM"), BusinessType::gym},
        {QStringLiteral("RTL"), BusinessType::retail},     {QStringLiteral("622"), BusinessType::grocery},
    };
    // Live products of the category in id order; the first whose barcode starts with any prefix
    // decides. Example: id 3 with no barcode and id 5 with "PH100" give pharmacy, since a missing
    // barcode matches no prefix.
    const auto products =
        db::selectRows<Product>(m_db.connection(), QStringLiteral("category_id = ? AND is_deleted = 0"), {categoryId},
                                QStringLiteral("id ASC"));
    for (const auto& p : products) {
        const QString barcode = p.barcode.value_or(QString());
        for (const auto& [prefix, type] : prefixes)
            if (barcode.startsWith(prefix)) return type;
    }
    // Fallback when no product tells: the first starter catalog, in enumeration order, that has a
    // category of exactly this name.
    for (const auto& catalog : starter::starterCatalogs())
        for (const auto& c : catalog.categories)
            if (c.name == name) return catalog.type;
    return std::nullopt;
}

void StarterDataService::repairBusinessTypeAssignments(BusinessType type) {
    m_db.transaction([&] {
        for (auto category : m_db.categoriesDao().all()) {
            // Only categories whose type is null or empty are touched; an assigned type is never
            // changed here.
            if (category.businessType && !category.businessType->isEmpty()) continue;
            // When neither the products nor the name tell, the category goes to the type passed
            // in.
            const BusinessType owner = inferCategoryBusinessType(category.id, category.nameAr).value_or(type);
            category.businessType = businessTypeName(owner);
            m_db.categoriesDao().updateCategory(category);
        }
    });
}

void StarterDataService::cleanupBusinessData(BusinessType type) {
    // Kitchen printing and its per-category routes are cleared for every type but restaurant,
    // whatever they were before.
    if (type != BusinessType::restaurant) {
        m_db.settingsDao().setValues({{keys::kitchenPrintEnabled, QStringLiteral("false")},
                                      {keys::categoryPrinterRoutes, QStringLiteral("{}")}});
    }
    // The retired-data cleanup below applies to grocery alone.
    if (type != BusinessType::grocery) return;

    m_db.transaction([&] {
        auto& conn = m_db.connection();
        const QStringList& retired = starter::retiredGroceryBarcodes();
        // Quoted, comma-separated list spliced into each IN clause below. Example: barcodes A and
        // B give 'A', 'B'.
        const QString retiredList = QStringLiteral("'") + retired.join(QStringLiteral("', '")) + QStringLiteral("'");
        // Products of earlier grocery starter data that ended up outside grocery's categories.
        conn.execute(QStringLiteral("UPDATE products SET is_active = 0, is_deleted = 1 WHERE is_deleted = 0 AND "
                                    "barcode IN (%1) AND (category_id IS NULL OR category_id NOT IN (SELECT id FROM "
                                    "categories WHERE business_type = 'grocery'))")
                         .arg(retiredList));
        // Only the categories those earlier starter rows created: they hold a
        // retired starter product and nothing else the shop still sells.
        for (const auto& category : m_db.categoriesDao().manageForBusinessType(QStringLiteral("grocery"))) {
            // Categories of any other name are left alone, whatever they hold.
            if (!starter::retiredGroceryCategoryNames().contains(category.nameAr)) continue;
            // Counted without the is_deleted filter, so a retired product that is already
            // soft-deleted still marks the category as made by starter data.
            const bool heldStarterRows =
                conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM products WHERE category_id = ? AND barcode IN (%1)")
                                  .arg(retiredList),
                              {category.id}) > 0;
            // Live products with no barcode count as shop rows, so a category holding one is kept.
            const bool holdsShopRows =
                conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM products WHERE category_id = ? AND is_deleted = 0 "
                                             "AND (barcode IS NULL OR barcode NOT IN (%1))")
                                  .arg(retiredList),
                              {category.id}) > 0;
            if (!heldStarterRows || holdsShopRows) continue;
            // Copied because the loop variable is const; the row is then replaced whole with both
            // flags changed.
            auto retiredCategory = category;
            retiredCategory.isActive = false;
            retiredCategory.isDeleted = true;
            m_db.categoriesDao().updateCategory(retiredCategory);
        }
    });
}

void StarterDataService::ensureBusinessData(BusinessType type) {
    // Catalog first, because the starter offer needs its component products to exist; tables are
    // added only for types whose info sets hasTables.
    ensureCatalog(type);
    ensureStarterOffers(type);
    if (businessTypeInfo(type).hasTables) ensureRestaurantTables();
}

void StarterDataService::ensureCatalog(BusinessType type) {
    const QString typeName = businessTypeName(type);
    const auto& catalog = starter::starterCatalogFor(type);
    m_db.transaction([&] {
        const auto categories = m_db.categoriesDao().all();
        // Ids of categories already assigned to this type, inactive ones included; taken before
        // any insert below, so categories created in this pass are not in it.
        QSet<std::int64_t> ownedCategoryIds;
        for (const auto& c : categories)
            if (c.businessType == typeName) ownedCategoryIds.insert(c.id);

        QHash<QString, std::int64_t> categoryIds;
        // Each starter category is matched by exact name within this type; a same-named category
        // of another type does not count, so a new one is created.
        for (const auto& starterCategory : catalog.categories) {
            std::optional<std::int64_t> id;
            for (const auto& c : categories)
                if (c.nameAr == starterCategory.name && c.businessType == typeName) {
                    id = c.id;
                    break;
                }
            if (!id) {
                id = m_db.categoriesDao().insertCategory(
                    CategoriesCompanion()
                        .set(&Category::nameAr, starterCategory.name)
                        .set(&Category::icon, starterCategory.icon)
                        .set(&Category::color, starterCategory.color)
                        .set(&Category::sortOrder, std::int64_t{starterCategory.sortOrder})
                        .set(&Category::businessType, typeName)
                        .set(&Category::isActive, true));
            }
            categoryIds.insert(starterCategory.name, *id);
        }

        // Retail stores starter barcodes that begin with "622" under the "RTL" prefix that
        // inferCategoryBusinessType maps to retail. Example: "6221001" becomes "RTL1001".
        auto starterBarcode = [&](const QString& barcode) {
            if (type == BusinessType::retail && barcode.startsWith(QStringLiteral("622")))
                return QStringLiteral("RTL") + barcode.mid(3);
            return barcode;
        };
        // Only the rows that can match a starter product: a large catalog is not read whole.
        QStringList barcodes;
        for (const auto& sp : catalog.products) barcodes << starterBarcode(sp.barcode);
        const auto products = m_db.productsDao().withBarcodes(barcodes);

        for (const auto& sp : catalog.products) {
            const QString barcode = starterBarcode(sp.barcode);
            // A starter product counts as present only when a product with its barcode sits in a
            // category of this type; the same barcode in another type's category does not stop a
            // new insert.
            const bool present = std::any_of(products.begin(), products.end(), [&](const Product& p) {
                return p.barcode == barcode && p.categoryId && ownedCategoryIds.contains(*p.categoryId);
            });
            if (present) continue;
            m_db.productsDao().insertProduct(ProductsCompanion()
                                                 .set(&Product::nameAr, sp.name)
                                                 .set(&Product::barcode, barcode)
                                                 .set(&Product::categoryId, categoryIds.value(sp.categoryName))
                                                 .set(&Product::unitPrice, CurrencyUtils::toCents(sp.price))
                                                 .set(&Product::costPrice, CurrencyUtils::toCents(sp.cost))
                                                 .set(&Product::stockQty, std::int64_t{sp.stock})
                                                 .set(&Product::minStockAlert, std::int64_t{sp.minStock})
                                                 .set(&Product::trackStock, sp.trackStock)
                                                 .set(&Product::hasVariants, sp.hasVariants)
                                                 .set(&Product::isOffer, false)
                                                 .set(&Product::isActive, true)
                                                 .set(&Product::notes, sp.notes));
        }
    });
}

void StarterDataService::ensureStarterOffers(BusinessType type) {
    if (type != BusinessType::restaurant) return;
    auto& conn = m_db.connection();
    // Any product with the offer's barcode, deleted ones included, stops the seeding, so an offer
    // the shop removed is not brought back.
    if (conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM products WHERE barcode = ?"),
                      {starter::kStarterOfferBarcode}) > 0)
        return;
    std::vector<Product> components;
    for (const auto& barcode : starter::starterOfferComponentBarcodes()) {
        auto found = db::selectOne<Product>(conn, QStringLiteral("barcode = ? AND is_deleted = 0"), {barcode},
                                            QStringLiteral("id ASC"));
        // If any component is missing or deleted, no offer is made now; a later run tries again.
        if (!found) return;
        components.push_back(*found);
    }
    // The offer and its components appear together or not at all.
    m_db.transaction([&] {
        const auto offerId = m_db.productsDao().insertProduct(
            ProductsCompanion()
                .set(&Product::nameAr, starter::kStarterOfferName)
                .set(&Product::barcode, starter::kStarterOfferBarcode)
                .set(&Product::categoryId, components.front().categoryId)
                .set(&Product::unitPrice, CurrencyUtils::toCents(starter::kStarterOfferPrice))
                .set(&Product::costPrice, CurrencyUtils::toCents(starter::kStarterOfferCost))
                .set(&Product::stockQty, std::int64_t{0})
                .set(&Product::minStockAlert, std::int64_t{0})
                .set(&Product::trackStock, false)
                .set(&Product::hasVariants, false)
                .set(&Product::isOffer, true)
                .set(&Product::isActive, true)
                .set(&Product::notes, starter::kStarterOfferNotes));
        // Each component enters the bundle once, with quantity 1.
        std::vector<ProductBundleItemsCompanion> items;
        for (const auto& c : components)
            items.push_back(ProductBundleItemsCompanion()
                                .set(&ProductBundleItem::productId, c.id)
                                .set(&ProductBundleItem::qty, std::int64_t{1}));
        m_db.productsDao().replaceBundleItems(offerId, items);
    });
}

void StarterDataService::ensureRestaurantTables() {
    // Tables are seeded only when there are none; a shop with even one table gets no starter
    // tables.
    if (!m_db.ordersDao().allTables().empty()) return;
    m_db.transaction([&] {
        for (const auto& t : starter::starterDiningTables())
            m_db.ordersDao().insertTable(DiningTablesCompanion()
                                             .set(&DiningTable::name, t.name)
                                             .set(&DiningTable::capacity, std::int64_t{t.seats})
                                             .set(&DiningTable::section, t.section));
    });
}

void StarterDataService::ensureDefaultPrintTemplates() {
    QSet<QString> names;
    // Names are read before the transaction, and a template is matched by name alone, so a default
    // the shop edited keeps its edits and is not added again.
    for (const auto& t : m_db.printTemplatesDao().all()) names.insert(t.name);
    m_db.transaction([&] {
        for (const auto& d : starter::defaultPrintTemplates()) {
            if (names.contains(d.name)) continue;
            m_db.printTemplatesDao().insertTemplate(PrintTemplatesCompanion()
                                                        .set(&PrintTemplate::name, d.name)
                                                        .set(&PrintTemplate::paperSize, d.paperSize)
                                                        .set(&PrintTemplate::headerText, d.header)
                                                        .set(&PrintTemplate::footerText, d.footer)
                                                        .set(&PrintTemplate::showLogo, d.showLogo)
                                                        .set(&PrintTemplate::showTax, d.showTax)
                                                        .set(&PrintTemplate::showBarcode, d.showBarcode)
                                                        .set(&PrintTemplate::isDefault, d.isDefault));
        }
    });
}

void StarterDataService::ensureFirstCashSession(std::int64_t userId) {
    auto& sessions = m_db.cashSessionsDao();
    // Opens a session only in a database that has never had one, with a zero opening balance, for
    // the user id passed in (the admin from ensureUsers).
    if (sessions.hasAnySession()) return;
    sessions.insertSession(CashSessionsCompanion()
                               .set(&CashSession::userId, userId)
                               .set(&CashSession::openingBalance, std::int64_t{0})
                               .set(&CashSession::notes, QStringLiteral("جلسة افتتاحية جاهزة للبيع")));
}

}  // namespace ledgra
