/*
 * Tests StarterDataService, which seeds and maintains a shop's database. completeBusinessSetup
 * seeds one business type's catalog, dining tables, print templates, first cash session and
 * settings. ensureReady repairs missing starter rows, renames earlier defaults, assigns unowned
 * categories and retires earlier grocery rows. switchBusinessType seeds a new type beside the old
 * one. The helpers call ensureReady before completeBusinessSetup, count rows with raw SQL, and
 * snapshot every seeded table as text to compare two runs. Several tests inject failures with
 * SQLite triggers to show that a failed setup or switch leaves no partial rows behind.
 */
#include "core/auth/users_dao.h"
#include "core/business/starter_catalog.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/printing/print_templates_dao.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/orders_dao.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

std::int64_t count(AppDatabase& db, const QString& sql) {
    return db.connection().queryInt(sql);
}

// A snapshot of every row that seeding writes, to compare two runs.
QStringList rowsOf(AppDatabase& db) {
    QStringList rows;
    for (const char* table : {"users", "categories", "products", "product_bundle_items", "dining_tables",
                              "print_templates", "cash_sessions", "settings"}) {
        // ORDER BY 1 sorts by the first column, so two snapshots list rows in the same order.
        auto& st = db.connection().prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        st.bindAll({});
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i) {
                const auto v = st.value(i);
                // Each cell becomes text: strings as they are, integers as digits, and any other
                // value, such as NULL, as ∅.
                cells << (std::holds_alternative<QString>(v)        ? std::get<QString>(v)
                          : std::holds_alternative<std::int64_t>(v) ? QString::number(std::get<std::int64_t>(v))
                                                                    : QStringLiteral("∅"));
            }
            // Users carry a salted hash that differs per run; compare the rest.
            if (QString(table) == "users") cells.removeAt(2);
            rows << QString(table) + ": " + cells.join('|');
        }
        st.reset();
    }
    return rows;
}

void setUp(AppDatabase& db, BusinessType type) {
    StarterDataService service(db);
    // ensureReady runs before completeBusinessSetup, the same order the service is used in
    // elsewhere in these tests.
    service.ensureReady();
    service.completeBusinessSetup(type);
}

}  // namespace

TEST(StarterData, AFreshRestaurantHasItsWholeStarterSet) {
    TempDatabase t;
    setUp(*t, BusinessType::restaurant);
    auto& db = *t;
    // Five restaurant categories and ten regular products; the eleventh product, the offer, is
    // checked below.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM categories WHERE business_type = 'restaurant'"), 5);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM products WHERE is_offer = 0"), 10);
    const auto offer = db.productsDao().getByBarcode("RSTOFFER001");
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->nameAr, "عرض الحريفة");
    // Prices are stored as integers: the offer sells at 10000 with a cost of 5500.
    EXPECT_EQ(offer->unitPrice, 10000);
    EXPECT_EQ(offer->costPrice, std::optional<std::int64_t>(5500));
    EXPECT_TRUE(offer->isOffer);
    EXPECT_FALSE(offer->trackStock);
    // The offer sits in the same category as its first component, RST300001.
    EXPECT_EQ(offer->categoryId, db.productsDao().getByBarcode("RST300001")->categoryId);
    // getBundleLines lists the components in order: three lines, the first RST300001 and the last
    // RST100004.
    const auto lines = db.productsDao().getBundleLines(offer->id);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].product.barcode, std::optional<QString>("RST300001"));
    EXPECT_EQ(lines[2].product.barcode, std::optional<QString>("RST100004"));
    EXPECT_EQ(db.ordersDao().allTables().size(), 5u);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM dining_tables WHERE status = 'available'"), 5);
    EXPECT_EQ(db.printTemplatesDao().all().size(), 5u);
    // Five templates exist, and exactly one default carries the cashier-receipt name.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM print_templates WHERE is_default = 1 AND name = 'فاتورة كاشير 80 مم'"),
              1);
    const auto sessions = db.cashSessionsDao().history();
    // Exactly one session is seeded; it is still open, with a zero opening balance and a fixed
    // note.
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_FALSE(sessions[0].closedAt.has_value());
    EXPECT_EQ(sessions[0].openingBalance, 0);
    EXPECT_EQ(sessions[0].notes, std::optional<QString>("جلسة افتتاحية جاهزة للبيع"));
    auto& s = db.settingsDao();
    EXPECT_EQ(s.getValue("invoice_prefix"), std::optional<QString>("RST-"));
    EXPECT_EQ(s.getValue("allow_negative_stock"), std::optional<QString>("false"));
    EXPECT_EQ(s.getValue("kitchen_print_enabled"), std::optional<QString>("true"));
    EXPECT_EQ(s.getValue("setup_completed"), std::optional<QString>("true"));
    EXPECT_EQ(s.getValue("business_type"), std::optional<QString>("restaurant"));
    // Prices become cents; starter dishes are made to order.
    const auto coffee = *db.productsDao().getByBarcode("RST100001");
    EXPECT_EQ(coffee.unitPrice, 3500);
    EXPECT_FALSE(coffee.trackStock);
}

