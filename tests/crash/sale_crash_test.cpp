// Sales posted by a child process that is killed (SIGKILL) at random moments:
// whatever was committed must be whole, and nothing else may be there.
//
// The cart of every sale is a function of its invoice sequence number, so the
// checker knows what each stored invoice must contain and what it moved.
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/database/app_database.h"
#include "core/database/table_ops.h"
#include "core/pos/pos_sale_service.h"
#include "core/pos/sale_posting.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <map>
#include <random>

using namespace ledgra;

namespace {

// Every stock-tracked row starts here, so the checker expects kStartStock minus the units it adds
// up from the invoices.
constexpr std::int64_t kStartStock = 1'000'000;
// Child processes started and killed, one per round.
constexpr int kKills = 200;

// The fixture's rows, found by barcode in the child and the checker alike.
struct Catalog {
    std::vector<Product> plain;  // three plain products
    Product sized;               // with variants
    ProductVariant ownStock;     // keeps its own stock
    ProductVariant pack;         // takes 3 of the product's stock per unit
    Product offer;               // 1 plain[0] + 2 ownStock per unit
    // Loaded with the offer so CartItem::fromOffer builds the same cart in the child and in the
    // checker.
    std::vector<ProductBundleLine> offerLines;
    // Ordered by id, because saleFor picks a customer by index.
    std::vector<std::int64_t> customers;
    std::int64_t userId = 0;

