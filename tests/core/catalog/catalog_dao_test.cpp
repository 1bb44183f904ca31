/*
 * Exercises the products and categories data access objects, each test on a fresh temporary
 * database. It covers barcode and SKU lookups, the name search and its trigram index, stock
 * adjustments, variants, bundle lines, low stock, category listings and live query notifications.
 * The two helpers below build rows with only the columns a test cares about, plus fixed defaults,
 * and the test reads them back through the DAO. The search tests compare the DAO's results with a
 * raw LIKE query over the same table, so the index is checked without relying on how it is built.
 * Live query tests call test::processEvents() before checking, because only the first callback
 * arrives at once.
 */
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/database/schema.h"
#include "core/database/table_ops.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <QThread>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// Inserts an active or inactive product with a fixed unit price of 1000 and returns the new id.
// The barcode stays empty unless one is given.
std::int64_t addProduct(AppDatabase& db, const QString& name, std::optional<QString> barcode = std::nullopt,
                        bool active = true) {
    return db.productsDao().insertProduct(ProductsCompanion()
                                              .set(&Product::nameAr, name)
                                              .set(&Product::barcode, barcode)
                                              .set(&Product::unitPrice, std::int64_t{1000})
                                              .set(&Product::isActive, active));
}

// Inserts a category with a fixed icon and colour. A null type leaves the category without a
// business type, which the listing test uses to show such a category is kept out of the per-type
// lists.
std::int64_t addCategory(AppDatabase& db, const QString& name, std::optional<QString> type, std::int64_t order,
                         bool active = true) {
    return db.categoriesDao().insertCategory(CategoriesCompanion()
                                                 .set(&Category::nameAr, name)
                                                 .set(&Category::icon, QString("local_cafe"))
                                                 .set(&Category::color, QString("#0F766E"))
                                                 .set(&Category::businessType, type)
                                                 .set(&Category::sortOrder, order)
                                                 .set(&Category::isActive, active));
}

}  // namespace

// Two products share barcode 123, and the lookup returns whichever has the later updatedAt.
// Pushing the older one a day ahead makes it win even though it was inserted first; pushing the
// newer one two days ahead makes that one win. The query is trimmed first, so an all-blank query
// finds nothing.
TEST(ProductsDao, BarcodeLookupTrimsAndPrefersTheMostRecentlyUpdated) {
    TempDatabase t;
    auto& dao = t->productsDao();
    const auto older = addProduct(*t, "قديم", QString("123"));
    const auto newer = addProduct(*t, "جديد", QString("123"));
    auto p = *dao.getById(older);
    dao.updateProduct(db::withField(p, &Product::updatedAt, QDateTime::currentDateTime().addDays(1)));
    EXPECT_EQ(dao.getByBarcode("  123  ")->id, older);
    p = *dao.getById(newer);
    dao.updateProduct(db::withField(p, &Product::updatedAt, QDateTime::currentDateTime().addDays(2)));
    EXPECT_EQ(dao.getByBarcode("123")->id, newer);
    EXPECT_FALSE(dao.getByBarcode("   ").has_value());
    EXPECT_FALSE(dao.getByBarcode("999").has_value());
}

// A soft-deleted product stays reachable by id but drops out of all(), search and barcode lookup.
// An inactive product is still listed by all() and reachable by id, but activeProducts() leaves it
// out.
TEST(ProductsDao, DeletedAndInactiveProductsOnlyReachGetById) {
    TempDatabase t;
    auto& dao = t->productsDao();
    const auto id = addProduct(*t, "قهوة", QString("555"));
    const auto inactive = addProduct(*t, "شاي", QString("556"), false);
    // This deletes through the flag rather than removing the row, which is why getById still finds
    // it.
    dao.updateProduct(db::withField(*dao.getById(id), &Product::isDeleted, true));
    EXPECT_TRUE(dao.getById(id).has_value());
    EXPECT_TRUE(dao.getById(inactive).has_value());
    EXPECT_EQ(dao.all().size(), 1u);  // inactive included, deleted not
    // The list is empty because the only undeleted product is the inactive one.
    EXPECT_TRUE(dao.activeProducts().empty());
    EXPECT_TRUE(dao.search("قهوة").empty());
    EXPECT_FALSE(dao.getByBarcode("555").has_value());
}

