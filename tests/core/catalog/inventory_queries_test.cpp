/*
 * Checks the inventory list queries against a temporary database. The fixture seeds four
 * categories and nine products that cover each stock state, plus hidden, soft-deleted,
 * foreign-type and never-existing categories. The ids helper pins every filter to the retail
 * business type and collects the matching product ids. It also checks count, firstPage and, where
 * they apply, the InventoryTally figures against those rows, so each filter case exercises all of
 * these queries at once. Further cases cover paging by last id, the capped name scan that hands
 * over its first page early, and the component picker.
 */
#include "core/catalog/categories_dao.h"
#include "core/catalog/inventory_queries.h"
#include "core/catalog/products_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// Members are initialised in declaration order, so db must come first and the categories must come
// before the products that take their ids; moving a member above the ones it uses would read an
// uninitialised value.
struct InventoryFixture : ::testing::Test {
    TempDatabase db;
    std::int64_t drinks = category(QStringLiteral("مشروبات"), QStringLiteral("retail"));
    // Created inactive; the "without category" case expects its product orphanA to be listed
    // there, as if it had no category at all.
    std::int64_t hidden = category(QStringLiteral("مخفية"), QStringLiteral("retail"), false);
    // Soft-deleted only in the constructor body, which runs after every member initialiser, so
    // orphanB is inserted while this category is still live.
    std::int64_t removed = category(QStringLiteral("محذوفة"), QStringLiteral("retail"));
    // Belongs to the fashion business type, so under the retail filter shirt is never listed and
    // filtering on this category returns nothing.
    std::int64_t foreign = category(QStringLiteral("ملابس"), QStringLiteral("fashion"));

    std::int64_t water = product(QStringLiteral("مياه"), drinks, "6221001", true, 20, 5);        // normal
    // Stock equal to the alert level (5 of 5) is what the low filter picks, while soda at 0 counts
    // only as out, never also as low.
    std::int64_t juice = product(QStringLiteral("عصير مانجو"), drinks, "6221002", true, 5, 5);  // low
    std::int64_t soda = product(QStringLiteral("صودا"), drinks, "7000001", true, 0, 5);         // out
    // The only untracked product, so it is the single result of notTracked and is missing from
    // every tracked count; its empty barcode is stored as null.
    std::int64_t loose = product(QStringLiteral("كيس"), std::nullopt, "", false, 0, 0);         // no category
    std::int64_t orphanA = product(QStringLiteral("قديم"), hidden, "", true, 3, 0);
    std::int64_t orphanB = product(QStringLiteral("منسي"), removed, "", true, 1, 0);
    std::int64_t shirt = product(QStringLiteral("قميص"), foreign, "", true, 4, 0);
    // Marked deleted, so it appears in no list; with shirt outside retail, this leaves seven of
    // the nine products visible.
    std::int64_t gone = product(QStringLiteral("مياه محذوفة"), drinks, "", true, 4, 0, true);
    // Its category id points at no row; the insert only succeeds because product() switches
    // foreign keys off around it.
    std::int64_t missing = product(QStringLiteral("يتيم"), 9999, "", true, 2, 0);  // category never existed