TEST(StarterData, EachTypeSeedsItsOwnCatalogAndDefaults) {
    struct Expect {
        BusinessType type;
        int categories, products, tables;
        const char* prefix;
        const char* negativeStock;
        const char* kitchen;
    };
    // Columns are the type, then counts of categories, products (the offer included) and dining
    // tables, then the invoice prefix, the negative-stock setting and kitchen printing. Only the
    // restaurant gets tables and kitchen printing; retail and gym allow negative stock.
    const std::vector<Expect> cases{
        {BusinessType::restaurant, 5, 11, 5, "RST-", "false", "true"},
        {BusinessType::grocery, 4, 11, 0, "GR-", "false", "false"},
        {BusinessType::fashion, 4, 6, 0, "FSH-", "false", "false"},
        {BusinessType::retail, 6, 13, 0, "TLR-", "true", "false"},
        {BusinessType::pharmacy, 4, 5, 0, "PH-", "false", "false"},
        {BusinessType::gym, 4, 6, 0, "GYM-", "true", "false"},
    };
    for (const auto& c : cases) {
        // Each type gets a fresh database, so counts never mix.
        TempDatabase t;
        setUp(*t, c.type);
        const auto name = businessTypeName(c.type).toStdString();
        EXPECT_EQ(t->categoriesDao().all().size(), static_cast<std::size_t>(c.categories)) << name;
        EXPECT_EQ(t->productsDao().all().size(), static_cast<std::size_t>(c.products)) << name;
        EXPECT_EQ(t->ordersDao().allTables().size(), static_cast<std::size_t>(c.tables)) << name;
        auto& s = t->settingsDao();
        EXPECT_EQ(s.getValue("invoice_prefix"), std::optional<QString>(c.prefix)) << name;
        EXPECT_EQ(s.getValue("allow_negative_stock"), std::optional<QString>(c.negativeStock)) << name;
        EXPECT_EQ(s.getValue("kitchen_print_enabled"), std::optional<QString>(c.kitchen)) << name;
        // Other types must store an empty JSON object for printer routes; the restaurant's value
        // is not checked here.
        if (c.type != BusinessType::restaurant) {
            EXPECT_EQ(s.getValue("category_printer_routes"), std::optional<QString>("{}")) << name;
        }
    }
}

TEST(StarterData, EnsureReadyTwiceLeavesTheSameRows) {
    TempDatabase t;
    setUp(*t, BusinessType::restaurant);
    // ensureReady runs once after a full setup, the rows are snapshotted, and a second run must
    // leave the same snapshot.
    StarterDataService(*t).ensureReady();
    const QStringList once = rowsOf(*t);
    StarterDataService(*t).ensureReady();
    EXPECT_EQ(rowsOf(*t), once);
}

TEST(StarterData, RepairsWhatTheShopRemovedButKeepsItsChanges) {
    TempDatabase t;
    setUp(*t, BusinessType::restaurant);
    auto& products = t->productsDao();
    auto coffee = *products.getByBarcode("RST100001");
    // The coffee is soft-deleted, and a shop edit is made to a price, a template name and an
    // address, to see what repair restores and what it keeps.
    products.updateProduct(db::withField(coffee, &Product::isDeleted, true));
    auto fries = *products.getByBarcode("RST200001");
    products.updateProduct(db::withField(fries, &Product::unitPrice, std::int64_t{4500}));
    t->connection().execute("UPDATE print_templates SET name = 'قالبي' WHERE name = 'فاتورة A4'");
    t->settingsDao().setValue("business_address", "");

    // After repair the coffee returns as a new row, the edited price stays 4500, the renamed
    // template is kept with the starter one added back (six in all), and the blanked address is
    // filled again.
    StarterDataService(*t).ensureReady();
    const auto again = products.getByBarcode("RST100001");
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(again->id, coffee.id);  // a new row beside the deleted one
    EXPECT_EQ(products.getByBarcode("RST200001")->unitPrice, 4500);
    EXPECT_EQ(t->printTemplatesDao().all().size(), 6u);
    EXPECT_EQ(t->settingsDao().getValue("business_address"), std::optional<QString>("الفرع الرئيسي"));
}