// Names match by substring and barcodes only in full. LIKE wildcards in the query are not escaped.
TEST(ProductsDao, SearchMatchesNameFragmentsOrExactBarcode) {
    TempDatabase t;
    addProduct(*t, "قهوة تركي", QString("111"));
    addProduct(*t, "Coffee Latte", QString("222"));
    auto& dao = t->productsDao();
    EXPECT_EQ(dao.search("تركي").size(), 1u);
    EXPECT_EQ(dao.search("coffee").size(), 1u);  // LIKE ignores Latin case
    EXPECT_EQ(dao.search("222").size(), 1u);
    EXPECT_EQ(dao.search("22").size(), 0u);  // barcodes match whole
    EXPECT_EQ(dao.search("%").size(), 2u);   // wildcards act as written
}

namespace {

// The ids a plain LIKE scan finds: what the search must return, in id order.
std::vector<std::int64_t> likeScanIds(AppDatabase& db, const QString& query) {
    // ?1 appears twice, so one bound value serves both the name fragment and the exact barcode
    // test. The filter hides inactive and deleted rows, just as search must.
    auto& st = db.connection().prepare(
        "SELECT id FROM products WHERE (name_ar LIKE '%' || ?1 || '%' OR barcode = ?1) AND is_active = 1 AND "
        "is_deleted = 0 ORDER BY id");
    st.bindAll({query});
    std::vector<std::int64_t> ids;
    while (st.step()) ids.push_back(st.intValue(0));
    // Resetting leaves the prepared statement ready to be bound and stepped again on the next
    // call.
    st.reset();
    return ids;
}

// This keeps the DAO's own order, so comparing with likeScanIds also requires search to return
// rows in id order.
std::vector<std::int64_t> searchIds(AppDatabase& db, const QString& query) {
    std::vector<std::int64_t> ids;
    for (const auto& p : db.productsDao().search(query)) ids.push_back(p.id);
    return ids;
}

// The texts probe the index in several ways: Arabic fragments that span a space, ASCII in both
// cases, LIKE wildcards, accented letters in both cases, one- and two-character texts, whole
// barcodes and the empty string. LIKE turns the empty string into '%%', so it matches every
// active, undeleted product.
const QStringList kSearchTexts{"قهوة", "هوة ت", "تركي", "COFFEE", "coffee", "Cof_ee", "ff%te", "é", "ÉCLAIR",
                               "éclair", "ab", "%", "_", "222", "1234567", "شاي أخضر", "ي أ", "x", ""};

// expectedNonEmpty catches a broken setup in which both sides come back empty and agree for that
// reason alone. A failing comparison names the text that differed.
void expectSearchMatchesLikeScan(AppDatabase& db, int expectedNonEmpty) {
    int nonEmpty = 0;
    for (const auto& text : kSearchTexts) {
        const auto expected = likeScanIds(db, text);
        EXPECT_EQ(searchIds(db, text), expected) << text.toStdString();
        if (!expected.empty()) ++nonEmpty;
    }
    EXPECT_EQ(nonEmpty, expectedNonEmpty);
}

}  // namespace

