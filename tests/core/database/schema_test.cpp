#include "core/database/schema.h"
#include "core/database/schema_compare.h"
#include "core/database/app_database.h"
#include "core/errors/app_error.h"
#include "support/file_hash.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ledgra;
using ledgra::test::TempDatabase;
using ledgra::db::rowsOf;

namespace {

// Compared as one whole list against tableNames, so adding, dropping or reordering a table in the
// schema must be mirrored here in the same order.
const QStringList kTablesInOrder{
    "users",         "categories",      "products",           "product_variants", "product_bundle_items",
    "customers",     "customer_phones", "customer_addresses", "suppliers",        "invoices",
    "invoice_items", "expenses",        "cash_sessions",      "dining_tables",    "orders",
    "order_items",   "settings",        "print_templates",    "refunds",          "loyalty_transactions",
    "audit_log",     "customer_payments"};

// Lists user tables in the order SQLite recorded them, since rowid order in sqlite_master follows
// creation order. Internal sqlite_ tables and any table whose name starts with
// products_name_search are left out so the list lines up with kTablesInOrder.
QStringList tableNames(db::Connection& conn) {
    QStringList names;
    auto& st =
        conn.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND name NOT "
                     "LIKE 'products_name_search%' ORDER BY rowid");
    st.bindAll({});
    while (st.step()) names << st.textValue(0);
    // prepare hands back a reference the connection owns, so the statement is reset rather than
    // destroyed before its next use.
    st.reset();
    return names;
}

// Column name -> "TYPE|notnull|default|pk" for comparing schemas regardless of column order.
QMap<QString, QString> columnsOf(db::Connection& conn, const QString& table) {
    QMap<QString, QString> cols;
    auto& st = conn.prepare(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"));
    st.bindAll({table});
    while (st.step())
        cols.insert(st.textValue(0),
                    QStringList{st.textValue(1), st.textValue(2), st.textValue(3), st.textValue(4)}.join('|'));
    st.reset();
    return cols;
}

// The SQL that release `version` ran on a new file, kept as it was written.
QString historicSchemaSql(int version) {
    // The history folder is fixed at build time. A missing or unreadable file yields an empty
    // string, which writeFileAtVersion refuses.
    QFile f(QStringLiteral(TALLYRA_SCHEMA_HISTORY_DIR "/schema_v%1.sql").arg(version));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Writes a file as the release at `version` left it: from the frozen history,
// or today's schema for the current version.
void writeFileAtVersion(const QString& path, int version, const std::function<void(db::Connection&)>& fill = {}) {
    db::Connection conn(path);
    // The current version has no frozen file: createSchemaAtVersion builds it and the SQL only
    // sets user_version. For older versions the frozen SQL must set user_version itself, which the
    // assertion after exec checks.
    const QString sql = version == db::kSchemaVersion
                            ? QStringLiteral("PRAGMA user_version = %1").arg(version)
                            : historicSchemaSql(version);
    if (version == db::kSchemaVersion) db::createSchemaAtVersion(conn, version);
    // An ASSERT in a void helper only returns from the helper. The test is still marked failed,
    // but the caller carries on with an unwritten file.
    ASSERT_FALSE(sql.isEmpty()) << "no frozen schema for version " << version;
    conn.exec(sql);
    ASSERT_EQ(db::readUserVersion(conn), version);
    // fill runs after the version is set, on the same connection, so seeded rows must fit that
    // version's columns rather than today's.
    if (fill) fill(conn);
}


}  // namespace

TEST(Schema, FreshFileHasAllTablesInOrderAtTheCurrentVersionWithForeignKeysAndNoRows) {
    TempDatabase t;
    auto& conn = t->connection();
    EXPECT_EQ(db::readUserVersion(conn), db::kSchemaVersion);
    EXPECT_EQ(tableNames(conn), kTablesInOrder);
    for (const auto& table : kTablesInOrder)
        EXPECT_EQ(conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)), 0) << table.toStdString();
    EXPECT_EQ(conn.queryInt("PRAGMA foreign_keys"), 1);
    auto& st = conn.prepare("PRAGMA journal_mode");
    st.bindAll({});
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.textValue(0), "wal");
    st.reset();
    EXPECT_EQ(conn.queryInt("PRAGMA synchronous"), 2);  // FULL
}