    // Every row is found by barcode or SKU, so two processes opening the same file get the same
    // rows. The dereferences rely on createShop having run.
    static Catalog load(AppDatabase& db) {
        Catalog c;
        auto& products = db.productsDao();
        for (const char* code : {"P1", "P2", "P3"}) c.plain.push_back(*products.getByBarcode(code));
        c.sized = *products.getByBarcode("SIZED");
        c.ownStock = *products.getVariantBySku("OWN");
        c.pack = *products.getVariantBySku("PACK");
        c.offer = *products.getByBarcode("OFFER");
        c.offerLines = products.getBundleLines(c.offer.id);
        auto& st = db.connection().prepare(QStringLiteral("SELECT id FROM customers ORDER BY id"));
        st.bindAll({});
        while (st.step()) c.customers.push_back(st.intValue(0));
        st.reset();
        // Dereferences the open session that ensureReady created.
        c.userId = db.cashSessionsDao().getOpenSession()->userId;
        return c;
    }
};

// The whole catalog is written in one transaction.
void createShop(AppDatabase& db) {
    StarterDataService(db).ensureReady();  // settings, administrator, an open session
    auto& products = db.productsDao();
    db.transaction([&] {
        // Prices are 250*i+99: 349, 599 and 849.
        for (int i = 1; i <= 3; ++i)
            products.insertProduct(ProductsCompanion()
                                       .set(&Product::nameAr, QStringLiteral("صنف %1").arg(i))
                                       .set(&Product::barcode, QStringLiteral("P%1").arg(i))
                                       .set(&Product::unitPrice, std::int64_t{250 * i + 99})
                                       .set(&Product::stockQty, kStartStock));
        const auto sized = products.insertProduct(ProductsCompanion()
                                                      .set(&Product::nameAr, QStringLiteral("قميص"))
                                                      .set(&Product::barcode, QStringLiteral("SIZED"))
                                                      .set(&Product::unitPrice, std::int64_t{1500})
                                                      .set(&Product::stockQty, kStartStock)
                                                      .set(&Product::hasVariants, true));
        products.insertVariant(ProductVariantsCompanion()
                                   .set(&ProductVariant::productId, sized)
                                   .set(&ProductVariant::size, QStringLiteral("L"))
                                   .set(&ProductVariant::sku, QStringLiteral("OWN"))
                                   .set(&ProductVariant::stockQty, kStartStock));
        // PACK has no stock of its own; each unit sold takes 3 from the shirt product's stock, at
        // an overridden price of 4000.
        products.insertVariant(ProductVariantsCompanion()
                                   .set(&ProductVariant::productId, sized)
                                   .set(&ProductVariant::unitLabel, QStringLiteral("علبة 3"))
                                   .set(&ProductVariant::sku, QStringLiteral("PACK"))
                                   .set(&ProductVariant::priceOverride, std::int64_t{4000})
                                   .set(&ProductVariant::stockMultiplier, std::int64_t{3})
                                   .set(&ProductVariant::deductFromProductStock, true));
        // trackStock is false, so selling the offer moves only its bundled items.
        const auto offer = products.insertProduct(ProductsCompanion()
                                                      .set(&Product::nameAr, QStringLiteral("عرض"))
                                                      .set(&Product::barcode, QStringLiteral("OFFER"))
                                                      .set(&Product::unitPrice, std::int64_t{2000})
                                                      .set(&Product::trackStock, false)
                                                      .set(&Product::isOffer, true));
        // Each offer unit is 1 of P1 plus 2 of the OWN variant, matching addMoves.
        products.replaceBundleItems(
            offer, {ProductBundleItemsCompanion()
                        .set(&ProductBundleItem::productId, products.getByBarcode("P1")->id)
                        .set(&ProductBundleItem::qty, std::int64_t{1}),
                    ProductBundleItemsCompanion()
                        .set(&ProductBundleItem::productId, sized)
                        .set(&ProductBundleItem::variantId, products.getVariantBySku("OWN")->id)
                        .set(&ProductBundleItem::qty, std::int64_t{2})});
        for (int i = 1; i <= 3; ++i)
            db.customersDao().insertCustomer(CustomersCompanion()
                                                 .set(&Customer::name, QStringLiteral("عميل %1").arg(i))
                                                 .set(&Customer::phone, QStringLiteral("0100000000%1").arg(i)));
    });
}

struct Sale {
    CartState cart;
    PaymentInput payment;
};

// The sale posted as invoice number `sequence`.
Sale saleFor(const Catalog& c, std::int64_t sequence) {
    // Seeded from the sequence alone, so the child posting invoice n and the checker reading
    // invoice n build the same cart.
    std::mt19937_64 rng(static_cast<std::uint64_t>(sequence) * 2654435761u);
    Sale s;
    // One to four lines; each is a plain product, OWN, PACK or the offer, with a quantity of 1 to
    // 3.
    const int lines = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < lines; ++i) {
        CartItem line;
        switch (rng() % 4) {
            case 0: line = CartItem::fromProduct(c.plain[rng() % c.plain.size()]); break;
            case 1: line = CartItem::fromVariant(c.sized, c.ownStock); break;
            case 2: line = CartItem::fromVariant(c.sized, c.pack); break;
            default: line = CartItem::fromOffer(c.offer, c.offerLines); break;
        }
        line.qty = 1 + static_cast<std::int64_t>(rng() % 3);
        s.cart.items.push_back(line);
    }
    // Example: sequence 7 (7%3=1) is a card sale with reference REF7. Sequence 5 (5%3=2) is
    // credit, paying "0" now since 5 is odd, for customers[5%3] = the third customer.
    switch (sequence % 3) {
        case 0:
            s.payment.method = QStringLiteral("cash");
            s.payment.amountReceivedText = QStringLiteral("1000");
            break;
        case 1:
            s.payment.method = QStringLiteral("card");
            s.payment.referenceText = QStringLiteral("REF%1").arg(sequence);
            break;
        default:
            s.payment.method = QStringLiteral("credit");
            s.payment.amountPaidNowText = sequence % 2 ? QStringLiteral("0") : QStringLiteral("5");
            s.cart.customerId = c.customers[static_cast<std::size_t>(sequence) % c.customers.size()];
            break;
    }
    return s;
}

// Stock moved by one sale: product id or variant id (negative) -> units.
using StockMoves = std::map<std::int64_t, std::int64_t>;
// Product ids are stored as positive keys and variant ids as negative ones, so both fit in one map
// without clashing. Example: an offer line of qty 2 adds 2 to P1 and 4 to OWN. PACK qty 2 adds 6
// to the shirt product.
void addMoves(const Catalog& c, const CartState& cart, StockMoves& moves) {
    for (const auto& line : cart.items) {
        if (line.productId == c.offer.id) {
            moves[c.plain[0].id] += line.qty;
            moves[-c.ownStock.id] += 2 * line.qty;
        } else if (line.variantId == c.ownStock.id) {
            moves[-c.ownStock.id] += line.qty;
        } else if (line.variantId == c.pack.id) {
            moves[c.sized.id] += 3 * line.qty;
        } else {
            moves[line.productId] += line.qty;
        }
    }
}

