/*
 * Tests the point-of-sale cart and its pricing. It covers how CartNotifier merges lines, freezes
 * and caps discounts and checks notes, and the totals from PosSaleService::calculateTotals over a
 * table of carts. It also covers reading tax settings, names built from offers and variants and
 * their shortening to the stored column, and the customer, table and held-invoice state. Prices
 * and totals are integer cents, so 1000 is ten units, while fixed discounts are passed in whole
 * units. Each test builds its own CartNotifier, so no state carries between them.
 */
#include "core/errors/app_error.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/pos_sale_service.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ledgra;

namespace {

// A plain cart line; qty is left at CartItem's default.
CartItem line(std::int64_t productId, std::int64_t price, std::optional<std::int64_t> variant = std::nullopt,
              const QString& name = "صنف") {
    CartItem i;
    i.productId = productId;
    i.variantId = variant;
    i.name = name;
    i.unitPrice = price;
    return i;
}

// Discounts in these tests are a manager's: the limit of cashiers is tested apart.
const DiscountActor kManager{UserRole::manager, std::nullopt};

// Tax is switched on only for a positive rate.
PosSaleSettings taxed(double rate, bool included) {
    PosSaleSettings s;
    s.taxEnabled = rate > 0;
    s.taxRate = rate;
    s.taxIncludedInPrice = included;
    return s;
}

}  // namespace

TEST(Cart, MergesEqualLinesAndKeepsOthersApart) {
    CartNotifier cart;
    cart.addItem(line(1, 1000));
    cart.addItem(line(1, 1000));
    // Same product, same variant, same name and no notes: the second add merges into the first
    // line.
    ASSERT_EQ(cart.state().items.size(), 1u);
    EXPECT_EQ(cart.state().items[0].qty, 2);
    // Notes are stored trimmed.
    cart.setItemNotes(0, "  بدون سكر ");
    EXPECT_EQ(cart.state().items[0].notes, std::optional<QString>("بدون سكر"));
    // A line with notes no longer equals a plain add, so a third line is not merged into it.
    cart.addItem(line(1, 1000));  // the first line now has notes: a new line
    EXPECT_EQ(cart.state().items.size(), 2u);
    cart.addItem(line(2, 500, 7));
    cart.addItem(line(2, 500, 8));
    cart.addItem(line(2, 500, 7));
    ASSERT_EQ(cart.state().items.size(), 4u);
    EXPECT_EQ(cart.state().items[2].qty, 2);
    EXPECT_EQ(cart.state().totalItems(), 2 + 1 + 2 + 1);
    CartItem bigger = line(1, 1000);
    bigger.qty = 5;  // merging always adds exactly one
    cart.addItem(bigger);
    EXPECT_EQ(cart.state().items[1].qty, 2);
    // A quantity of zero removes the line.
    cart.updateQty(1, 0);
    EXPECT_EQ(cart.state().items.size(), 3u);
    cart.removeItem(99);  // out of range: nothing happens
    EXPECT_EQ(cart.state().items.size(), 3u);

    // Weighed lines of one product carry their own price and weight: only the
    // very same label joins.
    CartNotifier scale;
    // Prices and names differ by weight, so only the repeat of the 0.750 label merges.
    scale.addItem(line(9, 9750, std::nullopt, "جبنة (0.750 كجم)"));
    scale.addItem(line(9, 12350, std::nullopt, "جبنة (0.950 كجم)"));
    scale.addItem(line(9, 9750, std::nullopt, "جبنة (0.750 كجم)"));
    ASSERT_EQ(scale.state().items.size(), 2u);
    EXPECT_EQ(scale.state().items[0].qty, 2);
    EXPECT_EQ(scale.lastChangedLine(), 0) << "the line the label joined";
}

