/*
 * Builds one large generated shop database and hands each benchmark its own copy.
 * generateLargeShop lets the application's start-up path write the schema and starter data, and
 * then drops every index. It then bulk-inserts users, categories, products with variants and offer
 * bundles, customers, cash sessions, expenses and time-ordered invoices through a plain SQLite
 * connection inside one transaction. All random choices come from a fixed-seed generator, so the
 * rows depend only on the shape. ensureLargeShop caches the result in a file named after the
 * generator version and shape, reopening it through AppDatabase so the indexes are built.
 * largeShopWorkingCopy copies that cache for a caller to change freely.
 */
#include "large_shop.h"

#include "core/auth/pin_hasher.h"
#include "core/business/starter_data_service.h"
#include "core/database/app_database.h"
#include "core/database/schema.h"
#include "core/pos/pos_sale_service.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace ledgra::bench {

namespace {

// Bumped whenever the generated content changes, so a stale cache is rebuilt.
constexpr int kGeneratorVersion = 1;
// Seed of the std::mt19937_64 that every random choice below draws from; the draws happen in a
// fixed order, so the same shape yields the same rows.
constexpr std::uint64_t kSeed = 20261215;

// Word pools that pick() draws from to compose category, product and variant names; changing or
// reordering them changes the generated content.
const char* const kArabicNouns[] = {"شاي",   "قهوة",  "أرز",   "سكر",   "زيت",    "مكرونة", "جبنة",  "لبن",
                                    "عصير",  "صابون", "شامبو", "منظف",  "مفك",    "مسمار",  "شاكوش", "كابل",
                                    "لمبة",  "بطارية", "قميص", "بنطلون", "حذاء",   "شنطة",   "كريم",  "مرهم",
                                    "شراب",  "أقراص", "فيتامين", "مناديل", "بسكويت", "شوكولاتة"};
const char* const kArabicAdjectives[] = {"ممتاز", "فاخر", "اقتصادي", "كبير",  "صغير",  "طبيعي", "مستورد",
                                         "محلي",  "خفيف", "قوي",     "أبيض", "أحمر",  "أزرق",  "عائلي"};
// The brand and size pools are read with QString::fromLatin1, so they must stay Latin-1, while the
// Arabic pools are read with fromUtf8.
const char* const kLatinBrands[] = {"Nova",  "Zeta",  "Orion", "Delta", "Lumo",  "Vexa",  "Kora",  "Tarek",
                                    "Nile",  "Pyra",  "Sahel", "Atlas", "Mirae", "Qadir", "Rivo",  "Solan"};
const char* const kSizes[] = {"100g", "250g", "500g", "1kg", "250ml", "1L", "S", "M", "L", "XL", "10mm", "5m"};
const char* const kColors[] = {"أسود", "أبيض", "أحمر", "أزرق", "أخضر", "رمادي"};
const char* const kVariantSizes[] = {"S", "M", "L", "XL", "38", "40", "42", "علبة", "كرتونة"};
const char* const kExpenseCategories[] = {"إيجار", "كهرباء", "نقل", "صيانة", "أخرى"};

// Thin owner of a plain sqlite3 connection for the bulk inserts; it keeps every prepared statement
// so the destructor can finalize them.
class Raw {
public:
    explicit Raw(const QString& path) {
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~Raw() {
        // Statements are finalized before sqlite3_close, which refuses to close a connection that
        // still has unfinalized statements.
        for (auto* st : m_statements) sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    void exec(const char* sql) {
        char* error = nullptr;
        // sqlite3_exec allocates the error text, so it is copied into the exception message before
        // sqlite3_free releases it.
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = std::string(sql) + ": " + (error ? error : "?");
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        // Each statement prepared here is rebound and stepped once per generated row, which is the
        // reuse SQLITE_PREPARE_PERSISTENT is meant for.
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(m_db));
        m_statements.push_back(st);
        return st;
    }
    void run(sqlite3_stmt* st) {
        // Only statements that return no rows may be run this way, because a SQLITE_ROW result
        // also throws. The reset lets the statement be stepped again; bindings survive a reset, so
        // callers rebind every parameter.
        if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(st);
    }
    // Read right after run() to keep a parent's row id for the children inserted next.
    std::int64_t lastId() const { return sqlite3_last_insert_rowid(m_db); }

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

// Binds in order: integers, texts (UTF-8 kept alive by the caller) and NULLs.
struct Binder {
    sqlite3_stmt* st;
    // SQLite parameter positions start at 1, and each call takes the next one, so calls must
    // follow the order of the ? marks.
    int index = 1;
    Binder& i(std::int64_t v) {
        sqlite3_bind_int64(st, index++, v);
        return *this;
    }
    Binder& t(const QByteArray& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the bind, so temporaries such as a
        // toUtf8() result may be passed.
        sqlite3_bind_text(st, index++, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Binder& null() {
        sqlite3_bind_null(st, index++);
        return *this;
    }
    // Binds NULL for an absent value, as for a sale without a customer or a line without a
    // variant.
    Binder& optI(std::optional<std::int64_t> v) { return v ? i(*v) : null(); }
};

// Each call consumes exactly one rng() draw, so the number and order of picks decide every later
// result.
template <class T, std::size_t N>
const T& pick(std::mt19937_64& rng, const T (&items)[N]) {
    return items[rng() % N];
}

// Seconds since the epoch of the day's UTC midnight plus minutes; for example, 7 * 60 + 30 gives
// 07:30 UTC that day.
std::int64_t epoch(QDate day, int minutes) {
    return QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() + minutes * 60LL;
}

// What the invoice lines need of each product without querying: its name snapshot, its base price
// and its variant ids, which are empty when it has none.
struct ProductRow {
    QByteArray name;
    std::int64_t price;
    std::vector<std::int64_t> variantIds;
};

}  // namespace

// Sessions, expenses and invoices cover the shape.days days that end on this day.
QDate largeShopLastDay() {
    return QDate(2026, 11, 30);
}

QString largeShopBarcode(int index) {
    // Lengths 8..13 in turn; within a length the multiplier is coprime to the
    // range, so codes never repeat.
    const int length = 8 + index % 6;
    // range is 9 followed by length - 1 zeros and low is 1 followed by length - 1 zeros, so low +
    // (x % range) always has exactly length digits.
    std::int64_t range = 9;
    for (int k = 1; k < length; ++k) range *= 10;
    const std::int64_t low = range / 9;
    // For example, index 0 has length 8, range 90,000,000 and low 10,000,000, which gives
    // 10000007.
    const std::int64_t value = low + (static_cast<std::int64_t>(index) * 1'000'003LL + 7) % range;
    return QString::number(value);
}

// Zero-padded to six digits, e.g. index 42 gives SKU-000042.
QString largeShopSku(int index) {
    return QStringLiteral("SKU-%1").arg(index, 6, 10, QLatin1Char('0'));
}

// Writes the whole shop at path and replaces any earlier file there. Any failed SQLite step throws
// std::runtime_error and leaves the partly written file, which the next call removes first.
void generateLargeShop(const QString& path, const LargeShopShape& shape) {
    // Leftover -wal and -shm files of an earlier attempt are removed as well, so no stale journal
    // is applied to the new file.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QElapsedTimer timer;
    timer.start();

    QString prefix;
    // The application's own path writes the schema, settings, the first
    // administrator and the retail starter catalog.
    {
        // The block ends, which closes this connection, before Raw opens the same file below.
        AppDatabase app(path);
        StarterDataService starter(app);
        starter.ensureReady();
        starter.switchBusinessType(BusinessType::retail);
        // Invoice numbers below are formatted with the stored prefix, or with this literal when
        // none is stored.
        prefix = app.settingsDao().getValue(keys::invoicePrefix).value_or(QStringLiteral("TLR-"));
        auto& conn = app.connection();
        // Existing cash sessions are cleared, so the generated ones below are the only sessions.
        conn.exec(QStringLiteral("DELETE FROM cash_sessions"));
        // With every index gone, the bulk inserts maintain none of them row by row;
        // ensureLargeShop's later AppDatabase open creates them again.
        for (const auto& index : db::allIndexes())
            conn.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(QLatin1String(index.name)));
    }
    std::vector<QByteArray> pins;
    // One hash per added user (shape.users - 1 of them), computed before the raw connection opens
    // and read back by index u - 1.
    for (int u = 1; u < shape.users; ++u) pins.push_back(PinHasher::hash(QString::number(2000 + u)).toUtf8());

    std::mt19937_64 rng(kSeed);
    Raw raw(path);
    // Only the generator trades durability for speed: a failed run is thrown away.
    raw.exec("PRAGMA journal_mode = OFF");
    raw.exec("PRAGMA synchronous = OFF");
    // A negative cache_size is measured in KiB, so -262144 asks for a 256 MiB page cache.
    raw.exec("PRAGMA cache_size = -262144");
    // Every generated row goes into this one transaction, which is committed once at the end.
    raw.exec("BEGIN");

    // Users: the administrator exists; a manager and cashiers join.
    {
        // User 1 becomes the manager and every later one a cashier; the comma operator runs each
        // insert right after its bindings.
        auto* st = raw.prepare("INSERT INTO users (name, pin_code, role) VALUES (?, ?, ?)");
        for (int u = 1; u < shape.users; ++u)
            Binder{st}
                .t(QStringLiteral("موظف %1").arg(u).toUtf8())
                .t(pins[static_cast<std::size_t>(u - 1)])
                .t(u == 1 ? "manager" : "cashier"), raw.run(st);
    }
    std::vector<std::int64_t> userIds;
    // The ids are taken to run from 1 to shape.users: the administrator first, then the rows just
    // inserted, in order.
    for (int u = 0; u < shape.users; ++u) userIds.push_back(u + 1);

    // Categories spread over the business types.
    static const char* const types[] = {"restaurant", "grocery", "fashion", "retail", "pharmacy", "gym"};
    std::vector<std::int64_t> categoryIds;
    {
        auto* st = raw.prepare(
            "INSERT INTO categories (name_ar, icon, color, business_type, sort_order, is_active) "
            "VALUES (?, 'category', '#1A73E8', ?, ?, 1)");
        // types[c % 6] cycles through the six business types, and sort_order is the insertion
        // index.
        for (int c = 0; c < shape.categories; ++c) {
            Binder{st}
                .t(QStringLiteral("%1 %2").arg(QString::fromUtf8(pick(rng, kArabicNouns))).arg(c + 1).toUtf8())
                .t(types[c % 6])
                .i(c);
            raw.run(st);
            categoryIds.push_back(raw.lastId());
        }
    }

    // Products: a tenth with variants, one in a hundred an offer.
    std::vector<ProductRow> products;
    // productIds and products are both indexed by the generation index p, which the bundle and
    // invoice code use to reach a product.
    std::vector<std::int64_t> productIds;
    products.reserve(static_cast<std::size_t>(shape.products));
    {
        auto* product = raw.prepare(
            "INSERT INTO products (name_ar, barcode, category_id, unit_price, cost_price, stock_qty, min_stock_alert, "
            "track_stock, has_variants, is_offer, is_active, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 1, ?, ?)");
        auto* variant = raw.prepare(
            "INSERT INTO product_variants (product_id, color, size, sku, price_override, stock_qty, unit_label, "
            "stock_multiplier, deduct_from_product_stock) VALUES (?, ?, ?, ?, ?, ?, NULL, 1, 0)");
        auto* bundle = raw.prepare(
            "INSERT INTO product_bundle_items (offer_product_id, product_id, qty, created_at) VALUES (?, ?, ?, ?)");
        // Products are dated one day before the first session day, one second apart by index, so
        // creation order follows p.
        const std::int64_t created = epoch(largeShopLastDay().addDays(-shape.days), 0);
        int variantCount = 0;
        for (int p = 0; p < shape.products; ++p) {
            // Indexes 3, 13, 23 and so on have variants; 57, 157 and so on are offers. No index is
            // both, since 57 % 10 is 7.
            const bool hasVariants = p % 10 == 3;
            const bool isOffer = p % 100 == 57;
            QString name;
            // Names with p % 3 == 0 lead with a Latin brand; the others lead with a noun and an
            // adjective.
            if (p % 3 == 0)
                name = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(pick(rng, kLatinBrands)),
                                                       QString::fromUtf8(pick(rng, kArabicNouns)),
                                                       QString::fromLatin1(pick(rng, kSizes)));
            else
                name = QStringLiteral("%1 %2 %3 %4")
                           .arg(QString::fromUtf8(pick(rng, kArabicNouns)), QString::fromUtf8(pick(rng, kArabicAdjectives)),
                                QString::fromLatin1(pick(rng, kLatinBrands)), QString::fromLatin1(pick(rng, kSizes)));
            if (isOffer) name = QStringLiteral("عرض ") + name;
            // The trailing number makes every name distinct, e.g. index 4216 ends in #4217.
            name += QStringLiteral(" #%1").arg(p + 1);
            // Prices run from 100 to 200,099. The cost is 70 % of the price rounded down, e.g.
            // 1234 gives 863.
            const std::int64_t price = 100 + static_cast<std::int64_t>(rng() % 200'000);
            ProductRow row{name.toUtf8(), price, {}};
            // Bindings follow the VALUES order, with created_at and updated_at both set to created
            // + p.
            Binder{product}
                .t(row.name)
                .t(largeShopBarcode(p).toUtf8())
                .i(categoryIds[rng() % categoryIds.size()])
                .i(price)
                .i(price * 7 / 10)
                .i(1'000'000'000)
                .i(static_cast<std::int64_t>(rng() % 20))
                .i(hasVariants ? 1 : 0)
                .i(isOffer ? 1 : 0)
                .i(created + p)
                .i(created + p);
            raw.run(product);
            const std::int64_t productId = raw.lastId();
            if (hasVariants) {
                // Two to four variants per product.
                const int n = 2 + static_cast<int>(rng() % 3);
                for (int v = 0; v < n; ++v) {
                    Binder b{variant};
                    b.i(productId).t(pick(rng, kColors)).t(pick(rng, kVariantSizes));
                    // A third of the variants carry a SKU.
                    if (variantCount % 3 == 0)
                        b.t(largeShopSku(variantCount / 3).toUtf8());
                    else
                        b.null();
                    // The first variant keeps the product's price through a NULL override, and
                    // later ones add 100 per position. For example, v = 2 on a price of 500 gives
                    // 700.
                    b.optI(v == 0 ? std::nullopt : std::optional<std::int64_t>(price + 100 * v)).i(1'000'000'000);
                    raw.run(variant);
                    row.variantIds.push_back(raw.lastId());
                    // variantCount runs across all products, so every third variant overall gets
                    // the next SKU: SKU-000000, SKU-000001 and so on, without gaps.
                    ++variantCount;
                }
            }
            if (isOffer) {
                const int n = 2 + static_cast<int>(rng() % 3);
                for (int k = 0; k < n; ++k) {
                    // Plain products made earlier: index p - 1 - 10k is never an offer or with variants.
                    const int component = (p - 1 - 10 * k + shape.products) % shape.products;
                    // component >= p catches a wrap past zero, since that product has no entry in
                    // productIds yet.
                    if (component >= p || component % 10 == 3 || component % 100 == 57) continue;
                    Binder{bundle}.i(productId).i(productIds[static_cast<std::size_t>(component)]).i(1).i(created);
                    raw.run(bundle);
                }
            }
            productIds.push_back(productId);
            products.push_back(std::move(row));
        }
    }

    // Customers with phones.
    std::vector<std::int64_t> customerIds;
    {
        auto* customer = raw.prepare("INSERT INTO customers (name, phone, created_at) VALUES (?, ?, ?)");
        auto* phone = raw.prepare(
            "INSERT INTO customer_phones (customer_id, phone, label, is_primary, created_at) VALUES (?, ?, 'رئيسي', 1, "
            "?)");
        const std::int64_t created = epoch(largeShopLastDay().addDays(-shape.days), 0);
        for (int c = 0; c < shape.customers; ++c) {
            // The number is 01 followed by 100000000 + 37c padded to nine digits: customer 0 gets
            // 01100000000 and customer 1 gets 01100000037, so each is distinct.
            const QByteArray number = QStringLiteral("01%1").arg(100'000'000 + c * 37, 9, 10, QLatin1Char('0')).toUtf8();
            Binder{customer}.t(QStringLiteral("عميل %1").arg(c + 1).toUtf8()).t(number).i(created);
            raw.run(customer);
            customerIds.push_back(raw.lastId());
            // The same number is stored again as the customer's primary phone.
            Binder{phone}.i(customerIds.back()).t(number).i(created);
            raw.run(phone);
        }
    }

    // A session per user per day; the last day's are still open.
    {
        auto* st = raw.prepare(
            "INSERT INTO cash_sessions (user_id, opening_balance, closing_balance, total_sales, total_refunds, "
            "total_expenses, actual_count, opened_at, closed_at) VALUES (?, 50000, ?, NULL, NULL, NULL, ?, ?, ?)");
        // Days go oldest first, with d counting down from shape.days - 1 to 0 (the last day), one
        // row per user per day.
        for (int d = shape.days - 1; d >= 0; --d) {
            const QDate day = largeShopLastDay().addDays(-d);
            for (auto user : userIds) {
                Binder b{st};
                b.i(user);
                // The parameters after user_id are closing_balance, actual_count, opened_at and
                // closed_at. Last-day sessions open at 07:30 with the other three NULL. Earlier
                // ones close at 23:00, with closing and counted cash equal to the fixed opening
                // balance.
                if (d == 0)
                    b.null().null().i(epoch(day, 7 * 60 + 30)).null();
                else
                    b.i(50000).i(50000).i(epoch(day, 7 * 60 + 30)).i(epoch(day, 23 * 60));
                raw.run(st);
            }
        }
    }

    // Invoices in time order, each with its items and its audit entry.
    std::vector<std::int64_t> owed(customerIds.size(), 0);
    {
        auto* invoice = raw.prepare(
            "INSERT INTO invoices (invoice_number, customer_id, user_id, subtotal, discount_amount, discount_type, "
            "tax_amount, tax_rate, total, paid_amount, change_amount, payment_method, status, notes, is_deleted, "
            "created_at) VALUES (?, ?, ?, ?, ?, 'fixed', 0, 0.0, ?, ?, ?, ?, ?, NULL, 0, ?)");
        auto* item = raw.prepare(
            "INSERT INTO invoice_items (invoice_id, product_id, variant_id, product_name_snapshot, unit_price, qty, "
            "discount, total, is_deleted) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0)");
        auto* audit = raw.prepare(
            "INSERT INTO audit_log (user_id, action, entity_type, entity_id, details, created_at) "
            "VALUES (?, 'sale_completed', 'invoice', ?, ?, ?)");
        auto* refund = raw.prepare(
            "INSERT INTO refunds (invoice_id, user_id, reason, amount, items_json, created_at) "
            "VALUES (?, ?, 'مرتجع', ?, '[]', ?)");
        auto* expense = raw.prepare(
            "INSERT INTO expenses (category, amount, description, user_id, created_at) VALUES (?, ?, NULL, ?, ?)");

        struct Line {
            std::size_t product;
            std::optional<std::int64_t> variant;
            std::int64_t qty;
        };
        std::vector<Line> lines;
        int invoiceOfDay = 0;
        int currentDay = -1;
        // perDay is invoices divided by days, rounded up; shape.days and shape.invoices must be
        // positive for these divisions.
        const int perDay = (shape.invoices + shape.days - 1) / shape.days;
        for (int n = 0; n < shape.invoices; ++n) {
            // d never decreases as n grows, so invoices are written in time order. Example: 10
            // invoices over 3 days give perDay 4 and days 0,0,0,0,1,1,1,2,2,2, so day 0's invoices
            // fall at 08:00, 11:30, 15:00 and 18:30.
            const int d = static_cast<int>(static_cast<std::int64_t>(n) * shape.days / shape.invoices);
            // A day's three expenses, at 09:00, 13:00 and 17:00, are written with its first
            // invoice, so a day without invoices gets none.
            if (d != currentDay) {
                currentDay = d;
                invoiceOfDay = 0;
                // d = shape.days - 1 maps to the last day, and d = 0 maps to the first session
                // day.
                const QDate day = largeShopLastDay().addDays(d - shape.days + 1);
                for (int e = 0; e < 3; ++e) {
                    Binder{expense}
                        .t(pick(rng, kExpenseCategories))
                        .i(1000 + static_cast<std::int64_t>(rng() % 50'000))
                        .i(userIds[rng() % userIds.size()])
                        .i(epoch(day, 9 * 60 + 240 * e));
                    raw.run(expense);
                }
            }
            const QDate day = largeShopLastDay().addDays(d - shape.days + 1);
            const std::int64_t at = epoch(day, 8 * 60) + (14LL * 3600 * invoiceOfDay++) / perDay;

            // 1..5 lines, three on average.
            static const int kLineCounts[] = {1, 2, 2, 3, 3, 3, 4, 4, 5, 3};
            const int count = pick(rng, kLineCounts);
            lines.clear();
            std::int64_t subtotal = 0;
            for (int l = 0; l < count; ++l) {
                // Any product can be drawn, offers included; a product with variants always gets
                // one of its own variant ids.
                const std::size_t p = rng() % products.size();
                std::optional<std::int64_t> variant;
                if (!products[p].variantIds.empty())
                    variant = products[p].variantIds[rng() % products[p].variantIds.size()];
                const std::int64_t qty = 1 + static_cast<std::int64_t>(rng() % 3);
                lines.push_back({p, variant, qty});
                subtotal += products[p].price * qty;
            }
            // One invoice in ten gets a 5 % discount rounded down, e.g. a subtotal of 4,010 gives
            // 200.
            const std::int64_t discount = rng() % 10 == 0 ? subtotal / 20 : 0;
            const std::int64_t total = subtotal - discount;

            // Shares: 86 % paid, 7 % credit, 3 % held, 3 % refunded, 1 % cancelled.
            const int roll = static_cast<int>(rng() % 100);
            const char* method = "cash";
            const char* status = "paid";
            std::int64_t paid = total, change = 0;
            std::optional<std::int64_t> customer;
            std::size_t customerIndex = 0;
            if (roll < 7) {
                method = "credit";
                status = "credit";
                customerIndex = rng() % customerIds.size();
                customer = customerIds[customerIndex];
                // A credit sale is paid nothing or half, rounded down, and the rest is added to
                // that customer's debt.
                paid = rng() % 2 == 0 ? 0 : total / 2;
                owed[customerIndex] += total - paid;
            } else if (roll < 10) {
                method = "pending";
                status = "pending";
                paid = 0;
            } else {
                static const char* const kMethods[] = {"cash", "cash", "cash", "cash", "cash", "cash", "cash",
                                                       "card", "card", "card", "wallet", "split"};
                method = pick(rng, kMethods);
                if (roll < 13) status = "refunded";
                else if (roll < 14) status = "cancelled";
                if (std::string_view(method) == "cash") {
                    // Cash is paid up to the next multiple of 5000, so a total of 12,300 is paid
                    // 15,000 with 2,700 change. Other methods pay the exact total.
                    paid = (total + 4999) / 5000 * 5000;
                    change = paid - total;
                }
                // One in five of these sales names a random customer.
                if (rng() % 5 == 0) customer = customerIds[rng() % customerIds.size()];
            }
            const std::int64_t user = userIds[rng() % userIds.size()];
            // Numbers follow n + 1 in time order.
            const QByteArray number = PosSaleService::formatInvoiceNumber(prefix, n + 1).toUtf8();
            Binder{invoice}
                .t(number)
                .optI(customer)
                .i(user)
                .i(subtotal)
                .i(discount)
                .i(total)
                .i(paid)
                .i(change)
                .t(method)
                .t(status)
                .i(at);
            raw.run(invoice);
            const std::int64_t invoiceId = raw.lastId();
            for (const auto& line : lines) {
                const auto& p = products[line.product];
                // Each line snapshots the product's name and base price, with a total of price
                // times qty.
                Binder{item}
                    .i(invoiceId)
                    .i(productIds[line.product])
                    .optI(line.variant)
                    .t(p.name)
                    .i(p.price)
                    .i(line.qty)
                    .i(p.price * line.qty);
                raw.run(item);
            }
            // Every invoice except a held one gets a sale_completed audit row, whose details text
            // is the invoice number.
            if (std::string_view(status) != "pending") {
                Binder{audit}.i(user).i(invoiceId).t(number).i(at);
                raw.run(audit);
            }
            if (std::string_view(status) == "refunded") {
                // A refund of the whole total is dated 1,800 seconds after the sale.
                Binder{refund}.i(invoiceId).i(user).i(total).i(at + 1800);
                raw.run(refund);
            }
        }
    }
    {
        auto* st = raw.prepare("UPDATE customers SET balance = ? WHERE id = ?");
        for (std::size_t c = 0; c < customerIds.size(); ++c)
            if (owed[c] > 0) Binder{st}.i(owed[c]).i(customerIds[c]), raw.run(st);
        auto* setting = raw.prepare(
            "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        // Set to the count of invoices written, which equals the highest number formatted above.
        Binder{setting}.t(keys::lastInvoiceNumber.toUtf8()).t(QByteArray::number(shape.invoices));
        raw.run(setting);
        Binder{setting}.t("bench_generator").t(QByteArray::number(kGeneratorVersion));
        raw.run(setting);
    }
    raw.exec("COMMIT");
    // Switched to WAL only after COMMIT, because SQLite cannot change into WAL mode inside a
    // transaction.
    raw.exec("PRAGMA journal_mode = WAL");
    qInfo("large shop rows written in %.1f s", static_cast<double>(timer.elapsed()) / 1000.0);
}

// The file name holds the generator version, product count and invoice count. A new version or
// divisor therefore gives a new file, while user, category, customer and day counts do not appear
// in the name.
QString ensureLargeShop(const QString& folder, const LargeShopShape& shape) {
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("large-shop-v%1-%2p-%3i.db")
                                                   .arg(kGeneratorVersion)
                                                   .arg(shape.products)
                                                   .arg(shape.invoices));
    if (QFileInfo::exists(path)) {
        // The normal open adds what a newer schema path creates (indexes, search).
        AppDatabase app(path);
        // TRUNCATE copies the WAL into the main file and empties it, so copying the main file
        // alone carries all the data.
        app.connection().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return path;
    }
    // The shop is generated under a .partial name and renamed only once complete, so path exists
    // only for a finished shop.
    const QString partial = path + QStringLiteral(".partial");
    generateLargeShop(partial, shape);
    QElapsedTimer timer;
    timer.start();
    {
        // The normal open builds the indexes, as it would for a shop's file.
        AppDatabase app(partial);
        app.connection().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    qInfo("indexes built in %.1f s", static_cast<double>(timer.elapsed()) / 1000.0);
    // The connection is closed and checkpointed by now, so its leftover journal files are removed
    // before the rename.
    QFile::remove(partial + QStringLiteral("-wal"));
    QFile::remove(partial + QStringLiteral("-shm"));
    // QFile::rename does not overwrite, so this throws if path appeared in the meantime.
    if (!QFile::rename(partial, path)) throw std::runtime_error("cannot move the generated shop into place");
    return path;
}

LargeShopShape benchShopShape() {
    LargeShopShape s;
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only
    // values above 1 shrink the shape. A divisor of 4 quarters products, customers and invoices,
    // rounding down; users, categories and days stay unchanged.
    const int divisor = qEnvironmentVariableIntValue("TALLYRA_BENCH_SHOP_DIVISOR");
    if (divisor > 1) {
        s.products /= divisor;
        s.customers /= divisor;
        s.invoices /= divisor;
    }
    return s;
}

QString benchDataFolder() {
    const QString configured = qEnvironmentVariable("TALLYRA_BENCH_DATA");
    if (!configured.isEmpty()) return configured;
    // Otherwise the data sits in a bench-data folder next to the directory that holds the
    // executable.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-data"));
}

QString largeShopWorkingCopy(const QString& fileName) {
    // The cached shop is checked first and generated if it is absent.
    const QString cached = ensureLargeShop(benchDataFolder(), benchShopShape());
    const QString path = QDir(benchDataFolder()).filePath(fileName);
    // QFile::copy does not overwrite, so the earlier copy and its journal files are removed first;
    // a leftover -wal would otherwise be applied to the fresh copy.
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    if (!QFile::copy(cached, path)) throw std::runtime_error("cannot copy the large shop");
    return path;
}

// "#4217" matches the name suffix of product index 4216 and of any product whose number starts
// with 4217, such as #42170, when the shop has that many products.
const QStringList& largeShopSearchTexts() {
    static const QStringList texts{QStringLiteral("شاي ممتاز"), QStringLiteral("Orion مفك"), QStringLiteral("#4217"),
                                   QStringLiteral("كريم")};
    return texts;
}

}  // namespace ledgra::bench
