#include "schema.h"

#include "core/catalog/stock_rules.h"
#include "core/errors/app_error.h"
#include "tables/catalog_tables.h"
#include "tables/people_tables.h"
#include "tables/sales_tables.h"
#include "tables/service_tables.h"

#include <QDir>
#include <cstring>
#include <QFileInfo>

namespace ledgra::db {

const std::vector<TableInfo>& allTables() {
    static const std::vector<TableInfo> tables{
        tableInfo(tableFor<User>()),
        tableInfo(tableFor<Category>()),
        tableInfo(tableFor<Product>()),
        tableInfo(tableFor<ProductVariant>()),
        tableInfo(tableFor<ProductBundleItem>()),
        tableInfo(tableFor<Customer>()),
        tableInfo(tableFor<CustomerPhone>()),
        tableInfo(tableFor<CustomerAddressesData>()),
        tableInfo(tableFor<Supplier>()),
        tableInfo(tableFor<Invoice>()),
        tableInfo(tableFor<InvoiceItem>()),
        tableInfo(tableFor<Expense>()),
        tableInfo(tableFor<CashSession>()),
        tableInfo(tableFor<DiningTable>()),
        tableInfo(tableFor<Order>()),
        tableInfo(tableFor<OrderItem>()),
        tableInfo(tableFor<Setting>()),
        tableInfo(tableFor<PrintTemplate>()),
        tableInfo(tableFor<Refund>()),
        tableInfo(tableFor<LoyaltyTransaction>()),
        tableInfo(tableFor<AuditLogData>()),
        tableInfo(tableFor<CustomerPayment>()),
    };
    return tables;
}

const std::vector<IndexInfo>& allIndexes() {
    // The inventory's conditions, in the words of its queries. SQLite 3.40 answers
    // from a partial index alone only when the columns of its condition are
    // among its own, hence the repeated flags.
    static const QByteArray live = StockRules::liveSql().toLatin1();
    static const QByteArray tracked = StockRules::liveAnd(StockRules::tracksSql()).toLatin1();
    static const QByteArray low = StockRules::liveAnd(StockRules::lowSql()).toLatin1();
    static const QByteArray out = StockRules::liveAnd(StockRules::outSql()).toLatin1();
    // Each one serves a hot lookup; none changes what a query returns.
    static const std::vector<IndexInfo> indexes{
        // Barcode scan; the newest product wins when a code repeats.
        {"idx_products_barcode", "products", "barcode, updated_at"},
        // A CSV import finds a product without a barcode by its exact name, once per line.
        {"idx_products_name", "products", "name_ar"},
        // The inventory: counts per category, a category's page by id, the
        // products without a listed category, and the stock figures and filters.
        {kProductsListedIndex, "products", "category_id, is_deleted, is_active", live.constData()},
        {kProductsTrackedIndex, "products", "category_id, is_deleted, is_active, is_offer, track_stock, has_variants",
         tracked.constData()},
        {kProductsLowIndex, "products",
         "id, category_id, is_deleted, is_active, is_offer, track_stock, has_variants, stock_qty, min_stock_alert",
         low.constData()},
        {kProductsOutIndex, "products",
         "id, category_id, is_deleted, is_active, is_offer, track_stock, has_variants, stock_qty", out.constData()},
        {"idx_product_variants_sku", "product_variants", "sku"},
        {"idx_product_variants_product", "product_variants", "product_id"},
        {"idx_product_bundle_items_offer", "product_bundle_items", "offer_product_id"},
        // A cashier's session figures read one user's invoices, refunds and expenses by time.
        {"idx_invoices_user_created", "invoices", "user_id, created_at"},
        {"idx_invoice_items_invoice", "invoice_items", "invoice_id"},
        {"idx_refunds_user_created", "refunds", "user_id, created_at"},
        {"idx_expenses_user_created", "expenses", "user_id, created_at"},
        {"idx_customer_payments_user_created", "customer_payments", "user_id, created_at"},
        // The open session is looked up before every sale.
        {"idx_cash_sessions_open", "cash_sessions", "user_id, opened_at", "closed_at IS NULL"},
        // The past sessions on the cash-session screen: a user's, or everyone's, newest closed first.
        {"idx_cash_sessions_closed_by_user", "cash_sessions", "user_id, closed_at", "closed_at IS NOT NULL"},
        {"idx_cash_sessions_closed", "cash_sessions", "closed_at", "closed_at IS NOT NULL"},
        {"idx_audit_log_entity", "audit_log", "entity_type, entity_id"},
        // A customer's newest invoices on the details screen, and the sales
        // record's search, which takes the newest ids of many customers from
        // the index alone before it reads a page of rows.
        {"idx_invoices_customer_created", "invoices", "customer_id, is_deleted, created_at"},
        // A customer's contacts: bundles and the search's per-customer subqueries.
        {"idx_customer_phones_customer", "customer_phones", "customer_id"},
        {"idx_customer_addresses_customer", "customer_addresses", "customer_id"},
        // Held invoices: the count on the sales screen (from the index alone),
        // the held-invoices list by pages newest first, and a table's open order.
        {"idx_invoices_pending", "invoices", "created_at", "status = 'pending' AND is_deleted = 0"},
        {"idx_invoices_pending_table", "invoices", "table_id, created_at", "status = 'pending'"},
        // The sales record: newest first by keyset pages, and the lookup by number.
        {"idx_invoices_created", "invoices", "created_at"},
        {"idx_invoices_number", "invoices", "invoice_number"},
    };
    return indexes;
}

const std::vector<FormerIndex>& formerIndexes() {
    static const std::vector<FormerIndex> former{
        // Version 9 took is_deleted into both, so the search and the held count
        // no longer read a row to learn whether it was deleted.
        {9, {"idx_invoices_customer_created", "invoices", "customer_id, created_at"}},
        {9, {"idx_invoices_pending", "invoices", "created_at", "status = 'pending'"}},
    };
    return former;
}

std::vector<IndexInfo> indexesAtVersion(int version) {
    std::vector<IndexInfo> indexes = allIndexes();
    for (auto& index : indexes) {
        // The oldest form that still applies to `version` wins.
        int applies = 0;
        for (const auto& [changedAt, former] : formerIndexes())
            if (version < changedAt && std::strcmp(former.name, index.name) == 0 && (applies == 0 || changedAt < applies)) {
                index = former;
                applies = changedAt;
            }
    }
    return indexes;
}

QString IndexInfo::createSql() const {
    QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (%3)")
                      .arg(QLatin1String(name), QLatin1String(table), QLatin1String(columns));
    if (where) sql += QStringLiteral(" WHERE ") + QLatin1String(where);
    return sql;
}

void ensureIndexes(Connection& conn) {
    for (const auto& index : allIndexes()) conn.exec(index.createSql());
    ensureProductNameSearch(conn);
}

void ensureProductNameSearch(Connection& conn) {
    const bool present =
        conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = '%1'").arg(kProductNameSearch)) > 0;
    if (!present) {
        // External content: the index keeps trigrams only and reads names from products.
        conn.exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(name_ar, content='products', "
                                 "content_rowid='id', tokenize='trigram')")
                      .arg(kProductNameSearch));
    }
    // The triggers keep the index in step with every writer of products.
    conn.exec(QStringLiteral(
                  "CREATE TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON products BEGIN "
                  "INSERT INTO %1 (rowid, name_ar) VALUES (new.id, new.name_ar); END; "
                  "CREATE TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON products BEGIN "
                  "INSERT INTO %1 (%1, rowid, name_ar) VALUES ('delete', old.id, old.name_ar); END; "
                  "CREATE TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF name_ar ON products BEGIN "
                  "INSERT INTO %1 (%1, rowid, name_ar) VALUES ('delete', old.id, old.name_ar); "
                  "INSERT INTO %1 (rowid, name_ar) VALUES (new.id, new.name_ar); END;")
                  .arg(kProductNameSearch));
    if (!present) conn.exec(QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(kProductNameSearch));
}

