/*
 * Tests the till's product screen: PosScreenViewModel with its product grid, category bar, variant
 * picker, barcode and scale-label scanning, and field key handling. It also tests the helpers
 * beside it: ScanKeeper key routing, ProductCard stock lines, category colours and icons, and
 * layout widths. The fixture installs a temporary database into DatabaseProvider before creating
 * the view model and removes it in TearDown, and it gathers every message the view model emits
 * into one list. The grid loads in slices, so helpers call finishLoading before reading rows, and
 * database changes reach it only after events are processed.
 */
#include "core/catalog/categories_dao.h"
#include "core/catalog/category_color.h"
#include "core/catalog/products_dao.h"
#include "core/database/database_provider.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/whole_number_entry.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "pos/category_bar_model.h"
#include "pos/pos_screen_view_model.h"
#include "pos/scan_keeper.h"
#include "pos/product_card.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {

// A small retail shop: two retail categories (one with an unreadable colour),
// an inactive one, a restaurant one; plain, out-of-stock, variant and offer products.
class PosScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view model reads the installed database, so this comes before it is created.
        // TearDown clears the database so later tests do not see it.
        DatabaseProvider::install(t.db.get());
        auto& categories = t->categoriesDao();
        // The categories differ in sort order, business type and active flag, which the category
        // bar and grid tests read.
        auto category = [&](const QString& name, const QString& type, const QString& color, const QString& icon,
                            std::int64_t order, bool active = true) {
            return categories.insertCategory(CategoriesCompanion()
                                                 .set(&Category::nameAr, name)
                                                 .set(&Category::icon, icon)
                                                 .set(&Category::color, color)
                                                 .set(&Category::businessType, std::optional<QString>(type))
                                                 .set(&Category::sortOrder, order)
                                                 .set(&Category::isActive, active));
        };
        drinks = category("مشروبات", "retail", "#FF0000", "local_drink", 2);
        // Sort order 1, ahead of drinks at 2. Its colour text is not # followed by six hex digits,
        // so the default colour is shown.
        sweets = category("حلويات", "retail", "red", "cake", 1);
        emptyCategory = category("أدوات", "retail", "#00FF00", "storefront", 3);
        // Inactive, with sort order 0: it must not appear as a chip.
        category("قديم", "retail", "#0000FF", "spa", 0, false);
        kitchen = category("مطبخ", "restaurant", "#000000", "restaurant", 1);

        auto& products = t->productsDao();
        // Prices are in cents. trackStock and minStockAlert keep their defaults unless set, which
        // the tests treat as tracked with no alert level.
        auto product = [&](const QString& name, const QString& barcode, std::optional<std::int64_t> cat,
                           std::int64_t price, std::int64_t stock) {
            return ProductsCompanion()
                .set(&Product::nameAr, name)
                .set(&Product::barcode, std::optional<QString>(barcode))
                .set(&Product::categoryId, cat)
                .set(&Product::unitPrice, price)
                .set(&Product::stockQty, stock);
        };
        tea = products.insertProduct(product("شاي", "111", drinks, 1250, 10));
        // Stock 3 with alert level 5, so it is shown as low.
        coffee = products.insertProduct(product("قهوة", "222", drinks, 2000, 3).set(&Product::minStockAlert, 5));
        // Tracked with stock 0, so both a tap and a scan refuse it.
        biscuit = products.insertProduct(product("بسكويت", "333", sweets, 500, 0).set(&Product::minStockAlert, 2));
        // Untracked and uncategorised: it sells at stock 0 and appears for every business type.
        cake = products.insertProduct(product("كيك", "", std::nullopt, 3000, 0).set(&Product::trackStock, false));
        burger = products.insertProduct(product("برجر", "999", kitchen, 4500, 10));
        // The shirt's own stock, 5, is what the pack variant draws from.
        shirt = products.insertProduct(product("قميص", "444", std::nullopt, 15000, 5).set(&Product::hasVariants, true));
        red = products.insertVariant(ProductVariantsCompanion()
                                         .set(&ProductVariant::productId, shirt)
                                         .set(&ProductVariant::color, std::optional<QString>("أحمر"))
                                         .set(&ProductVariant::size, std::optional<QString>("M"))
                                         .set(&ProductVariant::sku, std::optional<QString>("SKU-RED"))
                                         .set(&ProductVariant::stockQty, std::int64_t{2}));
        // A pack takes 6 from the shirt's stock of 5, so it cannot be sold here.
        pack = products.insertVariant(ProductVariantsCompanion()
                                          .set(&ProductVariant::productId, shirt)
                                          .set(&ProductVariant::sku, std::optional<QString>("SKU-PACK"))
                                          .set(&ProductVariant::priceOverride, std::optional<std::int64_t>(80000))
                                          .set(&ProductVariant::stockMultiplier, std::int64_t{6})
                                          .set(&ProductVariant::deductFromProductStock, true));
        // No colour, size or SKU, so the picker shows it under a generic label.
        blank = products.insertVariant(ProductVariantsCompanion()
                                           .set(&ProductVariant::productId, shirt)
                                           .set(&ProductVariant::stockQty, std::int64_t{1}));
        // Exactly one variant, so scanning the shoe's own barcode adds that variant at its
        // override price of 9900.
        shoe = products.insertProduct(product("حذاء", "555", std::nullopt, 9000, 0).set(&Product::hasVariants, true));
        products.insertVariant(ProductVariantsCompanion()
                                   .set(&ProductVariant::productId, shoe)
                                   .set(&ProductVariant::size, std::optional<QString>("42"))
                                   .set(&ProductVariant::priceOverride, std::optional<std::int64_t>(9900))
                                   .set(&ProductVariant::stockQty, std::int64_t{1}));
        // One variant with stock 0, so scanning the product's barcode is refused on the variant's
        // stock.
        jacket = products.insertProduct(product("جاكيت", "666", std::nullopt, 20000, 9).set(&Product::hasVariants, true));
        products.insertVariant(ProductVariantsCompanion()
                                   .set(&ProductVariant::productId, jacket)
                                   .set(&ProductVariant::size, std::optional<QString>("XL"))
                                   .set(&ProductVariant::stockQty, std::int64_t{0}));
        // An untracked offer made of two teas and one biscuit.
        offer = products.insertProduct(product("عرض الفطار", "777", std::nullopt, 1500, 0)
                                           .set(&Product::isOffer, true)
                                           .set(&Product::trackStock, false));
        products.replaceBundleItems(offer, {ProductBundleItemsCompanion()
                                                .set(&ProductBundleItem::productId, tea)
                                                .set(&ProductBundleItem::qty, std::int64_t{2}),
                                            ProductBundleItemsCompanion()
                                                .set(&ProductBundleItem::productId, biscuit)
                                                .set(&ProductBundleItem::qty, std::int64_t{1})});
        // Inactive, so its barcode 888 is treated as unknown.
        products.insertProduct(product("قديم", "888", std::nullopt, 100, 5).set(&Product::isActive, false));
        // Lets the catalog's change notifications run before the view model exists.
        test::processEvents();

        vm = std::make_unique<PosScreenViewModel>();
        vm->setCart(&cart);
        connect();
    }
    void TearDown() override { DatabaseProvider::install(nullptr); }

    // Every message text is recorded in order. The kind is ignored.
    void connect() {
        QObject::connect(vm.get(), &PosScreenViewModel::message,
                         [this](const QString& text, PosScreenViewModel::MessageKind) { messages << text; });
    }
    // Loads the remaining slices first, so the names cover the whole filtered list in grid order.
    QStringList gridNames() {
        ProductGridModel& grid = *vm->products();
        grid.finishLoading();
        QStringList names;
        for (int i = 0; i < grid.rowCount(); ++i)
            names << grid.data(grid.index(i), ProductGridModel::NameRole).toString();
        return names;
    }
    // Returns a null QVariant when the product is not in the grid.
    QVariant role(std::int64_t productId, int role) {
        ProductGridModel& grid = *vm->products();
        grid.finishLoading();
        for (int i = 0; i < grid.rowCount(); ++i)
            if (grid.productIdAt(i) == productId) return grid.data(grid.index(i), role);
        return {};
    }
    // Each line is written as name ×qty, so line order and quantities are compared in one list.
    QStringList lineNames() const {
        QStringList names;
        for (const auto& item : cart.state().items) names << item.name + " ×" + QString::number(item.qty);
        return names;
    }

    test::TempDatabase t;
    CartNotifier cart;
    std::unique_ptr<PosScreenViewModel> vm;
    QStringList messages;
    std::int64_t drinks = 0, sweets = 0, emptyCategory = 0, kitchen = 0;
    std::int64_t tea = 0, coffee = 0, biscuit = 0, cake = 0, burger = 0, shirt = 0, shoe = 0, jacket = 0, offer = 0;
    std::int64_t red = 0, pack = 0, blank = 0;
};