TEST(Schema, ColumnsOfAFreshFileMatchTheWrittenDefinitions) {
    TempDatabase t;
    auto& conn = t->connection();
    const auto products = columnsOf(conn, "products");
    // Each value reads TYPE|notnull|default|pk. name_ar is required text with no default, and
    // barcode is optional text.
    EXPECT_EQ(products.value("name_ar"), "TEXT|1||0");
    EXPECT_EQ(products.value("barcode"), "TEXT|0||0");
    EXPECT_EQ(products.value("track_stock"), "INTEGER|1|1|0");
    // The default is kept as the SQL text of the expression, which gives the current Unix time in
    // whole seconds.
    EXPECT_EQ(products.value("created_at"), "INTEGER|1|CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)|0");
    EXPECT_EQ(columnsOf(conn, "invoices").value("tax_rate"), "REAL|1|0.0|0");
    // pk 1 marks key as the first primary-key column of settings.
    EXPECT_EQ(columnsOf(conn, "settings").value("key"), "TEXT|1||1");
    EXPECT_EQ(columnsOf(conn, "dining_tables").value("status"), "TEXT|1|'available'|0");
    // Adding or dropping a products column must change this count.
    EXPECT_EQ(products.keys().size(), 18);
}

TEST(Schema, ReopeningACurrentFileKeepsItsData) {
    TempDatabase t;
    t->connection().execute("INSERT INTO settings (key, value) VALUES ('k', 'v')");
    // Reopening a file already at the current version must neither lose the row nor move
    // user_version.
    t.reopen();
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM settings WHERE key = 'k'"), 1);
    EXPECT_EQ(db::readUserVersion(t->connection()), db::kSchemaVersion);
}

// Every older version reaches the current one with the same columns as a fresh file and the
// data copied by the steps it runs.
class SchemaUpgrade : public ::testing::TestWithParam<int> {};