void createSchemaAtVersion(Connection& conn, int version) {
    for (const auto& table : allTables())
        if (table.sinceVersion <= version) conn.exec(table.createSql(version));
}

namespace {

// Creates the tables and adds the columns that `step` introduced.
void applyStructuralStep(Connection& conn, int step) {
    for (const auto& table : allTables()) {
        if (table.sinceVersion == step) {
            conn.exec(table.createSql(step));
        } else if (table.sinceVersion < step) {
            for (const auto& col : table.columns)
                if (col.options.sinceVersion == step)
                    conn.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2").arg(table.name, col.definitionSql()));
        }
    }
}

// Indexes whose form `step` changed are dropped; the open that ends the
// upgrade builds them as they are now.
void dropFormerIndexes(Connection& conn, int step) {
    for (const auto& [changedAt, former] : formerIndexes())
        if (changedAt == step) conn.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(QLatin1String(former.name)));
}

void applyDataStep(Connection& conn, int step) {
    switch (step) {
        case 2:
            // Starter dishes and drinks of the restaurant catalog are made to order.
            conn.exec(QStringLiteral(
                "UPDATE products SET track_stock = 0 WHERE barcode IN ('RST100001', 'RST100002', 'RST200001', "
                "'RST200002', 'RST300001', 'RST300002', 'RST400001', 'RST500001')"));
            break;
        case 3:
            for (const char* key : {"auto_print_after_sale", "kitchen_print_enabled", "fallback_system_print"})
                conn.execute(QStringLiteral("INSERT INTO settings (key, value) VALUES (?, 'true') "
                                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
                             {QString::fromLatin1(key)});
            break;
        case 5:
            conn.exec(QStringLiteral(
                "INSERT INTO customer_phones (customer_id, phone, label, is_primary, is_deleted, created_at) "
                "SELECT id, phone, 'رئيسي', 1, 0, created_at FROM customers "
                "WHERE phone IS NOT NULL AND TRIM(phone) <> ''"));
            conn.exec(QStringLiteral(
                "INSERT INTO customer_addresses (customer_id, address, label, is_primary, is_deleted, created_at) "
                "SELECT id, address, 'رئيسي', 1, 0, created_at FROM customers "
                "WHERE address IS NOT NULL AND TRIM(address) <> ''"));
            break;
        case 8: {
            // The cash each old sale left in the drawer, as far as the row tells:
            // a split's parts were kept only in its notes, so old splits count none.
            conn.exec(QStringLiteral(
                "UPDATE invoices SET cash_amount = CASE "
                "WHEN payment_method = 'cash' AND status IN ('paid', 'refunded') THEN total "
                "WHEN payment_method = 'credit' AND status IN ('paid', 'credit', 'refunded') "
                "THEN MIN(paid_amount, total) ELSE 0 END"));
            conn.exec(QStringLiteral("UPDATE refunds SET cash_amount = COALESCE((SELECT MIN(i.cash_amount, refunds.amount) "
                                     "FROM invoices i WHERE i.id = refunds.invoice_id), 0)"));
            // Pictures inside the data folder (the database's folder) are stored
            // relative to it, so the folder can move with them; others keep their path.
            const QString folder = QFileInfo(conn.path()).absolutePath();
            QStringList prefixes{QDir::cleanPath(folder) + u'/'};
            const QString canonical = QFileInfo(folder).canonicalFilePath();
            if (!canonical.isEmpty() && !prefixes.contains(canonical + u'/')) prefixes << canonical + u'/';
            const QString relative = QStringLiteral("substr(%1, length(?1) + 1)");
            const QString inside = QStringLiteral("substr(%1, 1, length(?1)) = ?1 AND length(%1) > length(?1)");
            for (const QString& prefix : prefixes) {
                for (const auto& [table, column] : {std::pair{"products", "image_path"},
                                                    std::pair{"categories", "image_path"},
                                                    std::pair{"users", "profile_photo"}}) {
                    const QString col = QString::fromLatin1(column);
                    conn.execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                                     .arg(QLatin1String(table), col, relative.arg(col), inside.arg(col)),
                                 {prefix});
                }
                conn.execute(QStringLiteral("UPDATE settings SET value = %1 WHERE key = 'business_logo' AND %2")
                                 .arg(relative.arg(QStringLiteral("value")), inside.arg(QStringLiteral("value"))),
                             {prefix});
            }
            break;
        }
        default: break;
    }
}

}  // namespace