TEST(Cart, LineAndCartDiscountsAreFrozenAndCapped) {
    CartNotifier cart;
    cart.addItem(line(1, 1000));
    cart.updateQty(0, 3);
    // 10% of 3 × 1000 = 3000 is frozen as the amount 300. Later quantity changes do not recompute
    // it.
    cart.setItemDiscount(0, true, 10, kManager, {});
    EXPECT_EQ(cart.state().items[0].discount, 300);
    cart.updateQty(0, 4);  // the amount stays
    EXPECT_EQ(cart.state().items[0].discount, 300);
    EXPECT_EQ(cart.state().items[0].lineTotal(), 3700);
    // The gross is now 1000, which is still above 300, so the discount is unchanged.
    cart.updateQty(0, 1);  // a lower quantity caps it at the new gross
    EXPECT_EQ(cart.state().items[0].discount, 300);
    // A fixed 50 units is 5000 cents, capped at the 1000 gross of one item.
    cart.setItemDiscount(0, false, 50, kManager, {});
    EXPECT_EQ(cart.state().items[0].discount, 1000);
    cart.updateQty(0, 3);
    // 25 units is 2500 cents. At qty 2 the gross of 2000 caps it, and at qty 1 the gross of 1000
    // caps it, leaving a line total of 0.
    cart.setItemDiscount(0, false, 25, kManager, {});
    cart.updateQty(0, 2);
    EXPECT_EQ(cart.state().items[0].discount, 2000);
    cart.updateQty(0, 1);
    EXPECT_EQ(cart.state().items[0].discount, 1000);
    EXPECT_EQ(cart.state().items[0].lineTotal(), 0);
    // Negative and NaN values give no discount.
    cart.setItemDiscount(0, false, -5, kManager, {});
    EXPECT_EQ(cart.state().items[0].discount, 0);
    cart.setItemDiscount(0, true, std::numeric_limits<double>::quiet_NaN(), kManager, {});
    EXPECT_EQ(cart.state().items[0].discount, 0);

    // A percent above 100 is stored as 100.
    cart.setCartDiscount(true, 150, kManager, {});
    EXPECT_EQ(cart.state().cartDiscountValue, 100.0);
    cart.setCartDiscount(false, -3, kManager, {});
    EXPECT_EQ(cart.state().cartDiscountCents, 0);
    // A huge amount counts as unreadable and gives 0, rather than being capped.
    cart.setCartDiscount(false, 1e300, kManager, {});  // unreadable amount
    EXPECT_EQ(cart.state().cartDiscountCents, 0);
    // 999 units is 99900 cents, capped at the 1000 that the single undiscounted line leaves.
    cart.setCartDiscount(false, 999, kManager, {});
    EXPECT_EQ(cart.state().cartDiscountCents, 1000);  // capped at what is left
    EXPECT_EQ(clampCents(5, 10, 3), 0);               // upper bound below lower bound
}

// Pricing as one table: cart shape, settings, expected totals.
TEST(Pricing, TotalsTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, std::int64_t>> lines;  // price, qty
        std::vector<std::pair<bool, double>> lineDiscounts;        // per line: percent?, value
        std::optional<std::pair<bool, double>> cartDiscount;
        PosSaleSettings settings;
        PosSaleTotals expected;
    };
    // Expected totals are in the order: subtotal, discount, tax, total, rate.
    const std::vector<Case> cases{
        {"no tax", {{1000, 2}}, {}, {}, PosSaleSettings{}, {2000, 0, 0, 2000, 0.0}},
        {"tax added", {{10000, 1}}, {}, {}, taxed(14, false), {10000, 0, 1400, 11400, 14.0}},
        {"tax included", {{11400, 1}}, {}, {}, taxed(14, true), {11400, 0, 1400, 11400, 14.0}},
        {"tax after discounts",
         {{10000, 1}},
         {{false, 10}},
         std::pair{false, 10.0},
         taxed(14, false),
         {10000, 2000, 1120, 9120, 14.0}},
        {"percent cart discount rounds half up",
         {{9995, 1}},
         {},
         std::pair{true, 10.0},
         PosSaleSettings{},
         {9995, 1000, 0, 8995, 0.0}},
        {"discounts above subtotal",
         {{1000, 1}},
         {{false, 10}},
         std::pair{true, 100.0},
         taxed(14, false),
         {1000, 1000, 0, 0, 14.0}},
        {"tax on 5 cents", {{5, 1}}, {}, {}, taxed(14, false), {5, 0, 1, 6, 14.0}},
    };
    for (const auto& c : cases) {
        CartNotifier cart;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // Distinct product ids keep the lines from merging, so line i is at index i.
            cart.addItem(line(static_cast<std::int64_t>(i + 1), c.lines[i].first));
            cart.updateQty(static_cast<int>(i), c.lines[i].second);
        }
        for (std::size_t i = 0; i < c.lineDiscounts.size(); ++i)
            cart.setItemDiscount(static_cast<int>(i), c.lineDiscounts[i].first, c.lineDiscounts[i].second, kManager,
                                 {});
        if (c.cartDiscount) cart.setCartDiscount(c.cartDiscount->first, c.cartDiscount->second, kManager, {});
        EXPECT_EQ(PosSaleService::calculateTotals(cart.state(), c.settings), c.expected) << c.name;
    }
}