TEST_F(PosScreenTest, TappingAddsPlainAndOfferLinesAndRefusesAnEmptyShelf) {
    vm->tapProduct(tea);
    vm->tapProduct(tea);
    vm->tapProduct(biscuit);  // tracked, stock 0
    vm->tapProduct(cake);     // not tracked: stock 0 does not matter
    vm->tapProduct(offer);
    // Two taps of tea merge into one line, and the biscuit leaves only a message. totalItems
    // counts quantities: 2+1+1 = 4.
    EXPECT_EQ(lineNames(), (QStringList{"شاي ×2", "كيك ×1", "عرض الفطار ×1"}));
    EXPECT_EQ(messages, QStringList{"هذا المنتج غير متوفر في المخزون"});
    // The offer is added even though one of its components has no stock. Its line keeps the offer
    // price and lists the components with their quantities.
    const CartItem& offerLine = cart.state().items.back();
    EXPECT_TRUE(offerLine.isOffer);
    EXPECT_EQ(offerLine.unitPrice, 1500);
    ASSERT_EQ(offerLine.bundleComponents.size(), 2u);
    EXPECT_EQ(offerLine.bundleComponents[0].name, "شاي");
    EXPECT_EQ(offerLine.bundleComponents[0].qty, 2);
    EXPECT_EQ(vm->totalItems(), 4);
}

TEST_F(PosScreenTest, TheVariantPickerListsRowsAndDisablesWhatStockCannotCover) {
    int opened = 0;
    QObject::connect(vm.get(), &PosScreenViewModel::variantPickerRequested, [&] { ++opened; });
    vm->tapProduct(shirt);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(vm->pickerTitle(), "قميص");
    const QVariantList rows = vm->pickerRows();
    // Three rows for the three variants, in the order they were added.
    ASSERT_EQ(rows.size(), 3);
    const auto row = [&](int i) { return rows[i].toMap(); };
    // The label joins colour, size and SKU with dashes. The price of 15000 cents shows as 150.00
    // because the variant has no override.
    EXPECT_EQ(row(0)["label"], "أحمر - M - SKU-RED");
    EXPECT_EQ(row(0)["detail"], "السعر: 150.00 ج.م | المخزون: 2");
    EXPECT_TRUE(row(0)["enabled"].toBool());
    // Six pieces of the product's stock per pack, five in stock.
    EXPECT_EQ(row(1)["label"], "SKU-PACK");
    EXPECT_EQ(row(1)["detail"], "السعر: 800.00 ج.م | متاح من المخزون الأساسي: 5 / يخصم 6");
    EXPECT_FALSE(row(1)["enabled"].toBool());
    EXPECT_EQ(row(2)["label"], "متغير");
    EXPECT_TRUE(cart.state().items.empty()) << "opening the picker adds nothing";

    vm->chooseVariant(pack);  // a disabled row is refused in C++ as well
    EXPECT_EQ(messages, QStringList{"هذا المتغير غير متوفر في المخزون"});
    vm->chooseVariant(red);
    ASSERT_EQ(cart.state().items.size(), 1u);
    EXPECT_EQ(cart.state().items[0].variantId, red);
    // A variant without a price override sells at the product's price.
    EXPECT_EQ(cart.state().items[0].unitPrice, 15000);

    // Stock taken since the picker opened is honoured.
    t->productsDao().adjustVariantStock(red, -2);
    // chooseVariant reads the stock again. Red now has 0, so the existing line stays at 1 and the
    // refusal is reported.
    vm->chooseVariant(red);
    EXPECT_EQ(cart.state().items[0].qty, 1);
    EXPECT_EQ(messages.last(), "هذا المتغير غير متوفر في المخزون");
}