TEST_P(SchemaUpgrade, ReachesCurrentSchemaWithDataCopied) {
    // Runs once for each version listed in INSTANTIATE_TEST_SUITE_P below.
    const int from = GetParam();
    TempDatabase t;
    // Releases the database object so only writeFileAtVersion writes the file before reopen opens
    // it again.
    t.db.reset();
    // The same rows are seeded whatever the version, so they must fit the columns of every version
    // from 1 on. The checks below read what each step derived from them.
    writeFileAtVersion(t.path(), from, [from](db::Connection& c) {
        c.exec("INSERT INTO customers (name, phone, address) VALUES ('أحمد', '0100', 'شارع النيل')");
        // Customer 2 has a blank phone and no address, and customer 3 is deleted with a blank
        // address. Both test which source values step 5 skips.
        c.exec("INSERT INTO customers (name, phone, address) VALUES ('سارة', ' ', NULL)");
        c.exec("INSERT INTO customers (name, phone, address, is_deleted) VALUES ('قديم', '0111', '  ', 1)");
        c.exec("INSERT INTO products (name_ar, barcode, unit_price) VALUES ('قهوة تركي', 'RST100001', 3500)");
        c.exec("INSERT INTO products (name_ar, barcode, unit_price) VALUES ('مياه', 'RST100003', 1000)");
        c.exec("INSERT INTO product_variants (product_id, size) VALUES (1, 'L')");
        c.exec("INSERT INTO settings (key, value) VALUES ('auto_print_after_sale', 'false')");
        // Ids 1 to 6 go to A through F in order, so the refund's invoice_id 4 is D. The rows cover
        // cash, credit, card, split and pending payments.
        c.exec("INSERT INTO invoices (invoice_number, user_id, subtotal, total, paid_amount, payment_method, status) "
               "VALUES ('A', 1, 1000, 1000, 2000, 'cash', 'paid'), ('B', 1, 1000, 1000, 300, 'credit', 'credit'), "
               "('C', 1, 1000, 1000, 1000, 'card', 'paid'), ('D', 1, 500, 500, 500, 'cash', 'refunded'), "
               "('E', 1, 700, 700, 700, 'split', 'paid'), ('F', 1, 900, 900, 0, 'pending', 'pending')");
        c.exec("INSERT INTO refunds (invoice_id, user_id, amount, items_json) VALUES (4, 1, 500, '[]')");
        (void)from;
    });

    // Created before the reopen so it serves as the reference of what a new file holds.
    TempDatabase fresh;
    auto& freshConn = fresh->connection();

    // The upgrade from `from` runs when the reopened database first hands out its connection.
    t.reopen();
    auto& conn = t->connection();
    EXPECT_EQ(db::readUserVersion(conn), db::kSchemaVersion);
    for (const auto& table : kTablesInOrder)
        EXPECT_EQ(columnsOf(conn, table), columnsOf(freshConn, table)) << table.toStdString() << " from " << from;
    // The whole schema, object by object, is what a new file gets.
    const auto differences = db::compareSchemas(db::describeSchema(conn), db::describeSchema(freshConn));
    // describeDifferences is only rendered on failure, listing each schema object that differs.
    EXPECT_TRUE(differences.empty()) << "from " << from << "\n" << db::describeDifferences(differences).toStdString();

    // Step 2: starter dishes stop tracking stock, others keep the default.
    if (from < 2) {
        // RST100001 drops to 0 while RST100003 keeps the column default of 1, so the step matches
        // particular rows rather than all products.
        EXPECT_EQ(conn.queryInt("SELECT track_stock FROM products WHERE barcode = 'RST100001'"), 0);
        EXPECT_EQ(conn.queryInt("SELECT track_stock FROM products WHERE barcode = 'RST100003'"), 1);
    }
    // Step 3: the three print switches are forced on.
    const std::int64_t expectedPrintRows = from < 3 ? 3 : 0;
    EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM settings WHERE key IN ('auto_print_after_sale', "
                            "'kitchen_print_enabled', 'fallback_system_print') AND value = 'true'"),
              expectedPrintRows);
    // Step 5: one primary row per non-blank phone / address, deleted customers too.
    if (from < 5) {
        // Customer 1 gives 0100 and deleted customer 3 gives 0111. Customer 2's single-space phone
        // is skipped as blank, so 2 rows.
        EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM customer_phones"), 2);
        // The copied row carries the customer's own created_at, not the time of the upgrade.
        EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM customer_phones WHERE customer_id = 1 AND phone = '0100' "
                                "AND label = 'رئيسي' AND is_primary = 1 AND is_deleted = 0 AND created_at = "
                                "(SELECT created_at FROM customers WHERE id = 1)"),
                  1);
        // Only customer 1 has a non-blank address: customer 2's is NULL and customer 3's is two
        // spaces.
        EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM customer_addresses"), 1);
        EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM customer_addresses WHERE customer_id = 1 AND "
                                "address = 'شارع النيل' AND label = 'رئيسي' AND is_primary = 1"),
                  1);
        // The old phone column on customers is left filled after the copy.
        EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM customers WHERE phone = '0100'"), 1);  // source kept
    }
    // Step 7: existing variants get the defaults.
    EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM product_variants WHERE stock_multiplier = 1 AND "
                            "deduct_from_product_stock = 0 AND unit_label IS NULL"),
              1);
    // Step 8: the cash each sale and refund moved, as far as the row tells (a
    // cash sale keeps its total, not what was handed over; old splits none).
    // A version-8 file wrote its own figures (here the column's default), kept as they are.
    const bool step8 = from < 8;
    // Worked through the rows: A is cash, total 1000, paid 2000, giving 1000. B is credit and paid
    // 300, giving 300. C is card, giving 0. D is refunded cash, giving 500. E is split and F is
    // pending, both giving 0.
    EXPECT_EQ(rowsOf(conn, "SELECT invoice_number || ':' || cash_amount FROM invoices ORDER BY id"),
              step8 ? QStringList({"A:1000", "B:300", "C:0", "D:500", "E:0", "F:0"})
                    : QStringList({"A:0", "B:0", "C:0", "D:0", "E:0", "F:0"}));
    // The refund of D's 500 counts as cash moved back.
    EXPECT_EQ(conn.queryInt("SELECT cash_amount FROM refunds"), step8 ? 500 : 0);
    // Foreign keys are still enforced on the upgraded connection.
    EXPECT_EQ(conn.queryInt("PRAGMA foreign_keys"), 1);
}

