/*
 * Tests the editors behind the variant and category forms, along with the label, colour and icon
 * helpers they use. Each editor takes the database and user id 1, the administrator
 * StarterDataService creates, and works on drafts of typed text. check() reports a reason per
 * field, and save() throws ValidationError on a refusal; in the cases counted here, no row is
 * written. The variant fixture also sells through the cart and checkout, so the stock effect of
 * each variant mode can be read back from the product and variant rows.
 */
#include "core/business/starter_data_service.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/category_editing.h"
#include "core/catalog/products_dao.h"
#include "core/catalog/variant_editing.h"
#include "core/errors/app_error.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/sale_posting.h"
#include "support/catalog_rows.h"
#include "support/no_printer.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// Each test gets a starter database with tax turned off and one product, pipe, whose stock starts
// at 1000.
class VariantEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();  // administrator 1 with an open session
        t->settingsDao().setValues({{"tax_enabled", "false"}});
        pipe = test::addProduct(*t, "ماسورة", 500, 1000);  // stock counted in centimetres
    }
    // Starts from the blank draft that draftOf gives for a new variant, so every other field keeps
    // its default.
    VariantDraft draft(const QString& unit, const QString& sku = {}) {
        VariantDraft d = VariantEditor::draftOf(std::nullopt);
        d.unitLabel = unit;
        d.sku = sku;
        return d;
    }
    Product product(std::int64_t id) { return *t->productsDao().getById(id); }
    ProductVariant variant(std::int64_t id) { return *t->productsDao().getVariantById(id); }
    int variantRows() { return static_cast<int>(t->connection().queryInt("SELECT COUNT(*) FROM product_variants")); }
    // Adds the variant to the cart and sets the quantity on the line just added, at the last
    // index. It then checks out by card as user 1 in retail mode.
    CheckoutOutcome sell(std::int64_t productId, std::int64_t variantId, std::int64_t qty) {
        cart.addItem(CartItem::fromVariant(product(productId), variant(variantId)));
        cart.updateQty(static_cast<int>(cart.state().items.size()) - 1, qty);
        return checkout(*t, cart, PaymentInput{"card", {}, {}, {}, {}, {}},
                        SaleContext{1, QString("مدير النظام"), BusinessType::retail, QDateTime::currentDateTime()},
                        printer);
    }

    TempDatabase t;
    CartNotifier cart;
    test::NoPrinter printer;
    std::int64_t pipe = 0;
};

}  // namespace

// An own-stock variant keeps its typed quantity and sells from it. A deducting variant stores its
// typed quantity as 0, and each unit sold takes multiplier units from the product: 3 × 100 = 300,
// so 1000 falls to 700.
TEST_F(VariantEditingTest, BothStockModesMoveTheRightStockWhenSold) {
    VariantEditor editor(*t, 1);
    VariantDraft own = draft("لفة");
    own.quantity = "5";
    VariantDraft metre = draft("متر");
    metre.deductFromProductStock = true;
    metre.quantity = "7";  // typed, then the switch turned on: no stock of its own
    metre.multiplier = "100";
    // Variant id 0 asks for a new row.
    const auto roll = editor.save(pipe, 0, own);
    const auto perMetre = editor.save(pipe, 0, metre);
    EXPECT_EQ(variant(perMetre).stockQty, 0);
    EXPECT_TRUE(product(pipe).hasVariants) << "the first variant turns variants on";

    ASSERT_EQ(sell(pipe, roll, 2).kind, CheckoutOutcome::Kind::success);
    EXPECT_EQ(variant(roll).stockQty, 3);
    EXPECT_EQ(product(pipe).stockQty, 1000) << "an own-stock variant leaves the product alone";

    ASSERT_EQ(sell(pipe, perMetre, 3).kind, CheckoutOutcome::Kind::success);
    EXPECT_EQ(product(pipe).stockQty, 700) << "3 metres take 3 × 100 cm";
    EXPECT_EQ(variant(perMetre).stockQty, 0);
    EXPECT_EQ(variant(roll).stockQty, 3);
}