void upgradeSchema(Connection& conn, int fromVersion) {
    for (int step = 2; step <= kSchemaVersion; ++step) {
        if (fromVersion >= step) continue;
        applyStructuralStep(conn, step);
        dropFormerIndexes(conn, step);
        applyDataStep(conn, step);
    }
}

int readUserVersion(Connection& conn) {
    return static_cast<int>(conn.queryInt(QStringLiteral("PRAGMA user_version")));
}

void prepareSchema(Connection& conn) {
    const int stored = readUserVersion(conn);
    if (stored > kSchemaVersion) {
        throw AppError(QStringLiteral("ملف البيانات أُنشئ بإصدار أحدث من تاليرا (إصدار المخطط %1). ثبّت الإصدار الأحدث "
                                      "لفتحه؛ لم يُعدَّل الملف.")
                           .arg(stored),
                       QStringLiteral("database user_version %1 is newer than supported %2; file left untouched")
                           .arg(stored)
                           .arg(kSchemaVersion));
    }
    conn.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // The default 2 MB page cache holds a small fraction of a large catalog's
    // pages; every other page read is a system call. Memory, not file format.
    conn.exec(QStringLiteral("PRAGMA cache_size = -32768"));
    // Has no effect inside a transaction, so it comes first.
    conn.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (stored != kSchemaVersion) {
        // One transaction: a failed upgrade leaves the file as it was, and the
        // next start tries again.
        Transaction tx(conn);
        if (stored == 0)
            createSchemaAtVersion(conn, kSchemaVersion);
        else
            upgradeSchema(conn, stored);
        conn.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        ensureIndexes(conn);
        tx.commit();
    } else {
        // A current file written before an index existed gets it here; the
        // version stays, so the same release still reads the file.
        Transaction tx(conn);
        ensureIndexes(conn);
        tx.commit();
    }
    // WAL rewrites the file header, so it is switched on only once the file is
    // known to be ours and current. With synchronous=FULL a committed sale
    // survives a power cut.
    conn.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
}

}  // namespace ledgra::db