TEST(StarterData, SwitchingTypeSeedsTheNewTypeBesideTheOld) {
    TempDatabase t;
    setUp(*t, BusinessType::restaurant);
    // The switch updates the type, prefix and kitchen printing and seeds retail's six categories,
    // keeping the restaurant's categories and five tables.
    StarterDataService(*t).switchBusinessType(BusinessType::retail);
    auto& s = t->settingsDao();
    EXPECT_EQ(s.getValue("business_type"), std::optional<QString>("retail"));
    EXPECT_EQ(s.getValue("invoice_prefix"), std::optional<QString>("TLR-"));
    EXPECT_EQ(s.getValue("kitchen_print_enabled"), std::optional<QString>("false"));
    EXPECT_EQ(t->categoriesDao().forBusinessType("retail").size(), 6u);
    EXPECT_EQ(t->categoriesDao().forBusinessType("restaurant").size(), 5u);  // history stays
    EXPECT_EQ(t->ordersDao().allTables().size(), 5u);
}

TEST(StarterData, RenamesTheProductsEarlierDefaultsOnly) {
    struct Case {
        QString name, prefix, expectedName, expectedPrefix;
    };
    // Each case gives a stored name and prefix, then their expected values after ensureReady. The
    // first earlier default name and its prefix are both replaced. The second name is replaced but
    // RST- is kept. A shop's own name, and ZO-X, which only starts like an old prefix, stay as
    // they are.
    const std::vector<Case> cases{
        {"Zunaro One", "ZO-", "تاليرا", "TLR-"},
        {"زونارو ون", "RST-", "تاليرا", "RST-"},
        {"مطعم النيل", "ZO-X", "مطعم النيل", "ZO-X"},
    };
    for (const auto& c : cases) {
        TempDatabase t;
        t->settingsDao().setValue("business_name", c.name);
        t->settingsDao().setValue("invoice_prefix", c.prefix);
        StarterDataService(*t).ensureReady();
        EXPECT_EQ(t->settingsDao().getValue("business_name"), std::optional<QString>(c.expectedName));
        EXPECT_EQ(t->settingsDao().getValue("invoice_prefix"), std::optional<QString>(c.expectedPrefix));
    }
}

TEST(StarterData, InfersTheOwnerOfUnassignedCategories) {
    TempDatabase t;
    auto& db = *t;
    auto addCategory = [&](const QString& name) {
        return db.categoriesDao().insertCategory(CategoriesCompanion()
                                                     .set(&Category::nameAr, name)
                                                     .set(&Category::icon, QString("x"))
                                                     .set(&Category::color, QString("#000000")));
    };
    auto addProduct = [&](std::int64_t category, const QString& barcode) {
        db.productsDao().insertProduct(ProductsCompanion()
                                           .set(&Product::nameAr, QString("p"))
                                           .set(&Product::unitPrice, std::int64_t{1})
                                           .set(&Product::categoryId, category)
                                           .set(&Product::barcode, barcode));
    };
    // The shelf category holds one unknown barcode and one pharmacy starter barcode; that one
    // match is enough to make it pharmacy's.
    const auto medicine = addCategory("رف");
    addProduct(medicine, "XYZ");
    addProduct(medicine, "PH100001");
    const auto kids = addCategory("أطفال");  // fashion's catalog comes before pharmacy's
    const auto unknown = addCategory("متنوعات");
    // The categories were inserted with no business type; with setup marked complete as gym,
    // ensureReady must assign each one an owner.
    db.settingsDao().setValue("setup_completed", "true");
    db.settingsDao().setValue("business_type", "gym");
    StarterDataService(db).ensureReady();
    auto ownerOf = [&](std::int64_t id) {
        // Reads the category row directly; an unset business type reads as empty text.
        return db::selectOne<Category>(db.connection(), "id = ?", {id})->businessType.value_or("");
    };
    EXPECT_EQ(ownerOf(medicine), "pharmacy");
    EXPECT_EQ(ownerOf(kids), "fashion");
    EXPECT_EQ(ownerOf(unknown), "gym");  // nothing tells: the current type
}