// Both fields are read as whole numbers after trimming, and Arabic-Indic digits count. A blank
// multiplier defaults to 1 and a blank quantity to 0. Zero, negative, fractional, non-numeric and
// over-limit texts are refused.
TEST_F(VariantEditingTest, MultiplierAndQuantityReadAsWholeNumbers) {
    // none: refused with the field's reason, nothing written; junk is never a number.
    const struct {
        const char* multiplier;
        std::optional<std::int64_t> stored;
    } multipliers[] = {{"400", 400},        {"1", 1},          {"0", std::nullopt}, {"-3", std::nullopt},
                       {"", 1},             {"abc", std::nullopt}, {" 6 ", 6},      {"٤٠٠", 400},
                       {"1000001", std::nullopt}};
    VariantEditor editor(*t, 1);
    for (const auto& c : multipliers) {
        VariantDraft d = draft("قطعة");
        // The multiplier applies only to deducting variants, so each case turns that mode on.
        d.deductFromProductStock = true;
        d.multiplier = c.multiplier;
        if (c.stored) {
            EXPECT_EQ(variant(editor.save(pipe, 0, d)).stockMultiplier, *c.stored) << c.multiplier;
        } else {
            EXPECT_FALSE(editor.check(d).multiplier.isEmpty()) << c.multiplier;
            EXPECT_THROW(editor.save(pipe, 0, d), ValidationError) << c.multiplier;
        }
    }
    const struct {
        const char* quantity;
        std::optional<std::int64_t> stored;
    } quantities[] = {{"12", 12}, {"", 0}, {"x", std::nullopt}, {"-2", std::nullopt}, {"2.5", std::nullopt}};
    for (const auto& c : quantities) {
        VariantDraft d = draft("قطعة");
        d.quantity = c.quantity;
        // Counting rows before saving proves that a refused quantity writes nothing.
        const int before = variantRows();
        if (c.stored) {
            EXPECT_EQ(variant(editor.save(pipe, 0, d)).stockQty, *c.stored) << c.quantity;
        } else {
            EXPECT_FALSE(editor.check(d).quantity.isEmpty()) << c.quantity;
            EXPECT_THROW(editor.save(pipe, 0, d), ValidationError) << c.quantity;
            EXPECT_EQ(variantRows(), before) << c.quantity;
        }
    }
}

TEST_F(VariantEditingTest, ThePriceOverrideIsReadOrRefusedAndNothingIsWrittenOnRefusal) {
    const struct {
        const char* typed;
        std::optional<std::int64_t> stored;  // none: the product's price
        bool refused;
    } cases[] = {
        {"", std::nullopt, false},
        {"  ", std::nullopt, false},
        {"12.5", 1250, false},
        {"12,5", 1250, false},
        {"\u0661\u0662\u066B\u0665", 1250, false},  // Arabic-Indic digits and separator
        {"0", 0, false},
        {"12.345", 1235, false},
        {"1000000000", std::int64_t{100000000000}, false},  // the ceiling itself
        {"1000000000.01", std::nullopt, true},
        {"90000000000000000", std::nullopt, true},
        {"-1", std::nullopt, true},
        {"inf", std::nullopt, true},
        {"nan", std::nullopt, true},
        {"1e30", std::nullopt, true},
        {"99999999999999999999", std::nullopt, true},
        {"92233720368547758.08", std::nullopt, true},
        {"12a", std::nullopt, true},
    };
    VariantEditor editor(*t, 1);
    for (const auto& c : cases) {
        VariantDraft d = draft("متر");
        d.price = QString::fromUtf8(c.typed);
        const int before = variantRows();
        if (c.refused) {
            EXPECT_FALSE(editor.check(d).price.isEmpty()) << c.typed;
            EXPECT_THROW(editor.save(pipe, 0, d), ValidationError) << c.typed;
            EXPECT_EQ(variantRows(), before) << c.typed;
        } else {
            EXPECT_TRUE(editor.check(d).ok()) << c.typed;
            EXPECT_EQ(variant(editor.save(pipe, 0, d)).priceOverride, c.stored) << c.typed;
        }
    }
    // A negative price is refused with this exact message.
    VariantDraft negative = draft("متر");
    negative.price = "-5";
    EXPECT_EQ(editor.check(negative).price, "لا يمكن أن يكون السعر سالبًا");
}