// ------------------------------------------------------------------ child

[[noreturn]] void runPostingChild(const QString& path) {
    // Opens the same file the parent created and will later check.
    AppDatabase db(path);
    const Catalog catalog = Catalog::load(db);
    // "ready" goes out only after the catalog has loaded, and the parent times the kill from that
    // line.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    // Posts sales until it is killed; it never returns.
    for (;;) {
        const PosSaleSettings settings = PosSaleService::loadSettings(db);
        // The next sequence comes from the committed counter, so after a kill a new child
        // continues without a gap. Its sale matches what the checker regenerates for that number.
        const auto last = db.settingsDao().getValue(keys::lastInvoiceNumber).value_or(QStringLiteral("0")).toLongLong();
        const Sale sale = saleFor(catalog, last + 1);
        SaleContext context{catalog.userId, QStringLiteral("مدير"), BusinessType::retail, QDateTime::currentDateTime()};
        try {
            SalePostingService(db).completeSale(sale.cart, settings, sale.payment, context);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "sale %lld refused: %s\n", static_cast<long long>(last + 1), e.what());
            // A refused sale ends the child at once with code 3. The parent then finds it not
            // running and fails with its stderr.
            std::_Exit(3);
        }
    }
}

// ---------------------------------------------------------------- checker

std::string describe(const Invoice& inv) {
    // Used as the failure message of each per-invoice check.
    return QStringLiteral("invoice %1 (id %2, %3, %4): total %5, paid %6")
        .arg(inv.invoiceNumber)
        .arg(inv.id)
        .arg(inv.paymentMethod, inv.status)
        .arg(inv.total)
        .arg(inv.paidAmount)
        .toStdString();
}