// Only rows left by earlier grocery starter data are retired, never the shop's own.
TEST(StarterData, GroceryCleanupRetiresOnlyEarlierStarterRows) {
    TempDatabase t;
    auto& db = *t;
    // After a grocery setup, rows shaped like earlier grocery starter data are added beside the
    // shop's own categories.
    setUp(db, BusinessType::grocery);
    auto addCategory = [&](const QString& name) {
        return db.categoriesDao().insertCategory(CategoriesCompanion()
                                                     .set(&Category::nameAr, name)
                                                     .set(&Category::icon, QString("x"))
                                                     .set(&Category::color, QString("#000000"))
                                                     .set(&Category::businessType, QString("grocery")));
    };
    auto addProduct = [&](std::optional<std::int64_t> category, const QString& barcode) {
        return db.productsDao().insertProduct(ProductsCompanion()
                                                  .set(&Product::nameAr, QString("p"))
                                                  .set(&Product::unitPrice, std::int64_t{1})
                                                  .set(&Product::categoryId, category)
                                                  .set(&Product::barcode, barcode));
    };
    // A category with an earlier starter name that holds a product with an earlier starter barcode
    // is retired.
    const auto oldFastFood = addCategory("وجبات سريعة");
    addProduct(oldFastFood, "6221000050017");
    const auto shopServices = addCategory("خدمات");  // made by the shop, holds its own product
    addProduct(shopServices, "SHOP-1");
    const auto emptyShopServices = addCategory("خدمات");  // made by the shop, still empty
    // A product with no category but an earlier starter barcode is retired too.
    const auto strayOld = addProduct(std::nullopt, "6221000060016");

    StarterDataService(db).ensureReady();
    auto deleted = [&](std::int64_t id) { return db::selectOne<Category>(db.connection(), "id = ?", {id})->isDeleted; };
    EXPECT_TRUE(deleted(oldFastFood));
    EXPECT_FALSE(deleted(shopServices));
    EXPECT_FALSE(deleted(emptyShopServices));
    // A retired product is both marked deleted and made inactive.
    const auto stray = *db.productsDao().getById(strayOld);
    EXPECT_TRUE(stray.isDeleted);
    EXPECT_FALSE(stray.isActive);
}