// draftOf formats a stored override back with two decimals, so 700 hundredths reads 7.00. Saving
// under an existing id updates that row and returns its id. Texts are trimmed, and blank ones are
// stored as none. The variant's own SKU does not count as taken.
TEST_F(VariantEditingTest, EditingReplacesTheRowAndABlankPriceRemovesTheOverride) {
    VariantEditor editor(*t, 1);
    VariantDraft d = draft("متر", "PIPE-M");
    d.price = "7";
    d.quantity = "4";
    const auto id = editor.save(pipe, 0, d);
    VariantDraft again = VariantEditor::draftOf(variant(id));
    EXPECT_EQ(again.price, "7.00");
    EXPECT_EQ(again.quantity, "4");
    again.price = "";
    again.color = "  أزرق ";
    again.unitLabel = "  ";
    EXPECT_EQ(editor.save(pipe, id, again), id);
    const auto stored = variant(id);
    EXPECT_EQ(stored.priceOverride, std::nullopt);
    EXPECT_EQ(stored.color, std::optional<QString>("أزرق"));
    EXPECT_EQ(stored.unitLabel, std::nullopt) << "a blank text is stored as none";
    EXPECT_EQ(stored.sku, std::optional<QString>("PIPE-M")) << "its own SKU is no conflict";
    EXPECT_EQ(variantRows(), 1);

    // A second product lets the test try to move the variant away from pipe.
    const auto other = test::addProduct(*t, "سلك", 100, 10);
    EXPECT_THROW(editor.save(other, id, again), ValidationError) << "a variant stays with its product";
    EXPECT_THROW(editor.save(987654, 0, draft("x")), ValidationError) << "no variant without a product";
}

// check() reports an SKU held by another undeleted variant and names that variant's product and
// title. Input is trimmed before comparing, letter case is kept, and blank SKUs never conflict.
// Once the holder is removed, another product can reuse the SKU.
TEST_F(VariantEditingTest, ASkuBelongsToOneLiveVariant) {
    VariantEditor editor(*t, 1);
    const auto wire = test::addProduct(*t, "سلك", 100, 10);
    const auto first = editor.save(pipe, 0, draft("متر", "CODE-1"));
    editor.save(wire, 0, draft("لفة"));  // no SKU: never a conflict
    editor.save(wire, 0, draft("قطعة", "  "));

    const struct {
        const char* sku;
        std::int64_t product;
        bool refused;
    } cases[] = {
        {"CODE-1", wire, true},    // another product's variant has it
        {" CODE-1 ", pipe, true},  // compared trimmed, as the scan reads it
        {"code-1", wire, false},   // the scan matches exactly
        {"CODE-2", wire, false},
    };
    for (const auto& c : cases) {
        const auto problem = editor.check(draft("x", c.sku)).sku;
        EXPECT_EQ(!problem.isEmpty(), c.refused) << c.sku;
        if (c.refused) {
            EXPECT_EQ(problem, "هذا الباركود مستخدم لمتغير آخر: ماسورة - متر");
            // A new variant of pipe itself is refused too: only the row being edited may keep its
            // own SKU.
            EXPECT_THROW(editor.save(c.product, 0, draft("x", c.sku)), ValidationError);
        }
    }
    editor.remove(first);
    EXPECT_EQ(editor.save(wire, 0, draft("متر", "CODE-1")) > 0, true) << "a deleted variant frees its SKU";
    EXPECT_EQ(t->productsDao().getVariantBySku("CODE-1")->productId, wire);
}