// Each listed version needs a frozen schema file in the history folder, or writeFileAtVersion
// fails the case.
INSTANTIATE_TEST_SUITE_P(FromEachOlderVersion, SchemaUpgrade, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

// Step 9 changed two indexes under their names. A version-8 file as that
// release left it (its indexes made by its opens) is what a version-8 backup
// must match, and opening it leaves the indexes of a new file.
TEST(Schema, IndexesChangedByAStepAreRebuiltInTheirNewForm) {
    // Version 8 is chosen because step 9 rebuilds indexes that keep their old names, so only a
    // comparison by definition can tell the two forms apart.
    TempDatabase t;
    t.db.reset();
    writeFileAtVersion(t.path(), 8, [](db::Connection& c) {
        // The version-8 indexes are added by hand because that release made them on open, not in
        // its frozen SQL.
        for (const auto& index : db::indexesAtVersion(8)) c.exec(index.createSql());
        // All three rows belong to customer 3. H1 is live and pending, H2 is pending but deleted,
        // and P1 is paid.
        c.exec("INSERT INTO invoices (invoice_number, customer_id, user_id, subtotal, total, paid_amount, "
               "payment_method, status, is_deleted) VALUES ('H1', 3, 1, 100, 100, 0, 'pending', 'pending', 0), "
               "('H2', 3, 1, 100, 100, 0, 'pending', 'pending', 1), ('P1', 3, 1, 100, 100, 100, 'cash', 'paid', 0)");
    });
    {
        db::Connection old(t.path());
        // A plain Connection runs no upgrade, so the file can be checked against the recorded
        // version-8 schema before it is reopened.
        const auto asRelease8 = db::compareSchemas(db::describeSchema(old), db::expectedSchemaAt(8));
        EXPECT_TRUE(asRelease8.empty()) << db::describeDifferences(asRelease8).toStdString();
        // At version 8 the pending index is partial on status alone.
        EXPECT_TRUE(rowsOf(old, "SELECT sql FROM sqlite_master WHERE name = 'idx_invoices_pending'")
                        .value(0)
                        .endsWith("WHERE status = 'pending'"));
    }
    t.reopen();
    auto& conn = t->connection();
    EXPECT_EQ(db::readUserVersion(conn), db::kSchemaVersion);
    TempDatabase fresh;
    const auto differences =
        db::compareSchemas(db::describeSchema(conn), db::describeSchema(fresh->connection()));
    EXPECT_TRUE(differences.empty()) << db::describeDifferences(differences).toStdString();
    // After step 9, is_deleted sits between customer_id and created_at in the index.
    EXPECT_EQ(rowsOf(conn, "SELECT name FROM pragma_index_info('idx_invoices_customer_created') ORDER BY seqno"),
              QStringList({"customer_id", "is_deleted", "created_at"}));
    // INDEXED BY makes SQLite refuse the statement if the index cannot serve it. A count of 1
    // therefore proves the rebuilt partial index covers status and is_deleted, and that it finds
    // only H1.
    EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM invoices INDEXED BY idx_invoices_pending "
                            "WHERE status = 'pending' AND is_deleted = 0"),
              1);
}

