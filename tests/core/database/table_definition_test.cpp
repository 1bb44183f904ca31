/*
 * Checks the typed table layer. Companions carry only the fields a write sets, and insertRow,
 * insertRows, updateRows and replaceRow check length and required-field limits before any SQL
 * runs. The schema's own CHECK, key and foreign-key rules refuse writes that bypass companions.
 * Records read back with selectOne compare by value, are copied with one field changed by
 * withField, and turn into JSON through toJson. Each test uses its own temporary database and
 * checks a refused write by counting rows afterwards.
 */
#include "core/database/table_ops.h"
#include "core/database/tables/catalog_tables.h"
#include "core/database/tables/people_tables.h"
#include "core/database/tables/sales_tables.h"
#include "core/database/tables/service_tables.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <QJsonObject>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// One limit case: a label for failure messages, the write to attempt, the table whose row count is
// checked, and whether a ValidationError is expected.
struct LimitCase {
    const char* name;
    std::function<void(db::Connection&)> write;
    const char* table;
    bool refused;
};

// Sets the two fields a product row needs; the case with no price below shows unitPrice is
// required.
ProductsCompanion product(const QString& name) {
    return ProductsCompanion().set(&Product::nameAr, name).set(&Product::unitPrice, std::int64_t{100});
}

}  // namespace

// Each limit is checked before the write: a refused write leaves no row.
TEST(TableDefinitions, LengthLimitsRefuseTheWriteAndWriteNothing) {
    // Lengths on each side of the limits: 100 is accepted and 101 refused for category names, 200
    // and 201 likewise for product names.
    const QString s100(100, u'ن'), s101(101, u'ن'), s200(200, u'ن'), s201(201, u'ن');
    const std::vector<LimitCase> cases{
        {"category name 100",
         [&](auto& c) {
             db::insertRow(c, CategoriesCompanion()
                                  .set(&Category::nameAr, s100)
                                  .set(&Category::icon, QString("x"))
                                  .set(&Category::color, QString("#000000")));
         },
         "categories", false},
        {"category name 101",
         [&](auto& c) {
             db::insertRow(c, CategoriesCompanion()
                                  .set(&Category::nameAr, s101)
                                  .set(&Category::icon, QString("x"))
                                  .set(&Category::color, QString("#000000")));
         },
         "categories", true},
        {"category name empty",
         [&](auto& c) {
             db::insertRow(c, CategoriesCompanion()
                                  .set(&Category::nameAr, QString())
                                  .set(&Category::icon, QString("x"))
                                  .set(&Category::color, QString("#000000")));
         },
         "categories", true},
        {"product name 200", [&](auto& c) { db::insertRow(c, product(s200)); }, "products", false},
        {"product name 201", [&](auto& c) { db::insertRow(c, product(s201)); }, "products", true},
        {"user pin 3 chars",
         [&](auto& c) {
             // Three characters is below the pin's shortest length and is refused, while 64 is
             // accepted and 65 refused.
             db::insertRow(c, UsersCompanion()
                                  .set(&User::name, QString("مدير"))
                                  .set(&User::pinCode, QString("123"))
                                  .set(&User::role, QString("admin")));
         },
         "users", true},
        {"user pin 64 chars",
         [&](auto& c) {
             db::insertRow(c, UsersCompanion()
                                  .set(&User::name, QString("مدير"))
                                  .set(&User::pinCode, QString(64, 'a'))
                                  .set(&User::role, QString("admin")));
         },
         "users", false},
        {"user pin 65 chars",
         [&](auto& c) {
             db::insertRow(c, UsersCompanion()
                                  .set(&User::name, QString("مدير"))
                                  .set(&User::pinCode, QString(65, 'a'))
                                  .set(&User::role, QString("admin")));
         },
         "users", true},
        {"invoice item name 201",
         [&](auto& c) {
             // invoiceId 1 names no invoice, yet a ValidationError is expected rather than a
             // DatabaseError, so the length check runs before SQL could hit the foreign key.
             db::insertRow(c, InvoiceItemsCompanion()
                                  .set(&InvoiceItem::invoiceId, std::int64_t{1})
                                  .set(&InvoiceItem::productNameSnapshot, s201)
                                  .set(&InvoiceItem::unitPrice, std::int64_t{1})
                                  .set(&InvoiceItem::qty, std::int64_t{1})
                                  .set(&InvoiceItem::total, std::int64_t{1}));
         },
         "invoice_items", true},
        {"dining table section 51",
         [&](auto& c) {
             // section is optional, so its value is wrapped in std::optional; 51 characters is
             // refused.
             db::insertRow(c, DiningTablesCompanion()
                                  .set(&DiningTable::name, QString("T1"))
                                  .set(&DiningTable::section, std::optional<QString>(QString(51, 'a'))));
         },
         "dining_tables", true},
        {"missing required price",
         [&](auto& c) { db::insertRow(c, ProductsCompanion().set(&Product::nameAr, QString("x"))); }, "products", true},
        {"surrogate pairs count once",
         [&](auto& c) {
             QString s;
             // Each emoji takes two UTF-16 units, so the string's size is 200. It must pass the
             // 100 limit, which shows that length counts code points.
             for (int i = 0; i < 100; ++i) s += QString::fromUcs4(U"😀", 1);
             db::insertRow(c, CategoriesCompanion()
                                  .set(&Category::nameAr, s)
                                  .set(&Category::icon, QString("x"))
                                  .set(&Category::color, QString("#000000")));
         },
         "categories", false},
    };
    for (const auto& tc : cases) {
        // A fresh database per case keeps row counts at 0 or 1.
        TempDatabase t;
        auto& conn = t->connection();
        if (tc.refused) {
            EXPECT_THROW(tc.write(conn), ValidationError) << tc.name;
            EXPECT_EQ(conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tc.table)), 0) << tc.name;
        } else {
            EXPECT_NO_THROW(tc.write(conn)) << tc.name;
            EXPECT_EQ(conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tc.table)), 1) << tc.name;
        }
    }
}