// The trigram index narrows the scan but never changes what matches: Latin case
// folded as LIKE folds it (ASCII only), wildcards as written, short texts,
// renames and deletions followed.
TEST(ProductsDao, SearchFindsExactlyWhatALikeScanFinds) {
    // Of the 19 texts, only ÉCLAIR and x match nothing: LIKE does not fold É to é, and no name
    // contains x. That leaves 17 texts with results.
    TempDatabase t;
    addProduct(*t, "قهوة تركي", QString("111"));
    addProduct(*t, "Coffee Latte", QString("222"));
    const auto eclair = addProduct(*t, "éclair au café", QString("1234567"));
    addProduct(*t, "شاي أخضر", QString("333"));
    // This product is inactive, so the Arabic texts must not return it even though its name
    // contains them.
    addProduct(*t, "شاي أخضر معطل", QString("334"), false);
    const auto abc = addProduct(*t, "abc", QString("444"));
    expectSearchMatchesLikeScan(*t, 17);

    auto& dao = t->productsDao();
    // The rename must drop the old name's index entries and add the new ones. The raw DELETE
    // bypasses the DAO, so the later checks show the index follows changes made outside it too.
    dao.updateProduct(db::withField(*dao.getById(eclair), &Product::nameAr, QString("ÉCLAIR")));
    t->connection().execute("DELETE FROM products WHERE id = ?", {abc});
    EXPECT_TRUE(dao.search("éclair").empty());   // LIKE leaves non-ASCII case alone
    EXPECT_EQ(dao.search("ÉCLAIR").size(), 1u);  // the renamed row is found by its new name
    EXPECT_TRUE(dao.search("abc").empty());
    // Now é and éclair lose the renamed row, ab loses the deleted abc, and x still matches
    // nothing, so 19 minus 4 leaves 15.
    expectSearchMatchesLikeScan(*t, 15);
}

// Reopening after the search table is dropped must rebuild it from the existing products, not just
// recreate it empty. With only two products, eight texts match nothing (é, ÉCLAIR, éclair, ab,
// 1234567, the two tea texts, x), which leaves 11.
TEST(ProductsDao, AFileWithoutTheNameSearchGetsItFilledOnOpen) {
    TempDatabase t;
    addProduct(*t, "قهوة تركي", QString("111"));
    addProduct(*t, "Coffee Latte", QString("222"));
    t->connection().exec(QStringLiteral("DROP TABLE %1").arg(db::kProductNameSearch));
    t.reopen();
    EXPECT_EQ(t->productsDao().search("تركي").size(), 1u);
    EXPECT_EQ(t->productsDao().search("latte").size(), 1u);
    expectSearchMatchesLikeScan(*t, 11);
}

// adjustStock adds a signed delta and returns the number of rows changed, so an unknown id gives 0
// rather than throwing. Stock may go below zero: 0 - 3 = -3.
TEST(ProductsDao, StockAdjustmentsReportChangedRows) {
    TempDatabase t;
    auto& dao = t->productsDao();
    const auto id = addProduct(*t, "مياه");
    EXPECT_EQ(dao.adjustStock(id, -3), 1);
    EXPECT_EQ(dao.getById(id)->stockQty, -3);
    EXPECT_EQ(dao.adjustStock(999, 5), 0);
    // A variant inserted with only its product set starts at stock 0, so adding 4 reads back as 4.
    const auto v = dao.insertVariant(ProductVariantsCompanion().set(&ProductVariant::productId, id));
    EXPECT_EQ(dao.adjustVariantStock(v, 4), 1);
    EXPECT_EQ(dao.getVariantById(v)->stockQty, 4);
    EXPECT_EQ(dao.adjustVariantStock(999, 4), 0);
}

// Unlike products, a soft-deleted variant is hidden even from lookup by id. SKU lookup trims its
// input and ignores whether the parent product is active. An empty SKU finds nothing.
TEST(ProductsDao, VariantLookupsSkipDeletedVariants) {
    TempDatabase t;
    auto& dao = t->productsDao();
    const auto pid = addProduct(*t, "قميص", std::nullopt, false);
    const auto v1 = dao.insertVariant(ProductVariantsCompanion()
                                          .set(&ProductVariant::productId, pid)
                                          .set(&ProductVariant::sku, std::optional<QString>("SKU-1")));
    dao.insertVariant(ProductVariantsCompanion()
                          .set(&ProductVariant::productId, pid)
                          .set(&ProductVariant::sku, std::optional<QString>("SKU-2")));
    EXPECT_EQ(dao.getVariantBySku(" SKU-1 ")->id, v1);  // the parent's state plays no part
    dao.updateVariant(db::withField(*dao.getVariantById(v1), &ProductVariant::isDeleted, true));
    EXPECT_FALSE(dao.getVariantBySku("SKU-1").has_value());
    EXPECT_FALSE(dao.getVariantById(v1).has_value());
    EXPECT_EQ(dao.getVariants(pid).size(), 1u);
    EXPECT_FALSE(dao.getVariantBySku("").has_value());
}