// Step 8: picture paths inside the data folder become relative to it, whether
// written through the folder's own path or through a symlink to it; others stay.
TEST(Schema, UpgradeStoresPicturesInsideTheDataFolderRelativeToIt) {
    // Each stored path is written at version 7 and read back after the open has run step 8.
    QTemporaryDir root;
    const QString real = root.filePath("real");
    const QString linked = root.filePath("linked");
    ASSERT_TRUE(QDir().mkpath(real));
    // The ASSERT stops the test where the platform cannot create the symlink.
    ASSERT_TRUE(QFile::link(real, linked));
    // canonicalPath resolves the symlink, giving the real folder's path, which a stored path may
    // also start with.
    const QString canonical = QDir(real).canonicalPath();
    // The file is opened through the symlink, so step 8 has to recognise both the linked and the
    // canonical form of the folder.
    const QString path = linked + "/tallyra.db";  // the file opened through the symlink
    struct Case {
        QString stored;
        QString expected;
    };
    // The first two paths lose their folder prefix. The third lies outside and is kept. The fourth
    // shares the folder's text but sits in a sibling folder such as real2, so a match must end at
    // a folder boundary. The fifth is already relative and left alone.
    const std::vector<Case> cases{
        {linked + "/media/products/1.jpg", "media/products/1.jpg"},
        {canonical + "/media/products/2.png", "media/products/2.png"},
        {"/srv/pictures/3.jpg", "/srv/pictures/3.jpg"},                      // outside: kept
        {canonical + "2/media/products/4.jpg", canonical + "2/media/products/4.jpg"},  // a sibling folder
        {"media/products/5.jpg", "media/products/5.jpg"},                    // already relative
    };
    writeFileAtVersion(path, 7, [&](db::Connection& c) {
        for (const auto& k : cases)
            c.execute("INSERT INTO products (name_ar, unit_price, image_path) VALUES ('صنف', 100, ?)", {k.stored});
        // Categories and users hold picture paths too, so step 8 rewrites their columns as well.
        c.execute("INSERT INTO categories (name_ar, icon, color, image_path) VALUES ('فئة', 'i', '#fff', ?)",
                  {cases[0].stored});
        c.execute("INSERT INTO users (name, pin_code, role, profile_photo) VALUES ('م', 'x', 'admin', ?)",
                  {cases[1].stored});
        c.execute("INSERT INTO settings (key, value) VALUES ('business_logo', ?)", {linked + "/media/brand/6.png"});
        // The same path text under business_name must stay as written, since only the logo key is
        // treated as a picture.
        c.execute("INSERT INTO settings (key, value) VALUES ('business_name', ?)", {linked + "/media/brand/6.png"});
    });
    // AppDatabase is opened directly on the symlinked path, not through the fixture.
    AppDatabase db(path);
    auto& conn = db.connection();
    ASSERT_EQ(db::readUserVersion(conn), db::kSchemaVersion);
    QStringList expected;
    for (const auto& k : cases) expected << k.expected;
    EXPECT_EQ(rowsOf(conn, "SELECT image_path FROM products ORDER BY id"), expected);
    EXPECT_EQ(rowsOf(conn, "SELECT image_path FROM categories"), QStringList{"media/products/1.jpg"});
    EXPECT_EQ(rowsOf(conn, "SELECT profile_photo FROM users"), QStringList{"media/products/2.png"});
    // Only the logo's setting holds a picture.
    EXPECT_EQ(rowsOf(conn, "SELECT key, value FROM settings ORDER BY key"),
              (QStringList{"business_logo|media/brand/6.png", "business_name|" + linked + "/media/brand/6.png"}));
}