TEST(TableDefinitions, AnUpdateThatBreaksALimitLeavesTheRowAsItWas) {
    TempDatabase t;
    auto& conn = t->connection();
    const auto id = db::insertRow(conn, product("قهوة"));
    // Reads the stored row back so replaceRow gets a complete record carrying its id.
    auto p = *db::selectOne<Product>(conn, "id = ?", {id});
    EXPECT_THROW(db::replaceRow(conn, db::withField(p, &Product::nameAr, QString(201, u'x'))), ValidationError);
    // The refused replace left the stored name as it was.
    EXPECT_EQ(db::selectOne<Product>(conn, "id = ?", {id})->nameAr, "قهوة");
}

TEST(TableDefinitions, ChecksAndKeysHoldInSql) {
    TempDatabase t;
    auto& conn = t->connection();
    // Booleans admit only 0 and 1.
    EXPECT_THROW(conn.execute("INSERT INTO products (name_ar, unit_price, is_active) VALUES ('x', 1, 2)"),
                 DatabaseError);
    // -1 is refused just as 2 is.
    EXPECT_THROW(conn.execute("INSERT INTO users (name, pin_code, role, is_deleted) VALUES ('x', '1234', 'a', -1)"),
                 DatabaseError);
    // The settings key is the primary key and may not be NULL.
    conn.execute("INSERT INTO settings (key, value) VALUES ('a', '1')");
    // A second row with key a breaks the primary key.
    EXPECT_THROW(conn.execute("INSERT INTO settings (key, value) VALUES ('a', '2')"), DatabaseError);
    EXPECT_THROW(conn.execute("INSERT INTO settings (key, value) VALUES (NULL, '2')"), DatabaseError);
    // Foreign keys are on: children of a missing customer or offer are refused.
    EXPECT_THROW(db::insertRow(conn, CustomerPhonesCompanion()
                                         .set(&CustomerPhone::customerId, std::int64_t{99})
                                         .set(&CustomerPhone::phone, QString("0100"))),
                 DatabaseError);
    // Neither parent exists, so the foreign-key check refuses the row in SQL; neither write breaks
    // a length limit.
    EXPECT_THROW(db::insertRow(conn, CustomerAddressesCompanion()
                                         .set(&CustomerAddressesData::customerId, std::int64_t{99})
                                         .set(&CustomerAddressesData::address, QString("x"))),
                 DatabaseError);
    // Products 5 and 6 do not exist, so both foreign keys of the bundle row point at nothing.
    EXPECT_THROW(db::insertRow(conn, ProductBundleItemsCompanion()
                                         .set(&ProductBundleItem::offerProductId, std::int64_t{5})
                                         .set(&ProductBundleItem::productId, std::int64_t{6})),
                 DatabaseError);
}