// Removing a variant marks it deleted. Once no live variant remains, the product's hasVariants
// flag is cleared, and removing an already deleted variant leaves it cleared.
TEST_F(VariantEditingTest, DeletingTheLastVariantTurnsVariantsOff) {
    VariantEditor editor(*t, 1);
    const auto a = editor.save(pipe, 0, draft("متر"));
    const auto b = editor.save(pipe, 0, draft("لفة"));
    editor.remove(a);
    EXPECT_TRUE(product(pipe).hasVariants);
    EXPECT_EQ(t->productsDao().getVariants(pipe).size(), 1u);
    editor.remove(b);
    EXPECT_FALSE(product(pipe).hasVariants) << "the product's own stock applies again";
    EXPECT_EQ(variantRows(), 2) << "deleted, not removed";
    editor.remove(b);  // a second delete finds nothing to do
    EXPECT_FALSE(product(pipe).hasVariants);
}

// variantTitle falls back to a fixed word, then to the SKU, and otherwise joins colour and unit
// with a dash. variantSubtitle shows own stock, or, for a deducting variant, its multiplier and
// the override in currency units with two decimals (1250 shows as 12.50).
TEST(VariantLabels, TitleSubtitleAndLabel) {
    ProductVariant v;
    EXPECT_EQ(variantTitle(v), "متغير");
    v.sku = "SKU-9";
    EXPECT_EQ(variantTitle(v), "SKU-9");
    v.color = "أحمر";
    v.unitLabel = "علبة";
    EXPECT_EQ(variantTitle(v), "أحمر - علبة");
    v.stockQty = 4;
    EXPECT_EQ(variantSubtitle(v), "المخزون: 4");
    v.deductFromProductStock = true;
    v.stockMultiplier = 400;
    v.priceOverride = 1250;
    EXPECT_EQ(variantSubtitle(v), "يخصم 400 من مخزون المنتج الأساسي | السعر: 12.50 ج.م");
}