TEST(Schema, AFailedUpgradeLeavesTheFileUnchangedAndCanBeRetried) {
    TempDatabase t;
    t.db.reset();
    // A view squatting on a name that step 5 writes into makes the copy fail
    // after the earlier statements of the upgrade have run.
    writeFileAtVersion(t.path(), 4, [](db::Connection& c) {
        c.exec("INSERT INTO customers (name, phone) VALUES ('أحمد', '0100')");
        // A view is used because it takes the table's name without being a table, so step 5's copy
        // into customer_phones fails.
        c.exec("CREATE VIEW customer_phones AS SELECT 1 AS x");
    });
    const QByteArray before = ledgra::test::fileHash(t.path());

    t.reopen();
    // The open fails when the connection is requested, and afterwards the database reports itself
    // not open.
    EXPECT_THROW(t->connection(), DatabaseError);
    EXPECT_FALSE(t->isOpen());
    // Releasing the object lets the file be hashed with no connection left on it.
    t.db.reset();
    // An identical hash means the statements that had already run were rolled back with the
    // failing one.
    EXPECT_EQ(ledgra::test::fileHash(t.path()), before);

    {
        // A plain Connection runs no upgrade, so user_version still reads 4 and the view can be
        // dropped by hand.
        db::Connection c(t.path());
        EXPECT_EQ(db::readUserVersion(c), 4);
        c.exec("DROP VIEW customer_phones");
    }
    t.reopen();
    EXPECT_EQ(db::readUserVersion(t->connection()), db::kSchemaVersion);
    // The retried upgrade copies 0100 into its own row.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM customer_phones"), 1);
}

TEST(Schema, AFileFromANewerReleaseIsRefusedAndLeftUntouched) {
    TempDatabase t;
    t.db.reset();
    const int newer = db::kSchemaVersion + 1;
    writeFileAtVersion(t.path(), db::kSchemaVersion);
    // The temporary connection closes at the end of the statement, before the hash is taken.
    db::Connection(t.path()).exec(QStringLiteral("PRAGMA user_version = %1").arg(newer));
    const QByteArray before = ledgra::test::fileHash(t.path());
    t.reopen();
    try {
        t->connection();
        FAIL() << "a version-" << newer << " file was opened";
    } catch (const AppError& e) {
        // The user message must contain a fixed word, and the technical detail must name the
        // refused version.
        EXPECT_TRUE(e.userMessage().contains(QStringLiteral("أحدث"))) << e.userMessage().toStdString();
        EXPECT_TRUE(e.detail().contains(QString::number(newer))) << e.what();
    }
    t.db.reset();
    EXPECT_EQ(ledgra::test::fileHash(t.path()), before);
    // No -wal file shows that the refused open wrote nothing in WAL mode.
    EXPECT_FALSE(QFile::exists(t.path() + "-wal"));
}