TEST(TableDefinitions, DefaultsApplyToAbsentFields) {
    TempDatabase t;
    auto& conn = t->connection();
    // Only name is set; status and capacity come from the column defaults.
    const auto tableId = db::insertRow(conn, DiningTablesCompanion().set(&DiningTable::name, QString("T1")));
    const auto table = *db::selectOne<DiningTable>(conn, "id = ?", {tableId});
    EXPECT_EQ(table.status, "available");
    EXPECT_EQ(table.capacity, 4);
    // Taken in seconds before the insert; the 5-second tolerance absorbs the time between this
    // call and the SQL default.
    const auto before = QDateTime::currentSecsSinceEpoch();
    const auto p = *db::selectOne<Product>(conn, "id = ?", {db::insertRow(conn, product("x"))});
    EXPECT_TRUE(p.isActive);
    EXPECT_TRUE(p.trackStock);
    EXPECT_FALSE(p.isOffer);
    EXPECT_EQ(p.stockQty, 0);
    EXPECT_NEAR(static_cast<double>(p.createdAt.toSecsSinceEpoch()), static_cast<double>(before), 5.0);
    const auto session =
        *db::selectOne<CashSession>(conn, "id = ?",
                                    {db::insertRow(conn, CashSessionsCompanion()
                                                             .set(&CashSession::userId, std::int64_t{1})
                                                             .set(&CashSession::openingBalance, std::int64_t{0}))});
    // closedAt has no default, so a new session reads back as open.
    EXPECT_FALSE(session.closedAt.has_value());
}

// Absent leaves a column alone; present-with-null writes NULL.
TEST(TableDefinitions, CompanionsDistinguishAbsentFromNull) {
    TempDatabase t;
    auto& conn = t->connection();
    const auto id = db::insertRow(conn, product("x").set(&Product::barcode, std::optional<QString>("123")));
    // The companion sets only unitPrice, so the update leaves barcode at 123.
    db::updateRows(conn, ProductsCompanion().set(&Product::unitPrice, std::int64_t{500}), "id = ?", {id});
    auto p = *db::selectOne<Product>(conn, "id = ?", {id});
    EXPECT_EQ(p.barcode, std::optional<QString>("123"));
    EXPECT_EQ(p.unitPrice, 500);
    // std::nullopt marks barcode as present with a null value, so the update writes NULL.
    db::updateRows(conn, ProductsCompanion().set(&Product::barcode, std::nullopt), "id = ?", {id});
    EXPECT_FALSE(db::selectOne<Product>(conn, "id = ?", {id})->barcode.has_value());

    ProductsCompanion c;
    // A default-built companion has no field present.
    EXPECT_FALSE(c.isPresent(&Product::barcode));
    c.set(&Product::barcode, std::nullopt);
    EXPECT_TRUE(c.isPresent(&Product::barcode));
}

TEST(TableDefinitions, RecordsCompareByValueCopyWithAndConvertToJson) {
    TempDatabase t;
    auto& conn = t->connection();
    const auto id = db::insertRow(
        conn,
        product("قهوة").set(&Product::expiryDate, std::optional<QDateTime>(QDateTime::fromSecsSinceEpoch(1700000000))));
    const auto a = *db::selectOne<Product>(conn, "id = ?", {id});
    const auto b = *db::selectOne<Product>(conn, "id = ?", {id});
    EXPECT_EQ(a, b);
    // withField returns a changed copy, and a keeps stockQty 0.
    const auto c = db::withField(a, &Product::stockQty, std::int64_t{7});
    EXPECT_NE(a, c);
    EXPECT_EQ(c.stockQty, 7);
    EXPECT_EQ(a.stockQty, 0);

    const QJsonObject json = db::toJson(a);
    EXPECT_EQ(json.value("nameAr").toString(), "قهوة");
    EXPECT_EQ(json.value("unitPrice").toInteger(), 100);
    EXPECT_TRUE(json.value("isActive").isBool());
    // An unset optional becomes JSON null rather than a missing key.
    EXPECT_TRUE(json.value("barcode").isNull());
    // Date-times are written as milliseconds since the epoch: 1700000000 seconds becomes
    // 1700000000000.
    EXPECT_EQ(json.value("expiryDate").toInteger(), 1700000000000LL);
    // One key per column, 18, as for the products table in the schema test.
    EXPECT_EQ(json.keys().size(), 18);
    EXPECT_TRUE(json.contains("stockQty") && json.contains("hasVariants") && json.contains("updatedAt"));
}