// Six-digit hex, with or without a leading # and surrounding spaces, is uppercased and given a
// single #. Anything else becomes the default #2563EB: blank, short, long, doubled # or prefixed
// forms.
TEST(CategoryColours, TypedColoursAreNormalized) {
    const std::pair<const char*, const char*> cases[] = {
        {"#1a2b3c", "#1A2B3C"}, {"1a2b3c", "#1A2B3C"}, {" #ABCDEF ", "#ABCDEF"}, {"", "#2563EB"},
        {"12345", "#2563EB"},   {"red", "#2563EB"},    {"##123456", "#2563EB"},  {"#1234567", "#2563EB"},
        {"+12345", "#2563EB"},  {"0x1234", "#2563EB"},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(normalizeCategoryHex(typed), stored) << typed;
    // The palette has 16 entries, and checking both ends pins its order.
    EXPECT_EQ(categorySwatches().size(), 16);
    EXPECT_EQ(categorySwatches().front(), "#111827");
    EXPECT_EQ(categorySwatches().back(), "#64748B");
}

// Each listed type's keys start with the generic category key, followed by keys specific to that
// kind of shop. offeredCategoryIcon keeps a key the type offers and otherwise falls back to
// category.
TEST(CategoryIcons, EachKindOfShopOffersItsKeysInOrder) {
    const std::pair<BusinessType, QStringList> cases[] = {
        {BusinessType::restaurant, {"category", "local_cafe", "restaurant", "lunch_dining", "bakery_dining", "cake"}},
        {BusinessType::grocery, {"category", "storefront", "local_cafe", "cake"}},
        {BusinessType::fashion, {"category", "checkroom", "storefront"}},
        {BusinessType::retail, {"category", "storefront"}},
        {BusinessType::pharmacy, {"category", "storefront"}},
        {BusinessType::gym, {"category", "fitness_center"}},
    };
    for (const auto& [type, keys] : cases) {
        QStringList offered;
        for (const auto& option : categoryIconsFor(type)) offered << option.key;
        EXPECT_EQ(offered, keys) << businessTypeName(type).toStdString();
    }
    EXPECT_EQ(categoryIconsFor(BusinessType::pharmacy)[1].name, "متجر");
    EXPECT_EQ(offeredCategoryIcon("medication", BusinessType::pharmacy), "category");
    EXPECT_EQ(offeredCategoryIcon("cake", BusinessType::grocery), "cake");
}

// A blank draft has the default colour, the category icon and active set, and save refuses it for
// its empty name. On save the name is trimmed, the colour normalized, a blank sort order read as 0
// and an icon the shop does not offer replaced. Deactivating hides the category from the sales
// listing but not from the management one. Removal leaves products pointing at the old id.
TEST(CategoryEditing, AddEditAndRemoveKeepTheProducts) {
    TempDatabase t;
    StarterDataService(*t).ensureReady();  // administrator 1
    CategoryEditor editor(*t, 1);
    CategoryDraft blank = CategoryEditor::draftOf(std::nullopt, BusinessType::pharmacy);
    EXPECT_EQ(blank.color, "#2563EB");
    EXPECT_EQ(blank.icon, "category");
    EXPECT_TRUE(blank.isActive);
    EXPECT_THROW(editor.save(0, BusinessType::pharmacy, blank), ValidationError) << "الاسم مطلوب";
    EXPECT_EQ(CategoryEditor::nameProblem("   "), "الاسم مطلوب");
    EXPECT_EQ(CategoryEditor::nameProblem(QString(101, u'ف')), "الحد الأقصى 100 حرفاً");

    CategoryDraft d = blank;
    d.name = "  أدوية  ";
    d.color = "0f766e";
    // A non-numeric sort order is refused, but a blank one is accepted just below.
    d.sortOrder = "x";
    d.icon = "medication";
    EXPECT_THROW(editor.save(0, BusinessType::pharmacy, d), ValidationError) << "junk is no order";
    d.sortOrder = "";
    const auto id = editor.save(0, BusinessType::pharmacy, d);
    auto stored = *editor.find(id);
    EXPECT_EQ(stored.nameAr, "أدوية");
    EXPECT_EQ(stored.color, "#0F766E");
    EXPECT_EQ(stored.sortOrder, 0);
    EXPECT_EQ(stored.icon, "category") << "a key the shop does not offer is replaced";
    EXPECT_EQ(stored.businessType, std::optional<QString>("pharmacy"));

    // A product in the category shows what removal does to the category's members.
    const auto drug = t->productsDao().insertProduct(ProductsCompanion()
                                                         .set(&Product::nameAr, QString("بنادول"))
                                                         .set(&Product::unitPrice, std::int64_t{100})
                                                         .set(&Product::categoryId, std::optional(id)));
    CategoryDraft edit = CategoryEditor::draftOf(stored, BusinessType::pharmacy);
    edit.isActive = false;
    edit.sortOrder = "4";
    edit.imagePath = "/nowhere/picture.png";
    EXPECT_EQ(editor.save(id, BusinessType::pharmacy, edit), id);
    stored = *editor.find(id);
    EXPECT_FALSE(stored.isActive);
    EXPECT_EQ(stored.sortOrder, 4);
    EXPECT_EQ(stored.imagePath, std::optional<QString>("/nowhere/picture.png"));
    EXPECT_TRUE(t->categoriesDao().forBusinessType("pharmacy").empty()) << "hidden from the sales screen";
    EXPECT_EQ(t->categoriesDao().manageForBusinessType("pharmacy").size(), 1u) << "but still managed";

    editor.remove(id);
    EXPECT_FALSE(editor.find(id));
    EXPECT_TRUE(t->categoriesDao().manageForBusinessType("pharmacy").empty());
    EXPECT_EQ(t->productsDao().getById(drug)->categoryId, std::optional(id)) << "the product is untouched";
    EXPECT_EQ(t->productsDao().all().size(), 1u) << "and still in the catalog";
    // Saving under a removed id is refused rather than bringing the row back.
    EXPECT_THROW(editor.save(id, BusinessType::pharmacy, edit), ValidationError) << "a removed row stays removed";
    EXPECT_TRUE(t->categoriesDao().manageForBusinessType("pharmacy").empty());
}