TEST(SaleCrashSafety, KilledPostingLeavesOnlyWholeSales) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tallyra.db"));
    {
        AppDatabase db(path);
        createShop(db);
    }

    // Printed so that a failing run's kill timing can be reproduced.
    const auto seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    std::printf("kill timing seed %llu\n", static_cast<unsigned long long>(seed));
    std::mt19937_64 rng(seed);
    QElapsedTimer clock;
    clock.start();
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess child;
        // Runs this same test binary in child mode; main routes the flag to runPostingChild.
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--post-sales-child"), path});
        child.start();
        ASSERT_TRUE(child.waitForStarted(10'000));
        // Wait for the child to be posting, then kill it somewhere in a sale.
        while (!child.canReadLine()) {
            ASSERT_TRUE(child.waitForReadyRead(20'000)) << "child never got ready: "
                                                        << child.readAllStandardError().toStdString();
        }
        // 0 to 59,999 microseconds into posting.
        const int delayUs = static_cast<int>(rng() % 60'000);
        QThread::usleep(static_cast<unsigned long>(delayUs));
        // Still running means no sale was refused before the kill.
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        child.kill();  // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10'000));
    }
    std::printf("%d kills in %.1f s\n", kKills, static_cast<double>(clock.elapsed()) / 1000.0);

    // Reopened once all the kills are done, for checking.
    AppDatabase db(path);
    auto& conn = db.connection();
    {
        // SQLite answers the single row "ok" when the file is sound.
        auto& st = conn.prepare(QStringLiteral("PRAGMA integrity_check"));
        st.bindAll({});
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.textValue(0), "ok");
        st.reset();
    }
    const Catalog catalog = Catalog::load(db);
    const PosSaleSettings settings = PosSaleService::loadSettings(db);
    const auto invoices = db::selectRows<Invoice>(conn, {}, {}, QStringLiteral("id ASC"));
    std::printf("%zu sales survived the kills\n", invoices.size());
    // With fewer than 50 survivors, too few kills landed mid-posting to prove anything.
    ASSERT_GE(invoices.size(), 50u) << "too few sales were posted to say anything";

    StockMoves moved;
    std::map<std::int64_t, std::int64_t> owedByCustomer;
    for (std::size_t n = 0; n < invoices.size(); ++n) {
        const Invoice& inv = invoices[n];
        // The n-th row (zero-based) should be sale number n+1.
        const std::int64_t sequence = static_cast<std::int64_t>(n) + 1;
        // Numbers are unique and without a gap: the n-th invoice carries number n.
        ASSERT_EQ(inv.invoiceNumber, PosSaleService::formatInvoiceNumber(settings.invoicePrefix, sequence))
            << describe(inv);
        // Rebuilds the sale posted under this number and derives its totals and payment amounts
        // from it.
        const Sale sale = saleFor(catalog, sequence);
        const PosSaleTotals totals = PosSaleService::calculateTotals(sale.cart, settings);
        const PaymentAmounts amounts = SalePostingService::computeAmounts(sale.payment.method, totals.total, sale.payment);

        const auto items = db.invoicesDao().getItems(inv.id);
        std::int64_t itemsTotal = 0;
        for (const auto& item : items) itemsTotal += item.total;
        EXPECT_EQ(items.size(), sale.cart.items.size()) << describe(inv);
        EXPECT_EQ(inv.total, totals.total) << describe(inv) << ", expected total " << totals.total;
        // The lines add up to the cart after item discounts; the invoice total was checked above.
        EXPECT_EQ(itemsTotal, sale.cart.afterItemsDiscount())
            << describe(inv) << ", items add up to " << itemsTotal;
        EXPECT_EQ(inv.paymentMethod, sale.payment.method) << describe(inv);
        EXPECT_EQ(inv.paidAmount, amounts.paid) << describe(inv);
        EXPECT_EQ(inv.customerId, sale.cart.customerId) << describe(inv);
        // Exactly one completion audit per surviving invoice.
        const std::int64_t audits = conn.queryInt(
            QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE action = 'sale_completed' AND entity_type = 'invoice' "
                           "AND entity_id = ?"),
            {inv.id});
        EXPECT_EQ(audits, 1) << describe(inv);
        addMoves(catalog, sale.cart, moved);
        // Only credit sales set a customer; what they leave owing accumulates per customer.
        if (sale.cart.customerId) owedByCustomer[*sale.cart.customerId] += amounts.owed;
    }
    // Together with the per-invoice check, this rules out an audit row from a sale that was rolled
    // back.
    EXPECT_EQ(conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE action = 'sale_completed'")),
              static_cast<std::int64_t>(invoices.size()))
        << "an audit entry without its invoice";
    EXPECT_EQ(conn.queryInt(QStringLiteral("SELECT COUNT(*) FROM invoice_items WHERE invoice_id NOT IN (SELECT id FROM "
                                           "invoices)")),
              0)
        << "items without their invoice";
    // The counter is not ahead of the invoices: the next sale leaves no gap.
    EXPECT_EQ(db.settingsDao().getValue(keys::lastInvoiceNumber).value_or(QString()).toLongLong(),
              static_cast<std::int64_t>(invoices.size()));

    // The plain products and the shirt are checked here, the shirt including PACK deductions; the
    // untracked offer and the stockless PACK are not.
    auto& products = db.productsDao();
    for (const auto& p : std::vector<Product>{catalog.plain[0], catalog.plain[1], catalog.plain[2], catalog.sized}) {
        const std::int64_t expected = kStartStock - moved[p.id];
        EXPECT_EQ(products.getById(p.id)->stockQty, expected)
            << "product " << p.nameAr.toStdString() << ": sold " << moved[p.id];
    }
    EXPECT_EQ(products.getVariantById(catalog.ownStock.id)->stockQty, kStartStock - moved[-catalog.ownStock.id])
        << "variant OWN: sold " << moved[-catalog.ownStock.id];
    // Customers were inserted without a balance, so each should now owe exactly the sum of its
    // credit sales.
    for (auto id : catalog.customers) {
        const auto balance = conn.queryInt(QStringLiteral("SELECT balance FROM customers WHERE id = ?"), {id});
        EXPECT_EQ(balance, owedByCustomer[id]) << "customer " << id;
    }
}

}  // namespace

// The QCoreApplication is needed for QProcess and applicationFilePath in both modes.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Child mode runs before gtest starts, and runPostingChild never returns.
    if (argc == 3 && std::string_view(argv[1]) == "--post-sales-child") runPostingChild(QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