    InventoryFixture() {
        // Uses raw SQL because the category helper has no deleted flag.
        db->connection().execute(QStringLiteral("UPDATE categories SET is_deleted = 1 WHERE id = ?"), {removed});
    }
    // Fixed icon and colour; only name, business type and active flag matter to the queries
    // checked here.
    std::int64_t category(const QString& name, const QString& type, bool active = true) {
        return db->categoriesDao().insertCategory(CategoriesCompanion()
                                                      .set(&Category::nameAr, name)
                                                      .set(&Category::icon, QStringLiteral("cake"))
                                                      .set(&Category::color, QStringLiteral("#112233"))
                                                      .set(&Category::businessType, std::optional<QString>(type))
                                                      .set(&Category::isActive, active));
    }
    std::int64_t product(const QString& name, std::optional<std::int64_t> categoryId, const QString& barcode, bool track,
                         std::int64_t stock, std::int64_t alert, bool deleted = false) {
        // Foreign keys are off just for this insert so a product can reference category 9999, then
        // back on so every later write is checked again.
        db->connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        const auto id = db->productsDao().insertProduct(
            ProductsCompanion()
                .set(&Product::nameAr, name)
                .set(&Product::categoryId, categoryId)
                .set(&Product::barcode, barcode.isEmpty() ? std::nullopt : std::optional<QString>(barcode))
                .set(&Product::unitPrice, std::int64_t{100})
                .set(&Product::trackStock, track)
                .set(&Product::stockQty, stock)
                .set(&Product::minStockAlert, alert)
                .set(&Product::isDeleted, deleted));
        db->connection().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        return id;
    }
    // Takes the filter by value, so forcing the retail business type never alters the caller's
    // case; page(filter, 0, 100) starts before the first id and is large enough to hold every
    // fixture product.
    std::vector<std::int64_t> ids(InventoryFilter filter) {
        filter.businessType = QStringLiteral("retail");
        std::vector<std::int64_t> out;
        for (const auto& row : InventoryQueries(*db).page(filter, 0, 100)) out.push_back(row.id);
        // The count, the counted first page and the tally agree with the rows.
        EXPECT_EQ(InventoryQueries(*db).count(filter), static_cast<std::int64_t>(out.size()));
        // With a page size of 2, total must still count every match, and the rows must equal an
        // uncounted page of the same size.
        const InventoryPage first = InventoryQueries(*db).firstPage(filter, 2);
        EXPECT_EQ(first.total, static_cast<std::int64_t>(out.size()));
        EXPECT_EQ(first.rows, InventoryQueries(*db).page(filter, 0, 2));
        // The tally is only compared when the filter uses category and stock state alone, since
        // text search, the components-only flag and an excluded product are not part of what it is
        // read with.
        if (filter.query.isEmpty() && !filter.componentsOnly && filter.excludedProductId == 0) {
            EXPECT_EQ(InventoryTally::read(*db, filter.businessType).count(filter.categoryId, filter.stock),
                      static_cast<std::int64_t>(out.size()));
        }
        return out;
    }
};

using Ids = std::vector<std::int64_t>;

InventoryFilter make(std::int64_t categoryId, StockFilter stock = StockFilter::all, const QString& query = {}) {
    InventoryFilter f;
    f.categoryId = categoryId;
    f.stock = stock;
    f.query = query;
    return f;
}
InventoryFilter search(const QString& query) {
    return make(0, StockFilter::all, query);
}

TEST_F(InventoryFixture, FiltersPickTheRightProducts) {
    struct Case {
        const char* what;
        InventoryFilter filter;
        Ids expected;
    };
    // Expected ids are listed in insertion order, which is ascending id order, and the comparison
    // is exact, so a query that returned the right products in another order would fail.
    const std::vector<Case> cases{
        {"all visible", make(0), {water, juice, soda, loose, orphanA, orphanB, missing}},
        {"one category", make(drinks), {water, juice, soda}},
        {"without category: none, hidden, deleted, missing",
         make(InventoryFilter::kWithoutCategory),
         {loose, orphanA, orphanB, missing}},
        {"without category, tracked", make(InventoryFilter::kWithoutCategory, StockFilter::tracked),
         {orphanA, orphanB, missing}},
        {"without category, searched", make(InventoryFilter::kWithoutCategory, StockFilter::all, QStringLiteral("قديم")),
         {orphanA}},
        {"tracked", make(0, StockFilter::tracked), {water, juice, soda, orphanA, orphanB, missing}},
        {"not tracked", make(0, StockFilter::notTracked), {loose}},
        {"low", make(0, StockFilter::low), {juice}},
        {"out", make(0, StockFilter::out), {soda}},
        {"name contains", search(QStringLiteral("مانجو")), {juice}},
        {"name contains, short text", search(QStringLiteral("ميا")), {water}},
        {"name contains, too short for the name index", search(QStringLiteral("مي")), {water}},
        {"barcode prefix", search(QStringLiteral("6221")), {water, juice}},
        {"search within a category and stock state",
         make(drinks, StockFilter::low, QStringLiteral("6221")),
         {juice}},
        {"another business type's category lists nothing", make(foreign), {}},
    };
    // The case label is streamed into the failure message to show which filter broke.
    for (const auto& c : cases) EXPECT_EQ(ids(c.filter), c.expected) << c.what;
}

TEST_F(InventoryFixture, TallyGivesTheHeaderFigures) {
    // Traced from the fixture: all 7 visible products; tracked 6, that is every one but loose; low
    // 1 (juice); out 1 (soda).
    const auto visible = InventoryTally::read(*db, QStringLiteral("retail")).visible();
    EXPECT_EQ(visible.all, 7);
    EXPECT_EQ(visible.tracked, 6);
    EXPECT_EQ(visible.low, 1);
    EXPECT_EQ(visible.out, 1);
    // Another business type sees its own category's product and the loose ones.
    EXPECT_EQ(InventoryTally::read(*db, QStringLiteral("fashion")).visible().all, 5);
}