// After the lines are saved, fries is deactivated and the cola's variant is deleted. The fries
// line must vanish, while the cola line stays but has no variant. Burger comes before cola, as
// saved.
TEST(ProductsDao, BundleLinesSkipUnsellableComponentsAndKeepLinesWithDeletedVariants) {
    TempDatabase t;
    auto& dao = t->productsDao();
    const auto offer = addProduct(*t, "عرض");
    const auto burger = addProduct(*t, "برجر");
    const auto fries = addProduct(*t, "بطاطس");
    const auto cola = addProduct(*t, "كولا");
    const auto large = dao.insertVariant(ProductVariantsCompanion().set(&ProductVariant::productId, cola));
    // Fries has no qty set, and the cola line names the large variant.
    std::vector<ProductBundleItemsCompanion> items{
        ProductBundleItemsCompanion()
            .set(&ProductBundleItem::productId, burger)
            .set(&ProductBundleItem::qty, std::int64_t{2}),
        ProductBundleItemsCompanion().set(&ProductBundleItem::productId, fries),
        ProductBundleItemsCompanion()
            .set(&ProductBundleItem::productId, cola)
            .set(&ProductBundleItem::variantId, std::optional<std::int64_t>(large)),
    };
    dao.replaceBundleItems(offer, items);
    dao.updateProduct(db::withField(*dao.getById(fries), &Product::isActive, false));
    dao.updateVariant(db::withField(*dao.getVariantById(large), &ProductVariant::isDeleted, true));

    const auto lines = dao.getBundleLines(offer);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].product.id, burger);
    EXPECT_EQ(lines[0].item.qty, 2);
    // replaceBundleItems sets the offer id itself; the companions never set it.
    EXPECT_EQ(lines[0].item.offerProductId, offer);
    EXPECT_EQ(lines[1].product.id, cola);
    EXPECT_FALSE(lines[1].variant.has_value());

    // Replacing keeps the old rows as deleted history; an empty list leaves none active.
    dao.replaceBundleItems(offer, {});
    EXPECT_TRUE(dao.getBundleLines(offer).empty());
    // All three rows from the first replacement are now marked deleted rather than removed.
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM product_bundle_items WHERE is_deleted = 1"), 3);
}

// The replacement runs as one unit. When the foreign key rejects product 999, the burger row
// already written is rolled back. The old line, id 1, stays active rather than being replaced by a
// re-inserted copy.
TEST(ProductsDao, AFailedBundleReplacementChangesNothing) {
    TempDatabase t;
    auto& dao = t->productsDao();
    const auto offer = addProduct(*t, "عرض");
    const auto burger = addProduct(*t, "برجر");
    dao.replaceBundleItems(offer, {ProductBundleItemsCompanion().set(&ProductBundleItem::productId, burger)});
    // The second component names a product that does not exist: foreign key fails.
    EXPECT_THROW(dao.replaceBundleItems(
                     offer, {ProductBundleItemsCompanion().set(&ProductBundleItem::productId, burger),
                             ProductBundleItemsCompanion().set(&ProductBundleItem::productId, std::int64_t{999})}),
                 DatabaseError);
    const auto lines = dao.getBundleLines(offer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].item.id, 1);
}