TEST(Schema, AFileThatIsNotADatabaseFailsToOpen) {
    TempDatabase t;
    t.db.reset();
    QFile f(t.path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes with no SQLite header, so opening fails rather than creating a new schema.
    f.write(QByteArray(4096, 'x'));
    f.close();
    t.reopen();
    EXPECT_THROW(t->connection(), DatabaseError);
}

namespace {

QStringList indexNames(db::Connection& conn) {
    QStringList names;
    // The idx_ prefix keeps out the sqlite_autoindex_ indexes that SQLite makes for UNIQUE and
    // PRIMARY KEY constraints.
    auto& st = conn.prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%' ORDER BY name");
    st.bindAll({});
    while (st.step()) names << st.textValue(0);
    st.reset();
    return names;
}

QStringList expectedIndexNames() {
    QStringList names;
    for (const auto& index : db::allIndexes()) names << QString::fromLatin1(index.name);
    // Sorted to match the ORDER BY name of indexNames.
    names.sort();
    return names;
}

// The plan's detail lines, joined.
QString planOf(db::Connection& conn, const QString& sql) {
    QStringList lines;
    auto& st = conn.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    st.bindAll({});
    while (st.step()) lines << st.textValue(3);
    st.reset();
    return lines.join(u'\n');
}

}  // namespace

TEST(SchemaIndexes, FreshUpgradedAndIndexlessCurrentFilesAllGetThem) {
    TempDatabase fresh;
    EXPECT_EQ(indexNames(fresh->connection()), expectedIndexNames());

    TempDatabase upgraded;
    upgraded.db.reset();
    // A version-3 file gets the indexes through the upgrade path.
    writeFileAtVersion(upgraded.path(), 3);
    upgraded.reopen();
    EXPECT_EQ(indexNames(upgraded->connection()), expectedIndexNames());

    // A current file written before the indexes existed keeps its version.
    TempDatabase current;
    current.db.reset();
    // A current-version file built by writeFileAtVersion has no indexes, so the open must add them
    // without an upgrade step, keeping the version and the data.
    writeFileAtVersion(current.path(), db::kSchemaVersion, [](db::Connection& c) {
        c.exec("INSERT INTO products (name_ar, barcode, unit_price) VALUES ('شاي', '6221', 500)");
    });
    current.reopen();
    auto& conn = current->connection();
    EXPECT_EQ(indexNames(conn), expectedIndexNames());
    EXPECT_EQ(db::readUserVersion(conn), db::kSchemaVersion);
    EXPECT_EQ(conn.queryInt("SELECT COUNT(*) FROM products WHERE barcode = '6221'"), 1);
}

// The hot lookups search their index instead of scanning the table.
TEST(SchemaIndexes, HotLookupsSearchAnIndex) {
    TempDatabase t;
    auto& conn = t->connection();
    const std::vector<std::pair<QString, QString>> cases{
        {"SELECT * FROM products WHERE barcode = '1' AND is_active = 1 AND is_deleted = 0 ORDER BY updated_at DESC",
         "idx_products_barcode"},
        {"SELECT * FROM product_variants WHERE sku = '1' AND is_deleted = 0", "idx_product_variants_sku"},
        {"SELECT EXISTS(SELECT 1 FROM products WHERE name_ar = 'x' AND is_deleted = 0)", "idx_products_name"},
        {"SELECT SUM(total) FROM invoices WHERE user_id = 1 AND created_at BETWEEN 1 AND 2 AND status = 'paid'",
         "idx_invoices_user_created"},
        {"SELECT * FROM invoice_items WHERE invoice_id = 1 AND is_deleted = 0", "idx_invoice_items_invoice"},
        {"SELECT SUM(amount) FROM refunds WHERE user_id = 1 AND created_at BETWEEN 1 AND 2", "idx_refunds_user_created"},
        {"SELECT SUM(amount) FROM expenses WHERE user_id = 1 AND created_at BETWEEN 1 AND 2",
         "idx_expenses_user_created"},
        {"SELECT * FROM cash_sessions WHERE user_id = 1 AND closed_at IS NULL ORDER BY opened_at DESC, id DESC",
         "idx_cash_sessions_open"},
        {"SELECT * FROM cash_sessions WHERE closed_at IS NOT NULL AND user_id = 1 ORDER BY closed_at DESC, id DESC "
         "LIMIT 30",
         "idx_cash_sessions_closed_by_user"},
        {"SELECT * FROM cash_sessions WHERE closed_at IS NOT NULL ORDER BY closed_at DESC, id DESC LIMIT 30",
         "idx_cash_sessions_closed"},
        {"SELECT * FROM customer_phones WHERE customer_id = 1 AND is_deleted = 0", "idx_customer_phones_customer"},
        {"SELECT * FROM customer_addresses WHERE customer_id = 1 AND is_deleted = 0",
         "idx_customer_addresses_customer"},
        {"SELECT * FROM invoices WHERE customer_id = 1 AND is_deleted = 0 ORDER BY created_at DESC LIMIT 20",
         "idx_invoices_customer_created"},
        {"SELECT * FROM invoices WHERE is_deleted = 0 AND (created_at, id) < (5, 9) ORDER BY created_at DESC, id DESC "
         "LIMIT 50",
         "idx_invoices_created"},
        {"SELECT * FROM invoices WHERE invoice_number = 'TLR-1' AND is_deleted = 0 ORDER BY created_at DESC",
         "idx_invoices_number"},
    };
    // A substring check also accepts plan lines that name the index as a covering index.
    for (const auto& [sql, index] : cases) {
        const QString plan = planOf(conn, sql);
        EXPECT_TRUE(plan.contains(index)) << sql.toStdString() << "\n" << plan.toStdString();
    }
}