TEST_F(PosScreenTest, AProductWithoutVariantRowsSaysSo) {
    const auto bare = t->productsDao().insertProduct(ProductsCompanion()
                                                         .set(&Product::nameAr, QString("بدون"))
                                                         .set(&Product::unitPrice, std::int64_t{100})
                                                         .set(&Product::stockQty, std::int64_t{5})
                                                         .set(&Product::hasVariants, true));
    int opened = 0;
    QObject::connect(vm.get(), &PosScreenViewModel::variantPickerRequested, [&] { ++opened; });
    vm->tapProduct(bare);
    // With no variant rows the picker is not opened, and a message says why.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(messages, QStringList{"لا توجد متغيرات لهذا المنتج"});
}

TEST_F(PosScreenTest, ScannedCodesFollowTheLookupSteps) {
    struct Case {
        const char* typed;
        const char* message;    // empty: none
        const char* line;       // the cart's last line after it, empty: nothing added
        const char* fieldAfter;
    };
    // Each row starts from an empty cart and message list. fieldAfter is the search text left
    // afterwards, and the query must equal it trimmed.
    const Case cases[] = {
        {" 111 ", "تمت إضافة شاي إلى السلة", "شاي ×1", ""},
        {"SKU-RED", "تمت إضافة قميص إلى السلة", "قميص - أحمر - M - SKU-RED ×1", ""},
        // A refused or unknown code leaves the field empty for the next scan; the message names it.
        {"SKU-PACK", "«قميص - SKU-PACK» غير متوفر في المخزون", "", ""},
        // Several variants: the product's code stays as the query to choose from.
        {"444", "اختر المتغير المطلوب من نتيجة البحث", "", "444"},
        // Exactly one variant is taken as scanned by its SKU.
        {"555", "تمت إضافة حذاء إلى السلة", "حذاء - 42 ×1", ""},
        {"666", "«جاكيت - XL» غير متوفر في المخزون", "", ""},
        {"333", "«بسكويت» غير متوفر في المخزون", "", ""},
        {"777", "تمت إضافة عرض الفطار إلى السلة", "عرض الفطار ×1", ""},
        {"888", "لا يوجد منتج بالرمز \u2066888\u2069", "", ""},  // inactive
        {" 0000", "لا يوجد منتج بالرمز \u20660000\u2069", "", ""},
        {"   ", "", "", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        cart.clearCart();
        messages.clear();
        // The field is filled first, as typing would fill it, then submitted with the same text,
        // as a scanner's Enter would.
        vm->setSearchText(c.typed);
        vm->submitBarcode(c.typed);
        EXPECT_EQ(messages, QString(c.message).isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(lineNames(), QString(c.line).isEmpty() ? QStringList{} : QStringList{c.line});
        EXPECT_EQ(vm->searchText(), c.fieldAfter);
        EXPECT_EQ(vm->query(), QString(c.fieldAfter).trimmed());
    }
    // Every row cleared the cart first and the last row adds nothing, so the cart ends empty.
    EXPECT_EQ(cart.state().items.empty(), true);
}

TEST_F(PosScreenTest, ATypedNameAddsTheOneProductItFindsHighlightsTheFirstOfSeveralAndAMissLeavesNoSearch) {
    vm->setCategoryId(sweets);  // a query ignores the category
    vm->setSearchText("قهو");
    // A single match is added the way a tap on its card adds it, and a success brings no message.
    vm->submitBarcode("قهو");
    EXPECT_EQ(lineNames(), QStringList{"قهوة ×1"}) << "one product found: Enter adds it";
    EXPECT_TRUE(messages.isEmpty()) << "as a tap on its card: " << messages.join(" | ").toStdString();
    EXPECT_EQ(vm->searchText(), "") << "ready for the next scan";

    // Several found: the first is highlighted and stays for the next Enter.
    vm->setSearchText("ك");
    // The grid is read before submitting, so the query's results are loaded.
    const QStringList found = gridNames();
    ASSERT_GE(found.size(), 2) << found.join(" ").toStdString();
    vm->submitBarcode("ك");
    EXPECT_TRUE(messages.isEmpty()) << "the grid is the answer: " << messages.join(" | ").toStdString();
    EXPECT_EQ(vm->searchText(), "ك");
    EXPECT_EQ(vm->highlightedResult(), 0);
    EXPECT_EQ(lineNames(), QStringList{"قهوة ×1"});

    // A miss never leaves the grid saying "no results" beside the message.
    vm->setSearchText("6221034");
    EXPECT_EQ(vm->highlightedResult(), -1) << "typing starts the walk over";
    vm->submitBarcode("6221034");
    EXPECT_EQ(messages, QStringList{"لا يوجد منتج بالرمز \u20666221034\u2069"});
    EXPECT_EQ(vm->searchText(), "");
    EXPECT_FALSE(vm->products()->emptyIsSearch());
    // Clearing after a miss brings back the chosen sweets category, which holds only the biscuit.
    EXPECT_EQ(gridNames(), QStringList{"بسكويت"}) << "back to the category chosen";
}

TEST_F(PosScreenTest, TheArrowsWalkTheResultsAndEnterAddsTheOneReached) {
    vm->setSearchText("ك");
    const QStringList found = gridNames();
    ASSERT_GE(found.size(), 2);
    // The index of the last card, where the walk has to stop.
    const int last = static_cast<int>(found.size()) - 1;
    struct Step {
        int key;
        int highlighted;
    };
    // Down from no highlight goes to 0, then 1. Up goes back to 0 and stays there, so the walk is
    // clamped at both ends.
    for (const Step step : {Step{Qt::Key_Down, 0}, Step{Qt::Key_Down, 1}, Step{Qt::Key_Up, 0}, Step{Qt::Key_Up, 0}}) {
        EXPECT_EQ(vm->fieldKey(step.key, {}, 0), PosScreenViewModel::KeyHandled);
        EXPECT_EQ(vm->highlightedResult(), step.highlighted);
    }
    // Two more presses than there are cards, to reach the clamp at the end.
    for (int i = 0; i < found.size() + 2; ++i) vm->fieldKey(Qt::Key_Down, {}, 0);
    EXPECT_EQ(vm->highlightedResult(), last) << "the walk stops at the last card";
    vm->fieldKey(Qt::Key_Up, {}, 0);
    const QString reached = found[last - 1];
    // Enter adds the highlighted card, not the first one, then clears both the field and the
    // highlight.
    vm->submitBarcode("ك");
    EXPECT_EQ(vm->searchText(), "");
    EXPECT_EQ(vm->highlightedResult(), -1);
    ASSERT_EQ(cart.state().items.size(), 1u) << "Enter adds the card reached: " << reached.toStdString();
    EXPECT_EQ(cart.state().items[0].name, reached);

    // With a query that finds nothing, Down is handed back to the field as typing.
    vm->setSearchText("لا شيء هنا");
    EXPECT_EQ(vm->fieldKey(Qt::Key_Down, {}, 0), PosScreenViewModel::KeyTyped) << "nothing to walk";
}

TEST_F(PosScreenTest, TheQuantityAndDeleteKeysActOnTheSelectedLine) {
    EXPECT_EQ(vm->selectedLine(), -1);
    EXPECT_EQ(vm->fieldKey(0, "+", 0), PosScreenViewModel::KeyTyped) << "no line to act on";
    vm->tapProduct(tea);
    vm->tapProduct(coffee);
    EXPECT_EQ(vm->selectedLine(), 1) << "the line just added";
    struct Step {
        int key;
        QString text;
        int modifiers;
        QString typed;  // the field's text before the key
        PosScreenViewModel::KeyOutcome outcome;
        QStringList lines;
        QString textAfter;
    };
    // Coffee is the selected line until Delete removes it, and after that the scans land on tea. 3
    // then * sets quantity 3, and ٤ does the same with an Arabic-Indic digit. 0 is refused, but
    // the key is still handled and the field is kept. abc is not a number, so * types. Delete
    // edits a field that has text and removes the selected line when the field is empty. A line
    // feed, bare or as Ctrl+J, ends a scan of 111.
    const Step steps[] = {
        {Qt::Key_Plus, "+", 0, "", PosScreenViewModel::KeyHandled, {"شاي ×1", "قهوة ×2"}, ""},
        {Qt::Key_Minus, "-", 0, "", PosScreenViewModel::KeyHandled, {"شاي ×1", "قهوة ×1"}, ""},
        {Qt::Key_Minus, "-", 0, "", PosScreenViewModel::KeyHandled, {"شاي ×1", "قهوة ×1"}, ""},  // never below one
        {Qt::Key_Plus, "+", Qt::ControlModifier, "", PosScreenViewModel::KeyTyped, {"شاي ×1", "قهوة ×1"}, ""},
        {Qt::Key_Plus, "+", 0, "شا", PosScreenViewModel::KeyTyped, {"شاي ×1", "قهوة ×1"}, "شا"},  // a sign inside a search
        {Qt::Key_Asterisk, "*", 0, "3", PosScreenViewModel::KeyHandled, {"شاي ×1", "قهوة ×3"}, ""},
        {Qt::Key_Asterisk, "*", 0, "٤", PosScreenViewModel::KeyHandled, {"شاي ×1", "قهوة ×4"}, ""},
        {Qt::Key_Asterisk, "*", 0, "0", PosScreenViewModel::KeyHandled, {"شاي ×1", "قهوة ×4"}, "0"},  // refused, said
        {Qt::Key_Asterisk, "*", 0, "abc", PosScreenViewModel::KeyTyped, {"شاي ×1", "قهوة ×4"}, "abc"},
        {Qt::Key_Question, "?", 0, "", PosScreenViewModel::KeyShowsHelp, {"شاي ×1", "قهوة ×4"}, ""},
        {Qt::Key_Delete, "", 0, "x", PosScreenViewModel::KeyTyped, {"شاي ×1", "قهوة ×4"}, "x"},
        {Qt::Key_Delete, "", 0, "", PosScreenViewModel::KeyHandled, {"شاي ×1"}, ""},
        {Qt::Key_unknown, "\n", 0, "111", PosScreenViewModel::KeyHandled, {"شاي ×2"}, ""},  // a line feed ends a scan
        {Qt::Key_J, "\n", Qt::ControlModifier, "111", PosScreenViewModel::KeyHandled, {"شاي ×3"}, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE((step.typed + " then " + step.text).toStdString());
        vm->setSearchText(step.typed);
        EXPECT_EQ(vm->fieldKey(step.key, step.text, step.modifiers), step.outcome);
        EXPECT_EQ(lineNames(), step.lines);
        EXPECT_EQ(vm->searchText(), step.textAfter) << "a quantity taken empties the field; a refused one stays";
    }
    // The screen reports for 0* the same problem text that WholeNumberEntry gives for 0 in the
    // range 1 to 1,000,000.
    EXPECT_TRUE(messages.contains("الكمية: " + WholeNumberEntry("0", 1, 1'000'000).problem())) << "0* says why";
    EXPECT_EQ(vm->selectedLine(), 0) << "the line the scans landed on";

    // PgUp/PgDn move the selection; a scan selects the line it lands on.
    vm->tapProduct(coffee);
    EXPECT_TRUE(vm->moveLineSelection(-1));
    EXPECT_EQ(vm->selectedLine(), 0);
    EXPECT_TRUE(vm->moveLineSelection(-1));
    EXPECT_EQ(vm->selectedLine(), 0);
    // Scanning coffee's barcode adds to its existing line and selects that line.
    vm->submitBarcode("222");
    EXPECT_EQ(vm->selectedLine(), 1) << "the coffee line grew";
    vm->emptyCart();
    EXPECT_EQ(vm->selectedLine(), -1);
    EXPECT_FALSE(vm->moveLineSelection(1));
}

TEST_F(PosScreenTest, ScanningAVariantProductWithItsBarcodeDependsOnHowManyVariantsItHas) {
    // The shirt has three variants, so its barcode adds nothing and leaves the product in the grid
    // to choose from.
    vm->submitBarcode("444");
    EXPECT_TRUE(cart.state().items.empty());
    EXPECT_EQ(gridNames(), QStringList{"قميص"}) << "the grid offers the product to pick a variant from";
    vm->tapProduct(shirt);
    vm->chooseVariant(red);
    vm->clearSearch();
    vm->submitBarcode("555");
    EXPECT_EQ(lineNames(), (QStringList{"قميص - أحمر - M - SKU-RED ×1", "حذاء - 42 ×1"}));
    // The second line carries the shoe variant's override, 9900, rather than the product's 9000.
    EXPECT_EQ(cart.state().items[1].unitPrice, 9900);
}

TEST_F(PosScreenTest, AnEmptyTrackedProductIsRefusedWhateverTheNegativeStockSetting) {
    // Both values of the setting lead to the same refusal for tracked stock 0.
    for (const char* allowed : {"false", "true"}) {
        SCOPED_TRACE(allowed);
        t->settingsDao().setValue(keys::allowNegativeStock, allowed);
        messages.clear();
        // The tap and the scan each report their own message, in that order.
        vm->tapProduct(biscuit);
        vm->submitBarcode("333");
        EXPECT_TRUE(cart.state().items.empty());
        EXPECT_EQ(messages, (QStringList{"هذا المنتج غير متوفر في المخزون", "«بسكويت» غير متوفر في المخزون"}));
        EXPECT_EQ(role(biscuit, ProductGridModel::EnabledRole), false);
    }
}

TEST_F(PosScreenTest, TheGridNarrowsToTheBusinessTypeWithItsThreeEmptyTexts) {
    // Without a category every product is kept; the restaurant's burger is not.
    EXPECT_EQ(gridNames(), (QStringList{"شاي", "قهوة", "بسكويت", "كيك", "قميص", "حذاء", "جاكيت", "عرض الفطار"}));
    vm->setCategoryId(drinks);
    EXPECT_EQ(gridNames(), (QStringList{"شاي", "قهوة"}));
    vm->setSearchText("بسك");
    EXPECT_EQ(gridNames(), QStringList{"بسكويت"}) << "the query ignores the category";

    ProductGridModel& grid = *vm->products();
    struct Case {
        const char* query;
        std::int64_t category;
        const char* title;
        const char* hint;
    };
    // Empty titles and hints for four empty grids: a query with no match, a match removed by the
    // business type, an empty category, and a category of another business type.
    const Case cases[] = {
        {"zzz", 0, "لا توجد نتائج", ""},
        {"برجر", 0, "لا توجد منتجات لهذا النشاط", ""},  // found, then narrowed away
        {"", emptyCategory, "لا توجد منتجات", "قم بإضافة منتجات من قسم المخزون"},
        {"", kitchen, "لا توجد منتجات لهذا النشاط", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        vm->setSearchText(c.query);
        vm->setCategoryId(c.category);
        // Loads every slice so the count and the empty texts are final.
        grid.finishLoading();
        EXPECT_EQ(grid.count(), 0);
        EXPECT_EQ(grid.emptyTitle(), c.title);
        EXPECT_EQ(grid.emptyHint(), c.hint);
    }

    vm->clearSearch();
    vm->setCategoryId(0);
    vm->setBusinessType("restaurant");
    // Under restaurant, the products without a category stay and the burger joins them, while the
    // retail categories' products go.
    EXPECT_EQ(gridNames(), (QStringList{"كيك", "برجر", "قميص", "حذاء", "جاكيت", "عرض الفطار"}));
    EXPECT_EQ(vm->narrowTitle(), "الطلبات");
    EXPECT_EQ(vm->searchHint(), "بحث في المنيو أو مسح باركود...");
    vm->setBusinessType("pharmacy");
    EXPECT_EQ(vm->narrowTitle(), "نقطة البيع");
    EXPECT_EQ(vm->searchHint(), "بحث عن دواء أو مسح باركود...");
}

TEST(PosScreenEmptyShop, ANewShopAsksForProducts) {
    test::TempDatabase t;
    // Installed before the view model and uninstalled after it is destroyed, hence the inner
    // scope.
    DatabaseProvider::install(t.db.get());
    {
        PosScreenViewModel vm;
        // With no products at all the grid shows the add-products hint, not a search or
        // business-type text.
        EXPECT_EQ(vm.products()->count(), 0);
        EXPECT_EQ(vm.products()->emptyTitle(), "لا توجد منتجات");
        EXPECT_EQ(vm.products()->emptyHint(), "قم بإضافة منتجات من قسم المخزون");
    }
    DatabaseProvider::install(nullptr);
}

TEST_F(PosScreenTest, CardsShowPriceColourStockAndOffer) {
    // 1250 cents shown with two decimals and the currency suffix.
    EXPECT_EQ(role(tea, ProductGridModel::PriceTextRole), "12.50 ج.م");
    EXPECT_EQ(role(tea, ProductGridModel::ColorRole).value<QColor>(), QColor("#FF0000"));
    EXPECT_EQ(role(biscuit, ProductGridModel::ColorRole).value<QColor>(), QColor("#2563EB"));  // "red" is unreadable
    EXPECT_EQ(role(cake, ProductGridModel::ColorRole).value<QColor>(), QColor("#2563EB"));     // no category
    // The card's initial is the first letter of the name.
    EXPECT_EQ(role(tea, ProductGridModel::InitialRole), "ش");
    EXPECT_EQ(role(tea, ProductGridModel::StockTextRole), "") << "no alert level, in stock";
    // 3 is at or below the alert level of 5, so the stock is shown and marked low.
    EXPECT_EQ(role(coffee, ProductGridModel::StockTextRole), "المخزون: 3");
    EXPECT_EQ(role(coffee, ProductGridModel::StockKindRole), ProductGridModel::StockLow);
    EXPECT_EQ(role(biscuit, ProductGridModel::StockTextRole), "غير متوفر");
    EXPECT_EQ(role(offer, ProductGridModel::IsOfferRole), true);
    EXPECT_EQ(role(tea, ProductGridModel::ImageUrlRole).toUrl(), QUrl()) << "no picture stored";
}

TEST_F(PosScreenTest, TheGridFollowsStockAndCatalogChanges) {
    EXPECT_EQ(role(coffee, ProductGridModel::StockTextRole), "المخزون: 3");
    t->productsDao().adjustStock(coffee, 7);  // as a purchase or a refund would
    test::processEvents();
    // 3+7 = 10, above the alert level of 5, so the stock is ok.
    EXPECT_EQ(role(coffee, ProductGridModel::StockTextRole), "المخزون: 10");
    EXPECT_EQ(role(coffee, ProductGridModel::StockKindRole), ProductGridModel::StockOk);

    // Tea is deactivated and a juice is added to drinks. After events, tea is gone and the juice
    // comes last.
    auto product = *t->productsDao().getById(tea);
    product.isActive = false;
    t->productsDao().updateProduct(product);
    t->productsDao().insertProduct(ProductsCompanion()
                                       .set(&Product::nameAr, QString("عصير"))
                                       .set(&Product::unitPrice, std::int64_t{700})
                                       .set(&Product::categoryId, std::optional(drinks)));
    test::processEvents();
    EXPECT_EQ(gridNames(), (QStringList{"قهوة", "بسكويت", "كيك", "قميص", "حذاء", "جاكيت", "عرض الفطار", "عصير"}));
}

TEST_F(PosScreenTest, KeyboardActionsAndTheNarrowCartView) {
    vm->tapProduct(tea);
    vm->setSearchText("شا");
    // Returns true only when there was a query to clear, so an Escape with an empty query is not
    // consumed.
    EXPECT_TRUE(vm->clearSearchIfAny());
    EXPECT_EQ(vm->searchText(), "");
    EXPECT_FALSE(vm->clearSearchIfAny()) << "Escape with an empty query does nothing";
    vm->emptyCart();
    EXPECT_TRUE(cart.state().items.empty());

    EXPECT_FALSE(vm->goBack()) << "on the products the screen itself is left";
    // goBack closes the cart view first when it is showing.
    vm->toggleCartView();
    EXPECT_TRUE(vm->cartViewShowing());
    EXPECT_TRUE(vm->goBack());
    EXPECT_FALSE(vm->cartViewShowing());
}

TEST_F(PosScreenTest, TheCategoryBarShowsTheBusinessTypesActiveCategories) {
    const CategoryBarModel& bar = *vm->categories();
    QStringList chips;
    for (int i = 0; i < bar.rowCount(); ++i)
        chips << bar.data(bar.index(i), CategoryBarModel::NameRole).toString() + ":" +
                     bar.data(bar.index(i), CategoryBarModel::IconRole).toString();
    // All comes first with its own icon, then the active retail categories by sort order: sweets
    // 1, drinks 2, tools 3. local_drink is shown as local_cafe.
    EXPECT_EQ(chips, (QStringList{"الكل:grid_view", "حلويات:cake", "مشروبات:local_cafe", "أدوات:storefront"}));
    // The sweets category's unreadable colour falls back to kDefaultCategoryColor.
    EXPECT_EQ(bar.data(bar.index(1), CategoryBarModel::ColorRole).value<QColor>(), kDefaultCategoryColor);
    EXPECT_EQ(bar.data(bar.index(2), CategoryBarModel::ColorRole).value<QColor>(), QColor("#FF0000"));

    t->categoriesDao().insertCategory(CategoriesCompanion()
                                          .set(&Category::nameAr, QString("ألبان"))
                                          .set(&Category::icon, QString("x"))
                                          .set(&Category::color, QString("#000000"))
                                          .set(&Category::businessType, std::optional<QString>("retail"))
                                          .set(&Category::sortOrder, std::int64_t{9}));
    // The new retail category appears after events. Switching to restaurant leaves only All and
    // the kitchen.
    test::processEvents();
    EXPECT_EQ(bar.rowCount(), 5);
    vm->setBusinessType("restaurant");
    EXPECT_EQ(bar.rowCount(), 2);
}

TEST(PosCategoryIcons, KeysMapToTheirIcons) {
    // Several keys share an icon. A key not in the table, including an empty one, gives the
    // generic category icon.
    const std::pair<const char*, const char*> cases[] = {
        {"local_cafe", "local_cafe"},   {"local_drink", "local_cafe"},     {"restaurant", "restaurant"},
        {"lunch_dining", "lunch_dining"}, {"fastfood", "lunch_dining"},    {"bakery_dining", "bakery_dining"},
        {"cake", "cake"},               {"storefront", "storefront"},      {"checkroom", "checkroom"},
        {"styler", "checkroom"},        {"fitness_center", "fitness_center"}, {"medication", "medication"},
        {"spa", "spa"},                 {"pets", "category"},              {"", "category"},
    };
    for (const auto& [key, icon] : cases) EXPECT_EQ(CategoryBarModel::iconFor(key), icon) << key;
}

TEST(PosCategoryColour, OnlyHashAndSixHexDigitsAreRead) {
    // Surrounding spaces are trimmed. Anything other than # and six hex digits gives the default
    // colour: too short, too long, a name, a sign, no # or no value.
    const std::pair<std::optional<QString>, QColor> cases[] = {
        {QString("#FF0000"), QColor(255, 0, 0)},       {QString(" #00ff7f "), QColor(0, 255, 127)},
        {QString("#12345"), kDefaultCategoryColor},    {QString("#1234567"), kDefaultCategoryColor},
        {QString("red"), kDefaultCategoryColor},       {QString("#GG0000"), kDefaultCategoryColor},
        {QString("#+12345"), kDefaultCategoryColor},   {QString("FF0000"), kDefaultCategoryColor},
        {std::nullopt, kDefaultCategoryColor},
    };
    for (const auto& [text, colour] : cases) {
        const QColor read = categoryColorOf(text);
        EXPECT_EQ(read, colour) << text.value_or("<none>").toStdString();
        // Every colour read here is fully opaque.
        EXPECT_EQ(read.alpha(), 255);
    }
}

TEST(PosProductCard, StockLineByTrackingVariantsStockAndAlert) {
    struct Case {
        bool track;
        bool variants;
        std::int64_t stock;
        std::int64_t alert;
        ProductCard::StockKind kind;
        const char* text;
        bool enabled;
    };
    using K = ProductCard::StockKind;
    // A tracked product without variants is out at stock 0 or below, even with no alert level. It
    // is low at or below a positive alert level and ok above it. Otherwise nothing is shown and
    // the card stays enabled.
    const Case cases[] = {
        {true, false, 10, 0, K::none, "", true},          // no alert level: nothing shown
        {true, false, 0, 0, K::out, "غير متوفر", false},
        {true, false, -2, 5, K::out, "غير متوفر", false},
        {true, false, 5, 5, K::low, "المخزون: 5", true},  // at the alert level
        {true, false, 6, 5, K::ok, "المخزون: 6", true},
        {true, false, 1, 1, K::low, "المخزون: 1", true},
        {false, false, 0, 5, K::none, "", true},          // not tracked
        {true, true, 0, 5, K::none, "", true},            // variants keep their own stock
    };
    for (const Case& c : cases) {
        ProductCardRow row;
        row.nameAr = "x";
        row.trackStock = c.track;
        row.hasVariants = c.variants;
        row.stockQty = c.stock;
        row.minStockAlert = c.alert;
        const ProductCard card = ProductCard::from(row);
        SCOPED_TRACE(testing::Message() << c.track << c.variants << " stock " << c.stock << " alert " << c.alert);
        EXPECT_EQ(card.stockKind, c.kind);
        EXPECT_EQ(card.stockText, c.text);
        EXPECT_EQ(card.enabled, c.enabled);
    }
}

TEST(PosLayout, GridColumnsAndCardHeightsByWidth) {
    const PosScreenViewModel vm;
    struct Case {
        double width;
        int columns;
        double height;
    };
    // The column count steps up at 360, 520, 680, 880 and 1180. Card heights follow the column
    // count and are lowest at 3 and 4 columns.
    const Case cases[] = {
        {200, 1, 236},  {359, 1, 236},  {360, 2, 224},  {519, 2, 224},  {520, 3, 216},  {679, 3, 216},
        {680, 4, 216},  {879, 4, 216},  {880, 5, 226},  {1179, 5, 226}, {1180, 6, 226}, {2000, 6, 226},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vm.gridColumns(c.width), c.columns) << c.width;
        EXPECT_EQ(vm.cardHeight(c.width), c.height) << c.width;
    }
    EXPECT_FALSE(vm.isWide(899));
    EXPECT_TRUE(vm.isWide(900));
    EXPECT_DOUBLE_EQ(vm.cartPanelWidth(900), 320);   // 252 → at least 320
    // The panel is 28% of the width, held between 320 and 380: 900 gives 252, raised to 320; 1250
    // gives 350; 1600 gives 448, cut to 380.
    EXPECT_DOUBLE_EQ(vm.cartPanelWidth(1250), 350);
    EXPECT_DOUBLE_EQ(vm.cartPanelWidth(1600), 380);  // 448 → at most 380
    // Scrolling is needed below 360, the width where two columns begin.
    EXPECT_TRUE(vm.needsScroll(359));
    EXPECT_FALSE(vm.needsScroll(360));
}

// A catalog longer than one slice: the first screen comes at once, the rest in
// slices, and a re-check after changes anywhere in the list matches a full read.
TEST(PosGridSlices, ALongListIsReadAndReCheckedInSlices) {
    test::TempDatabase t;
    DatabaseProvider::install(t.db.get());
    // Two full slices plus 123 products, inserted in one transaction with rising prices.
    const int total = ProductGridModel::kSlice * 2 + 123;
    t->transaction([&] {
        for (int i = 0; i < total; ++i)
            t->productsDao().insertProduct(ProductsCompanion()
                                               .set(&Product::nameAr, QString("صنف %1").arg(i))
                                               .set(&Product::unitPrice, std::int64_t{100 + i}));
    });
    {
        ProductGridModel grid;
        // Only the first slice is read on construction, and the rest waits for later slices or
        // finishLoading.
        EXPECT_EQ(grid.count(), ProductGridModel::kFirstSlice);
        EXPECT_FALSE(grid.isComplete());
        grid.finishLoading();
        EXPECT_EQ(grid.count(), total);
        // The last product, i = total-1, costs 100+total-1 = total+99 cents.
        EXPECT_EQ(grid.data(grid.index(total - 1), ProductGridModel::PriceTextRole), CurrencyUtils::formatCents(total + 99));

        // The expected ids: every active product read in full and sorted by id, which is the
        // grid's order here.
        auto reference = [&] {
            std::vector<std::int64_t> ids;
            for (const auto& p : t->productsDao().activeProducts()) ids.push_back(p.id);
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        // Removed at the start, in the middle and at the end; one added.
        t->transaction([&] {
            // Deactivations spread over the id range, the last id among them, plus one insert, all
            // in one transaction.
            for (std::int64_t id : {1, 2, 1500, 2048, 2049, 4000, static_cast<int>(total)})
                t->connection().execute("UPDATE products SET is_active = 0 WHERE id = ?", {id});
            t->productsDao().insertProduct(
                ProductsCompanion().set(&Product::nameAr, QString("جديد")).set(&Product::unitPrice, std::int64_t{1}));
        });
        test::processEvents();
        grid.finishLoading();
        std::vector<std::int64_t> held;
        for (int i = 0; i < grid.count(); ++i) held.push_back(grid.productIdAt(i));
        // After events and a full load, the grid holds exactly the reference ids, in order.
        EXPECT_EQ(held, reference());
        EXPECT_EQ(grid.data(grid.index(grid.count() - 1), ProductGridModel::NameRole), "جديد");
    }
    DatabaseProvider::install(nullptr);
}

}  // namespace

// Where a key pressed in the till's window goes: held during a sign-in,
// sent to the search field when the keyboard rests on nothing that types,
// left alone everywhere else.
TEST(PosScanKeeper, KeysGoWhereNoScanIsLost) {
    using Route = ScanKeeper::Route;
    struct Case {
        const char* what;
        ScanKeeper::KeyContext context;
        Route route;
    };
    // A context for a key press with the search field shown and every other flag at its default.
    const auto key = [](int k, const QString& text) {
        ScanKeeper::KeyContext c;
        c.key = k;
        c.text = text;
        c.fieldShown = true;
        return c;
    };
    // Copies a context and applies one change to it, so each row states only what differs.
    const auto with = [](ScanKeeper::KeyContext c, auto change) {
        change(c);
        return c;
    };
    const ScanKeeper::KeyContext digit = key(Qt::Key_6, "6");
    // Printable keys go to the field only when it is shown, nothing that takes text has focus and
    // no popup is open. Space, Enter, modified keys and function keys pass, so buttons and
    // shortcuts keep them. During a sign-in, presses, releases, Enter and line feeds are held, but
    // F1 and keys into a text field pass.
    const Case cases[] = {
        {"a digit with the keyboard on nothing", digit, Route::toField},
        {"a letter", key(Qt::Key_A, "a"), Route::toField},
        {"an Arabic letter", key(0, QStringLiteral("ش")), Route::toField},
        {"a digit into another text field", with(digit, [](auto& c) { c.focusTakesText = true; }), Route::pass},
        {"a digit while a dialog is open", with(digit, [](auto& c) { c.popupOpen = true; }), Route::pass},
        {"a digit with no till on screen", with(digit, [](auto& c) { c.fieldShown = false; }), Route::pass},
        {"a digit's release", with(digit, [](auto& c) { c.press = false; }), Route::pass},
        {"Space presses a focused button", key(Qt::Key_Space, " "), Route::pass},
        {"Enter presses a focused button", key(Qt::Key_Return, "\r"), Route::pass},
        {"Ctrl+F is a shortcut", with(key(Qt::Key_F, "f"), [](auto& c) { c.modifiers = Qt::ControlModifier; }),
         Route::pass},
        {"F12 is a shortcut", key(Qt::Key_F12, ""), Route::pass},
        {"a digit during a sign-in", with(digit, [](auto& c) { c.holding = true; c.fieldShown = false; }), Route::hold},
        {"Enter during a sign-in", with(key(Qt::Key_Return, "\r"), [](auto& c) { c.holding = true; }), Route::hold},
        {"a line feed during a sign-in", with(key(Qt::Key_unknown, "\n"), [](auto& c) { c.holding = true; }), Route::hold},
        {"a release during a sign-in", with(digit, [](auto& c) { c.holding = true; c.press = false; }), Route::hold},
        {"F1 during a sign-in", with(key(Qt::Key_F1, ""), [](auto& c) { c.holding = true; }), Route::pass},
        {"a digit into a text field during a hold",
         with(digit, [](auto& c) { c.holding = true; c.focusTakesText = true; }), Route::pass},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanKeeper::route(c.context), c.route) << c.what;
}

// A scale's label adds its product at the label's weight or price, by the
// shop's layout; everything else says why, and with the setting off the code
// is an ordinary unknown code.
TEST_F(PosScreenTest, ScaleLabelsAddTheirProductAtTheLabelsWeightOrPrice) {
    // Left-to-right isolate and pop marks, which the messages put around codes.
    const QString lri = QStringLiteral("\u2066"), pdi = QStringLiteral("\u2069");
    struct Case {
        const char* layout;
        const char* code;
        QStringList lines;
        std::int64_t price;  // of the one line, when there is one
        QString message;
    };
    // With the weight layout, 2000111007507 adds tea at 0.750 kg priced 938, tea's 1250 times
    // 0.750 = 937.5 rounded up. With the price layout, the label's 1250 becomes the unit price. A
    // changed last digit fails the check digit. An unknown scale code, a product with variants and
    // a tracked product with no stock each give their own message. With the setting off, the whole
    // code is looked up as an ordinary barcode.
    const Case cases[] = {
        {"weight", "2000111007507", {"شاي (0.750 كجم) ×1"}, 938, "تمت إضافة شاي (0.750 كجم) إلى السلة"},
        {"price", "2100111012508", {"شاي ×1"}, 1250, "تمت إضافة شاي إلى السلة"},
        {"weight", "2000111007508", {}, 0, "باركود الميزان " + lri + "2000111007508" + pdi + " غير صالح: رقم التحقق لا يطابق"},
        {"weight", "2000420001005", {}, 0, "لا يوجد منتج بكود الميزان " + lri + "00420" + pdi},
        {"weight", "2000444001005", {}, 0, "«قميص» له متغيرات أو هو عرض: لا يباع بملصق الميزان"},
        {"weight", "2000333001000", {}, 0, "«بسكويت» غير متوفر في المخزون"},
        {"off", "2000111007507", {}, 0, "لا يوجد منتج بالرمز " + lri + "2000111007507" + pdi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The layout is stored under its raw key before each row, so every row runs with the
        // setting it names.
        t->settingsDao().setValues({{"scale_label_layout", c.layout}});
        cart.clearCart();
        messages.clear();
        vm->setSearchText(c.code);
        vm->submitBarcode(c.code);
        EXPECT_EQ(lineNames(), c.lines);
        if (!c.lines.isEmpty()) EXPECT_EQ(cart.state().items[0].unitPrice, c.price);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(vm->searchText(), "") << "ready for the next scan";
    }
}