// Every written form of "tax off", and rates that cannot be a tax.
TEST(Pricing, TaxSwitchReadFromSettings) {
    struct Case {
        SettingsMap stored;
        bool enabled;
        double rate;
    };
    const std::vector<Case> cases{
        {{{"tax_enabled", "true"}, {"tax_rate", "14"}}, true, 14.0},
        {{{"tax_rate", "14"}}, true, 14.0},  // absent flag counts as on
        {{{"tax_enabled", "0"}, {"tax_rate", "14"}}, false, 0.0},
        {{{"tax_enabled", " FaLsE "}, {"tax_rate", "14"}}, false, 0.0},
        {{{"tax_enabled", "true"}, {"tax_rate", "abc"}}, false, 0.0},
        {{{"tax_enabled", "true"}, {"tax_rate", "0"}}, false, 0.0},
        {{{"tax_enabled", "true"}, {"tax_rate", "-5"}}, false, 0.0},
        {{{"tax_enabled", "true"}, {"tax_rate", "150"}}, false, 0.0},
        {{{"tax_enabled", "true"}, {"tax_rate", "inf"}}, false, 0.0},
        {{{"tax_enabled", "true"}, {"tax_rate", "100"}}, true, 100.0},
    };
    for (const auto& c : cases) {
        const auto s = PosSaleSettings::fromReader(SettingsReader(c.stored));
        EXPECT_EQ(s.taxEnabled, c.enabled)
            << c.stored.value("tax_enabled").toStdString() << "/" << c.stored.value("tax_rate").toStdString();
        EXPECT_EQ(s.taxRate, c.rate);
    }
    // A stored empty prefix stays empty, and only a missing key falls back to "INV-".
    const auto defaults = PosSaleSettings::fromReader(SettingsReader({{"invoice_prefix", ""}}));
    EXPECT_EQ(defaults.invoicePrefix, "");  // an empty stored prefix stays empty
    EXPECT_EQ(PosSaleSettings::fromReader(SettingsReader()).invoicePrefix, "INV-");
}