namespace {
// A record with one field its table does not map.
struct PartlyMapped {
    std::int64_t id = 0;
    QString mapped;
    // No column in tableFor maps this field, so companions must refuse it.
    QString unmapped;
};
}  // namespace

// Specialises tableFor so PartlyMapped has a table of two columns: the id column and mapped. Only
// the companion's checks use it; nothing here runs SQL on it.
template <>
const db::Table<PartlyMapped>& db::tableFor<PartlyMapped>() {
    static const Table<PartlyMapped> table("partly_mapped",
                                           {idColumn(&PartlyMapped::id), column("mapped", &PartlyMapped::mapped)});
    return table;
}

TEST(TableDefinitions, ACompanionRefusesAFieldWithoutAColumn) {
    db::Companion<PartlyMapped> c;
    c.set(&PartlyMapped::mapped, QStringLiteral("x"));
    // Both set and unset throw for a field without a column, and neither records the field.
    EXPECT_THROW(c.set(&PartlyMapped::unmapped, QStringLiteral("y")), std::invalid_argument);
    EXPECT_THROW(c.unset(&PartlyMapped::unmapped), std::invalid_argument);
    EXPECT_FALSE(c.isPresent(&PartlyMapped::unmapped));
    ASSERT_EQ(c.values().size(), 1u);  // the refused value was not stored under any index
    // Key 1 is mapped's position after the id column at 0.
    EXPECT_EQ(c.values().begin()->first, 1);
}

// Many rows go in as few statements: runs of one shape share a statement, a
// change of shape or the 50-row bound starts the next, and one bad row stops
// them all before anything is written.
TEST(TableDefinitions, InsertRowsKeepsEveryRowItsOrderAndItsNulls) {
    TempDatabase t;
    auto& c = t->connection();
    std::vector<ProductsCompanion> rows;
    // Rows 7, 47 and 87 set barcode to an explicit null and row 60 sets 6000. The rest leave
    // barcode absent, so runs of one shape lie between those rows.
    for (int i = 0; i < 120; ++i) {
        auto row = product(QStringLiteral("صنف %1").arg(i));
        if (i % 40 == 7) row.set(&Product::barcode, std::optional<QString>());  // another shape, NULL kept
        if (i == 60) row.set(&Product::barcode, std::optional<QString>(QStringLiteral("6000")));
        rows.push_back(row);
    }
    // All 120 rows must land in the order given, whatever statements they are split into.
    db::insertRows(c, rows);
    auto& st = c.prepare("SELECT name_ar, barcode IS NULL, barcode FROM products ORDER BY id");
    st.bindAll({});
    int n = 0;
    while (st.step()) {
        EXPECT_EQ(st.textValue(0), QStringLiteral("صنف %1").arg(n));
        if (n == 60) EXPECT_EQ(st.textValue(2), "6000");
        else EXPECT_EQ(st.intValue(1), 1) << n;
        ++n;
    }
    st.reset();
    EXPECT_EQ(n, 120);

    // The bad row is in the middle, so the first row must not be written either.
    std::vector<ProductsCompanion> withBad{product("أ"), product(QString(201, u'ن')), product("ب")};
    EXPECT_THROW(db::insertRows(c, withBad), ValidationError);
    // Still 120: the refused batch added no row, not even the valid first one.
    EXPECT_EQ(c.queryInt("SELECT COUNT(*) FROM products"), 120);
}
