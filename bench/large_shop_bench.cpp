// The sale road at shop scale, on a working copy of the generated large shop
// (large_shop.h): every figure goes through the project's own calls.
#include "bench_targets.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/database/app_database.h"
#include "core/pos/pos_sale_service.h"
#include "core/pos/sale_posting.h"
#include "core/printing/document_output.h"
#include "core/printing/receipt_document.h"
#include "core/sales/cash_session_service.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/settings/setting_keys.h"
#include "large_shop.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <sqlite3.h>

using namespace ledgra;

namespace {

// The user id every posted sale, every hand-written invoice and audit row carries, and whose open
// cash session BM_SessionFigures reads.
constexpr std::int64_t kCashierId = 3;

// Read afresh on each call so the product count used below matches the shop actually generated,
// including one shrunk by the divisor setting.
bench::LargeShopShape shape() {
    return bench::benchShopShape();
}

// The cached shop is copied once per run so the posting benchmarks never
// change the cached file.
struct Shop {
    QString path;
    std::unique_ptr<AppDatabase> db;
    std::vector<Product> plainProducts;  // no variants, not offers

    // Makes the working copy, opens it, then keeps at most the first 200 plain products by id. The
    // statement is reset after its last row before the products are read one by one; each id came
    // from the products table, so getById is dereferenced directly.
    Shop() {
        path = bench::largeShopWorkingCopy(QStringLiteral("large-shop-work.db"));
        db = std::make_unique<AppDatabase>(path);
        auto& st = db->connection().prepare(
            QStringLiteral("SELECT id FROM products WHERE has_variants = 0 AND is_offer = 0 ORDER BY id LIMIT 200"));
        st.bindAll({});
        std::vector<std::int64_t> ids;
        while (st.step()) ids.push_back(st.intValue(0));
        st.reset();
        for (auto id : ids) plainProducts.push_back(*db->productsDao().getById(id));
    }

    // Lines wrap round the kept products: with 200 kept, cart(50, 180) takes products 180 to 199
    // and then 0 to 29, one line each.
    CartState cart(int lines, int offset) const {
        CartState c;
        for (int i = 0; i < lines; ++i)
            c.items.push_back(CartItem::fromProduct(plainProducts[static_cast<std::size_t>(offset + i) % plainProducts.size()]));
        return c;
    }
};

// A function-local static, so the working copy is made once, on the first benchmark that asks, and
// shared by every benchmark in this file; rows posted by one benchmark are there for the reads
// that run after it.
Shop& shop() {
    static Shop s;
    return s;
}

// ------------------------------------------------------------------ posting

void BM_PostCashSale10Lines(benchmark::State& state) {
    // The same cart, payment and context are posted on every iteration, so each iteration adds one
    // invoice to the working copy; the context's time is taken once, before the loop.
    auto& s = shop();
    const CartState cart = s.cart(10, 0);
    PaymentInput payment;
    payment.method = QStringLiteral("cash");
    payment.amountReceivedText = QStringLiteral("100000000");
    SaleContext context{kCashierId, QStringLiteral("موظف"), BusinessType::retail, QDateTime::currentDateTime()};
    for (auto _ : state) {
        // As the pay button does: settings read afresh, then one posting.
        const PosSaleSettings settings = PosSaleService::loadSettings(*s.db);
        benchmark::DoNotOptimize(SalePostingService(*s.db).completeSale(cart, settings, payment, context));
    }
}

// The same rows as a posted 10-line cash sale, written by hand.
class FloorWriter {
public:
    // All five statements are prepared once on the raw SQLite handle and reused by every write; a
    // failed prepare throws with SQLite's message.
    explicit FloorWriter(AppDatabase& db) : m_db(db.connection().handle()) {
        // Increments the stored counter and hands back the new value as text; if it held
        // "1000001", the new invoice number becomes "RTL-1000002".
        m_counter = prepare("UPDATE settings SET value = CAST(CAST(value AS INTEGER) + 1 AS TEXT) "
                            "WHERE key = 'last_invoice_number' RETURNING value");
        // Six placeholders; everything else is fixed to a cash invoice, paid, with no discount,
        // tax, customer or table.
        m_invoice = prepare(
            "INSERT INTO invoices (invoice_number, customer_id, user_id, subtotal, discount_amount, discount_type, "
            "tax_amount, tax_rate, total, paid_amount, change_amount, payment_method, status, table_id, "
            "customer_phone, delivery_address, notes, is_deleted) VALUES (?, NULL, ?, ?, 0, 'fixed', 0, 0.0, ?, ?, "
            "?, 'cash', 'paid', NULL, NULL, NULL, NULL, 0)");
        // Quantity is fixed at 1 in the SQL, which the stock update below matches by subtracting
        // exactly one.
        m_item = prepare(
            "INSERT INTO invoice_items (invoice_id, product_id, variant_id, product_name_snapshot, unit_price, qty, "
            "discount, total, bundle_components_json, is_deleted) VALUES (?, ?, NULL, ?, ?, 1, 0, ?, NULL, 0)");
        m_stock = prepare("UPDATE products SET stock_qty = stock_qty - 1 WHERE id = ?");
        m_audit = prepare(
            "INSERT INTO audit_log (user_id, action, entity_type, entity_id, details) "
            "VALUES (?, 'sale_completed', 'invoice', ?, ?)");
    }
    // Finalizes the five statements prepared in the constructor.
    ~FloorWriter() {
        for (auto* st : {m_counter, m_invoice, m_item, m_stock, m_audit}) sqlite3_finalize(st);
    }

