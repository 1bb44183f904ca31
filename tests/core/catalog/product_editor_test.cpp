#include "core/catalog/product_editor.h"
#include "core/catalog/products_dao.h"
#include "core/errors/app_error.h"
#include "support/catalog_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

struct OfferFixture : ::testing::Test {
    TempDatabase db;
    std::int64_t burger = test::addProduct(*db, QStringLiteral("برجر"), 5000, 10);
    std::int64_t cola = test::addProduct(*db, QStringLiteral("كولا"), 1500, 20);
    std::int64_t fries = test::addProduct(*db, QStringLiteral("بطاطس"), 2000, 30);

    ProductDraft offer(std::vector<OfferComponent> components) {
        ProductDraft d;
        d.name = QStringLiteral("  وجبة  ");
        d.unitPrice = 7000;
        d.isOffer = true;
        d.trackStock = true;  // an offer never keeps stock, whatever the switch said
        d.stockQty = 9;
        d.components = std::move(components);
        return d;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> stored(std::int64_t offerId) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (const auto& line : db->productsDao().getBundleLines(offerId)) out.emplace_back(line.item.productId, line.item.qty);
        return out;
    }
    int rowCount(const QString& sql) { return static_cast<int>(db->connection().queryInt(sql)); }
};

TEST_F(OfferFixture, NewOfferIsWrittenWithItsComponents) {
    const auto id = ProductEditor(*db).save(std::nullopt, offer({{burger, std::nullopt, 1}, {cola, std::nullopt, 2}}));
    const auto product = db->productsDao().getById(id);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->nameAr, QStringLiteral("وجبة"));
    EXPECT_TRUE(product->isOffer);
    EXPECT_FALSE(product->trackStock);
    EXPECT_FALSE(product->hasVariants);
    EXPECT_EQ(product->stockQty, 0);
    EXPECT_EQ(stored(id), (std::vector<std::pair<std::int64_t, std::int64_t>>{{burger, 1}, {cola, 2}}));
}

TEST_F(OfferFixture, EditReplacesTheComponentsAndKeepsTheOldRowsMarkedDeleted) {
    ProductEditor editor(*db);
    const auto id = editor.save(std::nullopt, offer({{burger, std::nullopt, 1}, {cola, std::nullopt, 2}}));
    editor.save(id, offer({{fries, std::nullopt, 3}}));
    EXPECT_EQ(stored(id), (std::vector<std::pair<std::int64_t, std::int64_t>>{{fries, 3}}));
    EXPECT_EQ(rowCount(QStringLiteral("SELECT COUNT(*) FROM product_bundle_items WHERE is_deleted = 1")), 2);
}

TEST_F(OfferFixture, FailureMidwayLeavesTheProductAndItsOldComponents) {
    ProductEditor editor(*db);
    const auto id = editor.save(std::nullopt, offer({{burger, std::nullopt, 1}, {cola, std::nullopt, 2}}));
    const auto before = db->productsDao().getById(id);
    ProductDraft changed = offer({{fries, std::nullopt, 1}, {999999, std::nullopt, 1}});  // the second row breaks its key
    changed.name = QStringLiteral("وجبة كبيرة");
    EXPECT_THROW(editor.save(id, changed), std::exception);
    EXPECT_EQ(db->productsDao().getById(id), before);
    EXPECT_EQ(stored(id), (std::vector<std::pair<std::int64_t, std::int64_t>>{{burger, 1}, {cola, 2}}));
    EXPECT_EQ(rowCount(QStringLiteral("SELECT COUNT(*) FROM product_bundle_items")), 2);
}

TEST_F(OfferFixture, OfferWithoutComponentsIsRefusedAndNothingIsWritten) {
    const int productsBefore = rowCount(QStringLiteral("SELECT COUNT(*) FROM products"));
    try {
        ProductEditor(*db).save(std::nullopt, offer({}));
        FAIL() << "an empty offer was saved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.userMessage(), ProductEditor::emptyOfferRefusal());
    }
    EXPECT_EQ(rowCount(QStringLiteral("SELECT COUNT(*) FROM products")), productsBefore);
}

TEST_F(OfferFixture, SwitchingAnOfferOffDeletesItsComponents) {
    ProductEditor editor(*db);
    const auto id = editor.save(std::nullopt, offer({{burger, std::nullopt, 1}}));
    ProductDraft plain = offer({{burger, std::nullopt, 1}});  // lines left in the draft are ignored
    plain.isOffer = false;
    plain.trackStock = false;
    editor.save(id, plain);
    EXPECT_TRUE(stored(id).empty());
    EXPECT_FALSE(db->productsDao().getById(id)->isOffer);
}

TEST_F(OfferFixture, AnOfferCannotContainItself) {
    ProductEditor editor(*db);
    const auto id = editor.save(std::nullopt, offer({{burger, std::nullopt, 1}}));
    EXPECT_THROW(editor.save(id, offer({{id, std::nullopt, 1}})), AppError);
    EXPECT_EQ(stored(id), (std::vector<std::pair<std::int64_t, std::int64_t>>{{burger, 1}}));
}

TEST_F(OfferFixture, StockFieldsFollowTheSwitches) {
    struct Case {
        bool track, variants;
        bool storedTrack;
        std::int64_t storedQty;
    };
    const Case cases[] = {{true, false, true, 7}, {false, false, false, 0}, {false, true, true, 0}, {true, true, true, 0}};
    for (const auto& c : cases) {
        ProductDraft d;
        d.name = QStringLiteral("صنف");
        d.unitPrice = 100;
        d.trackStock = c.track;
        d.hasVariants = c.variants;
        d.stockQty = 7;
        d.minStockAlert = 2;
        const auto p = db->productsDao().getById(ProductEditor(*db).save(std::nullopt, d));
        EXPECT_EQ(p->trackStock, c.storedTrack) << c.track << c.variants;
        EXPECT_EQ(p->stockQty, c.storedQty) << c.track << c.variants;
        EXPECT_EQ(p->minStockAlert, c.storedQty ? 2 : 0) << c.track << c.variants;
    }
}

TEST_F(OfferFixture, EditingAGoneProductIsRefused) {
    ProductDraft d;
    d.name = QStringLiteral("صنف");
    d.unitPrice = 100;
    try {
        ProductEditor(*db).save(424242, d);
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.userMessage(), QStringLiteral("المنتج غير موجود"));
    }
}

}  // namespace