TEST(Cart, NamesComponentsAndNotes) {
    Product offer;
    offer.id = 9;
    offer.nameAr = "عرض";
    offer.unitPrice = 10000;
    offer.isOffer = true;
    // Two components: the burger at qty 2 without a variant, and the cola at qty 1 with variant
    // 11.
    ProductBundleLine burger{ProductBundleItem{1, 9, 3, std::nullopt, 2, false, {}}, Product{}, std::nullopt};
    burger.product.id = 3;
    burger.product.nameAr = "برجر";
    ProductBundleLine cola{ProductBundleItem{2, 9, 4, 11, 1, false, {}}, Product{}, ProductVariant{}};
    cola.product.id = 4;
    cola.product.nameAr = "كولا";
    cola.variant->id = 11;
    cola.variant->size = "كبير";
    // A blank colour is left out of the built name.
    cola.variant->color = "  ";
    CartItem item = CartItem::fromOffer(offer, {burger, cola});
    EXPECT_EQ(item.unitPrice, 10000);
    EXPECT_TRUE(item.isOffer);
    item.notes = "حار";
    // The offer name comes first, then each component as "name - variant × qty" joined by " + ",
    // then the notes after " - ".
    EXPECT_EQ(item.nameWithNotes(), "عرض - برجر × 2 + كولا - كبير × 1 - حار");
    // Encoding the components to JSON and decoding them back must give the same list.
    const auto decoded = decodeCartBundleComponents(item.bundleComponentsJson());
    EXPECT_EQ(decoded, item.bundleComponents);

    ProductVariant v;
    v.id = 5;
    v.priceOverride = 2500;
    v.unitLabel = "كرتونة";
    v.sku = "SKU-9";
    Product p;
    p.id = 4;
    p.nameAr = "مياه";
    p.unitPrice = 500;
    // The name joins the product, unit label and SKU with " - ", and the override replaces the
    // product's price. Without them the name and price fall back to the product's.
    const CartItem vl = CartItem::fromVariant(p, v);
    EXPECT_EQ(vl.name, "مياه - كرتونة - SKU-9");
    EXPECT_EQ(vl.unitPrice, 2500);
    v.priceOverride.reset();
    v.unitLabel.reset();
    v.sku.reset();
    EXPECT_EQ(CartItem::fromVariant(p, v).name, "مياه");
    EXPECT_EQ(CartItem::fromVariant(p, v).unitPrice, 500);

    // Blank text, non-arrays, bad JSON, a fractional productId and a qty of 0 all give an empty
    // list.
    for (const char* bad :
         {"", "  ", "{}", "not json", R"([{"productId": 1.5, "qty": 1}])", R"([{"productId": 1, "qty": 0}])"})
        EXPECT_TRUE(decodeCartBundleComponents(QString(bad)).empty()) << bad;
    // A bad variantId is dropped but its element kept, a non-object element is skipped, and a
    // missing name becomes empty.
    const auto mixed = decodeCartBundleComponents(QString(
        R"([{"productId": 3, "qty": 2, "variantId": "x"}, 5, {"productId": 4, "qty": 1, "variantId": 8, "name": "ب"}])"));
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_FALSE(mixed[0].variantId.has_value());
    EXPECT_EQ(mixed[0].name, "");
    EXPECT_EQ(mixed[1].variantId, std::optional<std::int64_t>(8));
}

namespace {
// An offer line of `count` components, each named `componentName`.
CartItem offerLine(const QString& name, int count, const QString& componentName) {
    CartItem item = line(9, 10000, std::nullopt, name);
    item.isOffer = true;
    // Component ids start at 10, so a line has no two components with the same id.
    for (int i = 0; i < count; ++i) item.bundleComponents.push_back({10 + i, std::nullopt, componentName, 1});
    return item;
}
const QString kAstral = QString::fromUtf8("\xF0\x9D\x92\x9C");  // one character, two UTF-16 units
}  // namespace