    // With oneTransaction the whole sale commits once; without it every statement commits on its
    // own, so a 10-line cart makes 1 + 1 + 10 × 2 + 1 = 23 commits.
    void write(const CartState& cart, bool oneTransaction) {
        // IMMEDIATE takes the write lock at the start rather than at the first write.
        if (oneTransaction) exec("BEGIN IMMEDIATE");
        // Expects a row and leaves the statement unreset so its column can still be read.
        step(m_counter, true);
        // The column text is copied here because the pointer SQLite returns stops being valid once
        // the statement is reset on the next line.
        const QByteArray number = "RTL-" + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(m_counter, 0)));
        sqlite3_reset(m_counter);
        std::int64_t total = 0;
        // Paid equals the total and change is zero, so the invoice balances exactly.
        for (const auto& line : cart.items) total += line.lineTotal();
        // SQLITE_TRANSIENT makes SQLite take its own copy, since the number and each line's name
        // are locals.
        sqlite3_bind_text(m_invoice, 1, number.constData(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(m_invoice, 2, kCashierId);
        sqlite3_bind_int64(m_invoice, 3, total);
        sqlite3_bind_int64(m_invoice, 4, total);
        sqlite3_bind_int64(m_invoice, 5, total);
        sqlite3_bind_int64(m_invoice, 6, 0);
        step(m_invoice, false);
        // Read right after the invoice insert, before the item inserts change the last rowid.
        const std::int64_t invoiceId = sqlite3_last_insert_rowid(m_db);
        for (const auto& line : cart.items) {
            const QByteArray name = line.name.toUtf8();
            sqlite3_bind_int64(m_item, 1, invoiceId);
            sqlite3_bind_int64(m_item, 2, line.productId);
            sqlite3_bind_text(m_item, 3, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(m_item, 4, line.unitPrice);
            sqlite3_bind_int64(m_item, 5, line.lineTotal());
            step(m_item, false);
            sqlite3_bind_int64(m_stock, 1, line.productId);
            step(m_stock, false);
        }
        sqlite3_bind_int64(m_audit, 1, kCashierId);
        sqlite3_bind_int64(m_audit, 2, invoiceId);
        sqlite3_bind_text(m_audit, 3, number.constData(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
        step(m_audit, false);
        if (oneTransaction) exec("COMMIT");
    }

private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(m_db));
        return st;
    }
    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // For statements without a result row, the reset happens here so they can be bound and stepped
    // again; a row-returning statement is reset by the caller after reading it.
    void step(sqlite3_stmt* st, bool row) {
        const int rc = sqlite3_step(st);
        if (rc != (row ? SQLITE_ROW : SQLITE_DONE)) throw std::runtime_error(sqlite3_errmsg(m_db));
        if (!row) sqlite3_reset(st);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_counter;
    sqlite3_stmt* m_invoice;
    sqlite3_stmt* m_item;
    sqlite3_stmt* m_stock;
    sqlite3_stmt* m_audit;
};

// Posting beside the same rows written by hand in one transaction (the floor)
// and auto-committed one statement at a time, interleaved sale by sale so the
// three meet the same disk and the same load. The time shown is the posting's.
void BM_PostingBesideHandWrittenWrites(benchmark::State& state) {
    auto& s = shop();
    const CartState cart = s.cart(10, 0);
    PaymentInput payment;
    payment.method = QStringLiteral("cash");
    payment.amountReceivedText = QStringLiteral("100000000");
    SaleContext context{kCashierId, QStringLiteral("موظف"), BusinessType::retail, QDateTime::currentDateTime()};
    FloorWriter writer(*s.db);
    std::vector<double> posting, floor, autocommit, postingCpu, floorCpu;
    // Wall time, and the thread's CPU time (user and system) beside it: on a
    // busy disk the wall times are mostly fsync waits.
    auto threadCpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    // Returns wall seconds; CPU time is recorded only when a vector is given, so it is kept for
    // posting and floor but not for auto-commit.
    auto timed = [&](auto&& work, std::vector<double>* cpu = nullptr) {
        const double cpuStart = threadCpu();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (cpu) cpu->push_back(threadCpu() - cpuStart);
        return wall;
    };
    for (auto _ : state) {
        const double post = timed(
            [&] {
                const PosSaleSettings settings = PosSaleService::loadSettings(*s.db);
                benchmark::DoNotOptimize(SalePostingService(*s.db).completeSale(cart, settings, payment, context));
            },
            &postingCpu);
        posting.push_back(post);
        floor.push_back(timed([&] { writer.write(cart, true); }, &floorCpu));
        autocommit.push_back(timed([&] { writer.write(cart, false); }));
        // With UseManualTime this is the only time the framework reports; the other two go only
        // into counters.
        state.SetIterationTime(post);
    }
    // Takes its vector by value and picks the middle element; with an even count it is the upper
    // one, so four values give the third smallest.
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    // Medians are converted from seconds to microseconds; the ratio targets below read these
    // counters by name.
    state.counters["posting_us"] = median(posting) * 1e6;
    state.counters["floor_us"] = median(floor) * 1e6;
    state.counters["autocommit_us"] = median(autocommit) * 1e6;
    state.counters["posting_cpu_us"] = median(postingCpu) * 1e6;
    state.counters["floor_cpu_us"] = median(floorCpu) * 1e6;
}

// ------------------------------------------------------------------ reads

void BM_BarcodeLookup(benchmark::State& state) {
    auto& s = shop();
    const int products = shape().products;
    int i = 0;
    for (auto _ : state) {
        // Steps by 7919; with 100,000 products, which share no factor with 7919, every index is
        // visited once before any repeats.
        i = (i + 7919) % products;
        auto found = s.db->productsDao().getByBarcode(bench::largeShopBarcode(i));
        if (!found) state.SkipWithError("barcode not found");
        benchmark::DoNotOptimize(found);
    }
}

void BM_VariantSkuLookup(benchmark::State& state) {
    auto& s = shop();
    // The count comes from the working copy, so i cycles through 0 to skus − 1 in steps of 101.
    const int skus = static_cast<int>(s.db->connection().queryInt(
        QStringLiteral("SELECT COUNT(*) FROM product_variants WHERE sku IS NOT NULL")));
    int i = 0;
    for (auto _ : state) {
        i = (i + 101) % skus;
        auto found = s.db->productsDao().getVariantBySku(bench::largeShopSku(i));
        if (!found) state.SkipWithError("sku not found");
        benchmark::DoNotOptimize(found);
    }
}

void BM_NameSearch(benchmark::State& state) {
    auto& s = shop();
    // The benchmark argument, 0 to 3 from DenseRange, picks one search text; rows reports the
    // count from the last iteration.
    const QString text = bench::largeShopSearchTexts().at(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        auto rows = s.db->productsDao().search(text);
        found = rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(found);
}

void BM_SessionFigures(benchmark::State& state) {
    auto& s = shop();
    // The generated history ends with sessions still open, so the cashier's session is expected
    // here; the totals run up to the end of the day it opened.
    const auto session = s.db->cashSessionsDao().getOpenSessionForUser(kCashierId);
    if (!session) {
        state.SkipWithError("no open session");
        return;
    }
    const QDateTime until = DateExtensions::endOfDay(session->openedAt);
    CashSessionService service(*s.db);
    for (auto _ : state) benchmark::DoNotOptimize(service.totals(*session, until));
}

void BM_CalculateTotals50Lines(benchmark::State& state) {
    auto& s = shop();
    CartState cart = s.cart(50, 3);
    for (std::size_t i = 0; i < cart.items.size(); i += 4) cart.items[i].discount = 100;
    cart.cartDiscountIsPercent = true;
    cart.cartDiscountValue = 5;
    PosSaleSettings settings = PosSaleService::loadSettings(*s.db);
    settings.taxEnabled = true;
    settings.taxRate = 14;
    for (auto _ : state) benchmark::DoNotOptimize(PosSaleService::calculateTotals(cart, settings));
}

void BM_ReadinessPass(benchmark::State& state) {
    auto& s = shop();
    // A fresh service each iteration, run against a shop that is already fully populated.
    for (auto _ : state) StarterDataService(*s.db).ensureReady();
}

void BM_Receipt30LinesPdf(benchmark::State& state) {
    auto& s = shop();
    const CartState cart = s.cart(30, 40);
    const PosSaleSettings settings = PosSaleService::loadSettings(*s.db);
    const PosSaleTotals totals = PosSaleService::calculateTotals(cart, settings);
    // The receipt data is built once outside the loop, so only building the 80mm document and
    // rendering it to PDF are timed.
    const ReceiptData receipt = SalePostingService::buildReceiptData(
        cart, QStringLiteral("موظف"), 0, QDateTime::currentDateTime(), QStringLiteral("RTL-1000001"), totals.total,
        QStringLiteral("cash"), settings, totals);
    for (auto _ : state) benchmark::DoNotOptimize(renderPdf(buildReceiptDocument(receipt, QStringLiteral("80mm"))));
}

// Five repetitions per benchmark, reporting only their aggregates, in microseconds.
void medians(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PostCashSale10Lines)->Apply(medians);
// MinTime gives each repetition at least two seconds of the posting's manual time.
BENCHMARK(BM_PostingBesideHandWrittenWrites)->Apply(medians)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_BarcodeLookup)->Apply(medians);
BENCHMARK(BM_VariantSkuLookup)->Apply(medians);
// Four runs, named with suffixes /0 to /3, which the targets below match.
BENCHMARK(BM_NameSearch)->Apply(medians)->DenseRange(0, 3);
BENCHMARK(BM_SessionFigures)->Apply(medians);
BENCHMARK(BM_CalculateTotals50Lines)->Apply(medians);
BENCHMARK(BM_ReadinessPass)->Apply(medians);
BENCHMARK(BM_Receipt30LinesPdf)->Apply(medians);

// Runs during static initialization, registering the targets before main. Limits are in
// nanoseconds: pos_screen_bench writes its 20 ms grid-search limit as 20e6.
const bool kTargets = [] {
    using bench::Target;
    bench::addTarget(Target::atMost("barcode lookup", "BM_BarcodeLookup", 50e3));
    bench::addTarget(Target::atMost("variant SKU lookup", "BM_VariantSkuLookup", 50e3));
    // Every matching product read whole: the sales screen reads ids and only the
    // cards it shows, and its search is held to 20 ms as "grid search" (pos_screen_bench).
    for (int i = 0; i < bench::largeShopSearchTexts().size(); ++i)
        bench::addTarget(Target::watch("name search, whole records \"" + bench::largeShopSearchTexts().at(i).toStdString() + "\"",
                                       "BM_NameSearch/" + std::to_string(i)));
    bench::addTarget(Target::atMost("one user's session figures", "BM_SessionFigures", 10e6));
    bench::addTarget(Target::atMost("readiness pass", "BM_ReadinessPass", 300e6));
    bench::addTarget(Target::atMost("30-line receipt PDF", "BM_Receipt30LinesPdf", 30e6));
    bench::addTarget(Target::watch("calculateTotals, 50 lines", "BM_CalculateTotals50Lines"));
    bench::addTarget(Target::watch("posting a 10-line cash sale", "BM_PostCashSale10Lines"));
    const std::string interleaved = "BM_PostingBesideHandWrittenWrites";
    // The posting's median may be at most 1.5 times the floor's: a 400 µs floor allows up to 600
    // µs.
    bench::addTarget(Target::ratioAtMost("posting / floor", interleaved + ":posting_us", interleaved + ":floor_us", 1.5));
    // Auto-commit must be at least five times slower than posting: a 600 µs posting needs
    // auto-commit of 3,000 µs or more.
    bench::addTarget(
        Target::ratioAtLeast("auto-commit / posting", interleaved + ":autocommit_us", interleaved + ":posting_us", 5.0));
    // The value itself is unused; it exists only so the lambda runs.
    return true;
}();

}  // namespace