// A page continues after the given id, so passing the last id of one page yields the next one with
// no overlap and no gap.
TEST_F(InventoryFixture, PagesFollowEachOther) {
    InventoryFilter filter;
    filter.businessType = QStringLiteral("retail");
    const auto first = InventoryQueries(*db).page(filter, 0, 3);
    ASSERT_EQ(first.size(), 3u);
    const auto rest = InventoryQueries(*db).page(filter, first.back().id, 100);
    EXPECT_EQ(first.size() + rest.size(), 7u);
    // Ids keep rising across the page boundary, which is the order the after-id paging depends on.
    EXPECT_GT(rest.front().id, first.back().id);
}

// A search that reads every name hands over its first page as soon as it has
// it, then counts on, up to a cap.
TEST_F(InventoryFixture, AScanHandsOverItsFirstPageThenCountsUpToTheCap) {
    // A one-letter query is the kind that makes the query scan every name, as the first assertion
    // requires, while a three-letter query and an empty one do not.
    const InventoryFilter letter = [] {
        InventoryFilter f = search(QStringLiteral("ي"));
        f.businessType = QStringLiteral("retail");
        return f;
    }();
    ASSERT_TRUE(InventoryQueries::scansEveryName(letter));
    EXPECT_FALSE(InventoryQueries::scansEveryName(search(QStringLiteral("ميا"))));
    EXPECT_FALSE(InventoryQueries::scansEveryName(search(QString())));
    // The six retail-visible products this letter is expected to match, in id order; soda is the
    // only visible product left out.
    const Ids matching{water, juice, loose, orphanA, orphanB, missing};
    struct Case {
        int limit;
        std::int64_t cap;
        std::int64_t total;
        bool capped;
    };
    // Each case is {limit, cap, total, capped}. With cap 100 all 6 matches are counted and nothing
    // is capped. A cap of exactly 6 still reports 6 uncapped. Cap 5 stops the count at 5 and sets
    // capped, and cap 3 does the same at 3 even though it is above the page limit of 2.
    const std::vector<Case> cases{{2, 100, 6, false}, {10, 100, 6, false}, {2, 6, 6, false}, {2, 5, 5, true}, {2, 3, 3, true}};
    for (const auto& c : cases) {
        std::vector<Ids> handed;
        // The callback records every page it receives; the check below expects exactly one call,
        // carrying the first page.
        const InventoryPage page = InventoryQueries(*db).scanFirstPage(letter, c.limit, c.cap, [&](const auto& rows) {
            Ids ids;
            for (const auto& row : rows) ids.push_back(row.id);
            handed.push_back(ids);
        });
        // The first page is the first min(limit, 6) matches: 2 ids for limit 2, all 6 for limit
        // 10.
        const Ids first(matching.begin(), matching.begin() + std::min<std::size_t>(c.limit, matching.size()));
        EXPECT_EQ(handed, std::vector<Ids>{first}) << c.limit << " " << c.cap;
        EXPECT_EQ(page.total, c.total) << c.limit << " " << c.cap;
        EXPECT_EQ(page.capped, c.capped) << c.limit << " " << c.cap;
    }
}

// Covers the component picker used when building an offer.
TEST_F(InventoryFixture, ComponentPickerLeavesOutOffersAndTheOfferItself) {
    const auto offer = product(QStringLiteral("عرض"), std::nullopt, "", false, 0, 0);
    // The offer flag is set through raw SQL because the fixture's product helper has no parameter
    // for it.
    db->connection().execute(QStringLiteral("UPDATE products SET is_offer = 1 WHERE id = ?"), {offer});
    InventoryFilter picker = make(drinks);
    picker.componentsOnly = true;
    picker.excludedProductId = juice;
    // Inside the drinks category juice is excluded by id, leaving water and soda in id order.
    EXPECT_EQ(ids(picker), (Ids{water, soda}));
    picker = make(0);
    picker.componentsOnly = true;
    const auto all = ids(picker);
    // Across all categories the offer itself must never be offered as a component.
    EXPECT_EQ(std::count(all.begin(), all.end(), offer), 0);
}

}  // namespace