// A product counts as low stock when its stock is tracked, its threshold is above zero and its
// stock is at or below the threshold. So 3 ≤ 5 and 5 ≤ 5 qualify and 6 does not. The -5 with
// threshold 0 and the untracked 1 are both left out.
TEST(ProductsDao, LowStockNeedsAThresholdAndTrackedStock) {
    TempDatabase t;
    auto& dao = t->productsDao();
    auto mk = [&](const char* name, std::int64_t stock, std::int64_t min, bool track) {
        dao.insertProduct(ProductsCompanion()
                              .set(&Product::nameAr, QString(name))
                              .set(&Product::unitPrice, std::int64_t{1})
                              .set(&Product::stockQty, stock)
                              .set(&Product::minStockAlert, min)
                              .set(&Product::trackStock, track));
    };
    mk("zero threshold", -5, 0, true);
    mk("low", 3, 5, true);
    mk("at threshold", 5, 5, true);
    mk("fine", 6, 5, true);
    mk("untracked", 1, 5, false);
    QStringList names;
    for (const auto& p : dao.lowStock()) names << p.nameAr;
    // Sorting first keeps the check independent of the order lowStock returns.
    names.sort();
    EXPECT_EQ(names, QStringList({"at threshold", "low"}));
}

// all() lists every undeleted category, inactive and untyped ones included, by sortOrder (0, 1, 2,
// 5). forBusinessType also drops inactive ones, manageForBusinessType keeps them, and both leave
// out the untyped category.
TEST(CategoriesDao, ListsByBusinessTypeAndSortOrder) {
    TempDatabase t;
    auto& dao = t->categoriesDao();
    addCategory(*t, "حلويات", QString("restaurant"), 5);
    addCategory(*t, "مشروبات", QString("restaurant"), 1);
    addCategory(*t, "مخفية", QString("restaurant"), 2, false);
    addCategory(*t, "بلا نوع", std::nullopt, 0);
    const auto removed = addCategory(*t, "محذوفة", QString("restaurant"), 3);
    // A removed category drops out of all three listings.
    dao.removeCategory(removed);

    auto names = [](const std::vector<Category>& cats) {
        QStringList out;
        for (const auto& c : cats) out << c.nameAr;
        return out;
    };
    EXPECT_EQ(names(dao.all()), QStringList({"بلا نوع", "مشروبات", "مخفية", "حلويات"}));
    EXPECT_EQ(names(dao.forBusinessType("restaurant")), QStringList({"مشروبات", "حلويات"}));
    EXPECT_EQ(names(dao.manageForBusinessType("restaurant")), QStringList({"مشروبات", "مخفية", "حلويات"}));
    EXPECT_TRUE(dao.forBusinessType("grocery").empty());
}

// watchAll calls back once at subscription with the current rows. After that it calls back once
// per committed write that touches products, once queued events are processed.
TEST(LiveQueries, RefreshAfterCommitsButNotAfterRollbacks) {
    TempDatabase t;
    std::vector<std::size_t> sizes;
    auto sub = t->productsDao().watchAll([&](std::vector<Product> rows) { sizes.push_back(rows.size()); });
    ASSERT_EQ(sizes, std::vector<std::size_t>{0});  // current result at once

    addProduct(*t, "قهوة");
    test::processEvents();
    EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1}));

    // One notification for a whole transaction.
    t->transaction([&] {
        addProduct(*t, "شاي");
        addProduct(*t, "كاكاو");
    });
    test::processEvents();
    EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1, 3}));

    // The exception rolls the insert back and passes out of transaction(). No notification
    // follows, so the list keeps three entries.
    EXPECT_THROW(t->transaction([&] {
        addProduct(*t, "لن يُحفظ");
        throw std::runtime_error("abort");
    }),
                 std::runtime_error);
    test::processEvents();
    EXPECT_EQ(sizes.size(), 3u);

    // Writes to other tables do not wake a products query.
    addCategory(*t, "مشروبات", QString("restaurant"), 1);
    test::processEvents();
    EXPECT_EQ(sizes.size(), 3u);

    // Resetting the subscription handle stops further callbacks, so the later insert adds nothing.
    sub.reset();
    addProduct(*t, "بعد الإلغاء");
    test::processEvents();
    EXPECT_EQ(sizes.size(), 3u);
}