TEST(StarterData, TheStarterOfferIsWrittenWholeOrNotAtAll) {
    TempDatabase t;
    auto& db = *t;
    StarterDataService(db).ensureReady();
    // Refuse any offer component: the offer must not be left without them.
    db.connection().exec(
        "CREATE TRIGGER no_components BEFORE INSERT ON product_bundle_items "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger makes the first component insert abort, so the setup throws DatabaseError.
    EXPECT_THROW(StarterDataService(db).completeBusinessSetup(BusinessType::restaurant), DatabaseError);
    EXPECT_FALSE(db.productsDao().getByBarcode("RSTOFFER001").has_value());
    // The raw count also finds no offer row, even one the DAO lookup might skip, so the offer was
    // rolled back with its components.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM products WHERE barcode = 'RSTOFFER001'"), 0);

    // setup_completed is not true, so the next attempt runs the setup again.
    EXPECT_NE(db.settingsDao().getValue("setup_completed"), std::optional<QString>("true"));

    // Trying the setup again completes the work.
    db.connection().exec("DROP TRIGGER no_components");
    StarterDataService(db).completeBusinessSetup(BusinessType::restaurant);
    const auto offer = db.productsDao().getByBarcode("RSTOFFER001");
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(db.productsDao().getBundleLines(offer->id).size(), 3u);
}

TEST(StarterData, RetailRewritesGroceryStyleBarcodes) {
    // The retail catalog lists no 622 barcode today; the rewrite rule still
    // guards rows that would otherwise look like grocery products.
    for (const auto& p : starter::starterCatalogFor(BusinessType::retail).products)
        EXPECT_FALSE(p.barcode.startsWith("622")) << p.barcode.toStdString();
    TempDatabase t;
    setUp(*t, BusinessType::retail);
    // All thirteen retail products end up with barcodes beginning RTL.
    EXPECT_EQ(count(*t, "SELECT COUNT(*) FROM products WHERE barcode LIKE 'RTL%'"), 13);
}

TEST(StarterData, TheFirstCashSessionBelongsToTheFirstAdministrator) {
    TempDatabase t;
    auto& db = *t;
    // A cashier is inserted before the administrator, so the session owner must be the first
    // administrator rather than simply the first user.
    db.usersDao().insertUser(UsersCompanion()
                                 .set(&User::name, QString("كاشير"))
                                 .set(&User::pinCode, QString("pbkdf2-x"))
                                 .set(&User::role, QString("cashier")));
    const auto admin = db.usersDao().insertUser(UsersCompanion()
                                                    .set(&User::name, QString("مدير"))
                                                    .set(&User::pinCode, QString("pbkdf2-y"))
                                                    .set(&User::role, QString("admin")));
    StarterDataService(db).ensureReady();
    EXPECT_EQ(db.usersDao().allUsers().size(), 2u);  // no extra administrator
    ASSERT_TRUE(db.cashSessionsDao().getOpenSession().has_value());
    // ensureReady opened a session for that administrator.
    EXPECT_EQ(db.cashSessionsDao().getOpenSession()->userId, admin);
    // A closed history means no new session is opened.
    db.connection().execute("UPDATE cash_sessions SET closed_at = 1");
    StarterDataService(db).ensureReady();
    EXPECT_EQ(db.cashSessionsDao().history().size(), 1u);
}

namespace {
// The main file after every committed page has been moved into it.
QByteArray checkpointedBytes(TempDatabase& t) {
    // TRUNCATE copies every write-ahead log page into the main file and empties the log, so the
    // file's bytes reflect every commit.
    t->connection().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    QFile file(t.path());
    // An unreadable file gives empty bytes, which the caller rejects before comparing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}
}  // namespace

TEST(StarterData, AFailedSwitchOrSetupLeavesTheFileByteForByte) {
    struct Case {
        const char* name;
        std::optional<BusinessType> before;  // none: the business setup was never completed
        BusinessType target;
    };
    // A new shop's first setup, and switches in both directions between grocery and restaurant.
    const Case cases[] = {
        {"business setup of a new shop", std::nullopt, BusinessType::restaurant},
        {"grocery switched to restaurant", BusinessType::grocery, BusinessType::restaurant},
        {"restaurant switched to grocery", BusinessType::restaurant, BusinessType::grocery},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDatabase t;
        StarterDataService service(*t);
        service.ensureReady();
        if (c.before) service.completeBusinessSetup(*c.before);
        // The switch's last write is marking the setup complete: make exactly that write fail.
        for (const char* event : {"UPDATE", "INSERT"})
            t->connection().exec(QStringLiteral("CREATE TRIGGER fail_last_%1 BEFORE %1 ON settings "
                                                "WHEN NEW.key = 'setup_completed' "
                                                "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                                     .arg(event));
        // The snapshot is taken after the triggers exist, so only the failed call could change the
        // file.
        const QByteArray before = checkpointedBytes(t);
        ASSERT_FALSE(before.isEmpty());
        // Without a prior setup the test calls completeBusinessSetup; otherwise it calls
        // switchBusinessType.
        EXPECT_THROW(c.before ? service.switchBusinessType(c.target) : service.completeBusinessSetup(c.target),
                     DatabaseError);
        // No transaction is left open, and the checkpointed file matches the snapshot byte for
        // byte, so every write of the failed call was undone together.
        EXPECT_FALSE(t->connection().inTransaction());
        EXPECT_TRUE(checkpointedBytes(t) == before);
        // Without the fault the same switch goes through.
        t->connection().exec("DROP TRIGGER fail_last_UPDATE; DROP TRIGGER fail_last_INSERT");
        // switchBusinessType succeeds even for the never-set-up shop and marks its setup complete.
        service.switchBusinessType(c.target);
        EXPECT_EQ(t->settingsDao().getValue("business_type"), businessTypeName(c.target));
        EXPECT_EQ(t->settingsDao().getValue("setup_completed"), std::optional<QString>("true"));
    }
}