TEST(Cart, SystemBuiltNamesAreShortenedToTheStoredColumn) {
    // Lengths are counted in characters (code points) by db::characterCount, not in UTF-16 units.
    ASSERT_EQ(maxLineNameLength(), 200);  // the invoice item column's own limit
    struct Case {
        const char* name;
        CartItem item;
        qsizetype characters;  // of the stored name
        bool shortened;
        QString startsWith, endsWith;
    };
    CartItem withNotes = offerLine("عرض", 5, QString(50, u'ك'));
    withNotes.notes = QStringLiteral("بدون بصل");
    CartItem astral = line(1, 100, std::nullopt, QString(150, u'ع') + kAstral.repeated(60));
    const std::vector<Case> cases{
        {"short line kept as it is", line(1, 100, std::nullopt, "شاي"), 3, false, "شاي", "شاي"},
        {"five components of 50 characters", offerLine("عرض العائلة", 5, QString(50, u'ب')), 200, true,
         "عرض العائلة - " + QString(50, u'ب') + " × 1 + ", "…"},
        {"long variant details", line(1, 100, 3, "قميص - " + QString(300, u'ل')), 200, true, "قميص - ", "…"},
        {"notes stay whole after shortened components", withNotes, 200, true, "عرض - ", "… - بدون بصل"},
        {"characters outside the BMP count once", astral, 200, true, QString(150, u'ع'), kAstral + "…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString stored = c.item.nameWithNotes();
        EXPECT_EQ(db::characterCount(stored), c.characters);
        EXPECT_EQ(stored.endsWith(QStringLiteral("…")) || stored.contains(QStringLiteral("… - ")), c.shortened);
        EXPECT_TRUE(stored.startsWith(c.startsWith)) << stored.toStdString();
        EXPECT_TRUE(stored.endsWith(c.endsWith)) << stored.toStdString();
        // A cut must never end on a lone high surrogate.
        EXPECT_FALSE(stored.back().isHighSurrogate());  // never half a character
    }
}

TEST(Cart, OnlyNotesThatLeaveTheNameNoRoomAreRefused) {
    struct Case {
        const char* name;
        QString lineName;
        QString notes;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"short name, notes up to the column", "شاي", QString(194, u'م'), true},          // 3 + 3 + 194 = 200
        {"short name, one character more", "شاي", QString(195, u'م'), false},
        {"long name keeps 50 characters", QString(190, u'ص'), QString(147, u'م'), true},  // 50 + 3 + 147
        {"long name, one character more", QString(190, u'ص'), QString(148, u'م'), false},
        {"characters outside the BMP count once", "شاي", kAstral.repeated(194), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CartNotifier cart;
        cart.addItem(line(1, 100, std::nullopt, c.lineName));
        if (c.accepted) {
            // The padding checks that the stored notes are trimmed.
            ASSERT_NO_THROW(cart.setItemNotes(0, "  " + c.notes + " "));
            EXPECT_EQ(cart.state().items[0].notes, std::optional<QString>(c.notes));
            const QString stored = cart.state().items[0].nameWithNotes();
            // The stored name is capped at 200. With the long name, 190 + 3 + 147 = 340 becomes
            // 200.
            EXPECT_EQ(db::characterCount(stored), std::min<qsizetype>(200, c.lineName.size() + 3 + db::characterCount(c.notes)));
            EXPECT_TRUE(stored.endsWith(" - " + c.notes));
        } else {
            // A refusal throws AppError and leaves the line's notes as they were.
            EXPECT_THROW(cart.setItemNotes(0, c.notes), AppError);
            EXPECT_FALSE(cart.state().items[0].notes.has_value());  // nothing changed
        }
    }
}

TEST(Cart, CustomerTableAndHeldInvoice) {
    CartNotifier cart;
    cart.setCustomer(5, QString("أحمد"), QString("0100"), QString("شارع 9"));
    // A later setCustomer without phone and address clears both rather than keeping the old ones.
    cart.setCustomer(6, QString("سارة"));
    EXPECT_EQ(cart.state().customerId, std::optional<std::int64_t>(6));
    EXPECT_FALSE(cart.state().customerPhone.has_value());
    EXPECT_FALSE(cart.state().deliveryAddress.has_value());
    // Without a customer id, the given name is not kept either.
    cart.setCustomer(std::nullopt, QString("x"));
    EXPECT_FALSE(cart.state().customerName.has_value());
    cart.setTable(3, QString("طاولة 3"));
    cart.setCartDiscount(true, 10, kManager, {});
    CartItem held = line(1, 1000);
    held.discount = 100;
    // Loading a held invoice replaces the cart. It keeps each line's own discount but drops the
    // cart discount set just before.
    cart.loadPendingInvoice(5, QString("أحمد"), {}, {}, 77, "RST-000010", {held}, 3, QString("طاولة 3"));
    EXPECT_EQ(cart.state().pendingInvoiceId, std::optional<std::int64_t>(77));
    EXPECT_FALSE(cart.state().cartDiscountIsPercent);  // a resumed order drops the cart discount
    EXPECT_EQ(cart.state().cartDiscount(), 0);
    EXPECT_EQ(cart.state().items[0].discount, 100);
    cart.clearCart();
    // clearCart must bring every field back to a default CartState.
    EXPECT_EQ(cart.state(), CartState{});
}

