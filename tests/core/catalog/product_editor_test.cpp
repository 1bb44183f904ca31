/*
 * Checks ProductEditor::save against a temporary database that holds one manager user and three
 * products added through a shared helper. The offer() helper builds an offer draft with a padded
 * name and tracked stock, so the expectations show save trimming the name and clearing stock for
 * offers. stored() reads back the live bundle lines as (product, quantity) pairs. The cases cover
 * writing and replacing offer components, leaving everything unchanged when a component row fails,
 * refusing empty or self-containing offers, how the track and variant switches decide the stored
 * stock, merging stock sold while a form was open, the validation messages, and refusal for a
 * cashier.
 */
#include "core/catalog/product_editor.h"
#include "core/auth/users_dao.h"
#include "core/catalog/products_dao.h"
#include "core/errors/app_error.h"
#include "support/catalog_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

struct OfferFixture : ::testing::Test {
    // Declared first because the user and product initialisers below all write through it.
    TempDatabase db;
    // Products are saved by a manager, as the editor checks.
    std::int64_t admin = db->usersDao().insertUser(UsersCompanion()
                                                       .set(&User::name, QStringLiteral("مدير"))
                                                       .set(&User::pinCode, QStringLiteral("not-a-pin"))
                                                       .set(&User::role, QStringLiteral("manager")));
    // Only the returned ids are used, as offer components and as edit targets.
    std::int64_t burger = test::addProduct(*db, QStringLiteral("برجر"), 5000, 10);
    std::int64_t cola = test::addProduct(*db, QStringLiteral("كولا"), 1500, 20);
    std::int64_t fries = test::addProduct(*db, QStringLiteral("بطاطس"), 2000, 30);

    // Every draft built here is an offer with price 7000 and the given components; tests that need
    // a plain product change the flags afterwards.
    ProductDraft offer(std::vector<OfferComponent> components) {
        ProductDraft d;
        // Padded with spaces so the stored name shows whether save trims it.
        d.name = QStringLiteral("  وجبة  ");
        d.unitPrice = 7000;
        d.isOffer = true;
        d.trackStock = true;  // an offer never keeps stock, whatever the switch said
        // Stock that should be discarded, since the stored offer is expected to hold 0.
        d.stockQty = 9;
        d.components = std::move(components);
        return d;
    }
    // getBundleLines is taken to return only live lines, so rows soft-deleted by an edit do not
    // appear here.
    std::vector<std::pair<std::int64_t, std::int64_t>> stored(std::int64_t offerId) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        for (const auto& line : db->productsDao().getBundleLines(offerId)) out.emplace_back(line.item.productId, line.item.qty);
        return out;
    }
    // Narrows the 64-bit count to int, which is ample for these tables.
    int rowCount(const QString& sql) { return static_cast<int>(db->connection().queryInt(sql)); }
};

// Traced: the padded name is stored trimmed, trackStock true is stored false, stock 9 is stored 0,
// and the two lines keep the order they were given.
TEST_F(OfferFixture, NewOfferIsWrittenWithItsComponents) {
    const auto id = ProductEditor(*db, admin).save(std::nullopt, offer({{burger, std::nullopt, 1}, {cola, std::nullopt, 2}}));
    const auto product = db->productsDao().getById(id);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->nameAr, QStringLiteral("وجبة"));
    EXPECT_TRUE(product->isOffer);
    EXPECT_FALSE(product->trackStock);
    EXPECT_FALSE(product->hasVariants);
    EXPECT_EQ(product->stockQty, 0);
    EXPECT_EQ(stored(id), (std::vector<std::pair<std::int64_t, std::int64_t>>{{burger, 1}, {cola, 2}}));
}

// A second save on the same id must leave only the fries line live and keep both earlier lines as
// rows with is_deleted set, rather than removing them.
TEST_F(OfferFixture, EditReplacesTheComponentsAndKeepsTheOldRowsMarkedDeleted) {
    ProductEditor editor(*db, admin);
    const auto id = editor.save(std::nullopt, offer({{burger, std::nullopt, 1}, {cola, std::nullopt, 2}}));
    editor.save(id, offer({{fries, std::nullopt, 3}}));
    EXPECT_EQ(stored(id), (std::vector<std::pair<std::int64_t, std::int64_t>>{{fries, 3}}));
    EXPECT_EQ(rowCount(QStringLiteral("SELECT COUNT(*) FROM product_bundle_items WHERE is_deleted = 1")), 2);
}

TEST_F(OfferFixture, FailureMidwayLeavesTheProductAndItsOldComponents) {
    ProductEditor editor(*db, admin);
    const auto id = editor.save(std::nullopt, offer({{burger, std::nullopt, 1}, {cola, std::nullopt, 2}}));
    // A snapshot of the whole row, so the new name must not have been written either.
    const auto before = db->productsDao().getById(id);
    ProductDraft changed = offer({{fries, std::nullopt, 1}, {999999, std::nullopt, 1}});  // the second row breaks its key
    changed.name = QStringLiteral("وجبة كبيرة");
    // Any std::exception is accepted; what matters is what is left behind afterwards.
    EXPECT_THROW(editor.save(id, changed), std::exception);
    EXPECT_EQ(db->productsDao().getById(id), before);
    EXPECT_EQ(stored(id), (std::vector<std::pair<std::int64_t, std::int64_t>>{{burger, 1}, {cola, 2}}));
    // The total includes deleted rows and is still 2: the fries line written before the failing
    // one did not survive, and the old lines were not marked deleted.
    EXPECT_EQ(rowCount(QStringLiteral("SELECT COUNT(*) FROM product_bundle_items")), 2);
}

// The refusal message must be exactly emptyOfferRefusal(), and the products count is compared to
// show no product row was written first.
TEST_F(OfferFixture, OfferWithoutComponentsIsRefusedAndNothingIsWritten) {
    const int productsBefore = rowCount(QStringLiteral("SELECT COUNT(*) FROM products"));
    try {
        ProductEditor(*db, admin).save(std::nullopt, offer({}));
        FAIL() << "an empty offer was saved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.userMessage(), ProductEditor::emptyOfferRefusal());
    }
    EXPECT_EQ(rowCount(QStringLiteral("SELECT COUNT(*) FROM products")), productsBefore);
}

// Once the offer flag is off, the components left in the draft are ignored and the stored lines
// are removed.
TEST_F(OfferFixture, SwitchingAnOfferOffDeletesItsComponents) {
    ProductEditor editor(*db, admin);
    const auto id = editor.save(std::nullopt, offer({{burger, std::nullopt, 1}}));
    ProductDraft plain = offer({{burger, std::nullopt, 1}});  // lines left in the draft are ignored
    plain.isOffer = false;
    plain.trackStock = false;
    editor.save(id, plain);
    EXPECT_TRUE(stored(id).empty());
    EXPECT_FALSE(db->productsDao().getById(id)->isOffer);
}

TEST_F(OfferFixture, AnOfferCannotContainItself) {
    ProductEditor editor(*db, admin);
    const auto id = editor.save(std::nullopt, offer({{burger, std::nullopt, 1}}));
    // Using the offer's own id as a component is refused, and the previous single burger line
    // stays live.
    EXPECT_THROW(editor.save(id, offer({{id, std::nullopt, 1}})), AppError);
    EXPECT_EQ(stored(id), (std::vector<std::pair<std::int64_t, std::int64_t>>{{burger, 1}}));
}

// Each case is {track, variants, storedTrack, storedQty} for a draft with stock 7 and alert 2.
// Tracking without variants keeps 7 and the alert. Tracking off stores false, 0 and 0. Variants
// force tracking on but store 0 stock and alert 0.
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
        const auto p = db->productsDao().getById(ProductEditor(*db, admin).save(std::nullopt, d));
        EXPECT_EQ(p->trackStock, c.storedTrack) << c.track << c.variants;
        EXPECT_EQ(p->stockQty, c.storedQty) << c.track << c.variants;
        // The alert level is kept only when the stock quantity is kept; otherwise it is stored as
        // 0.
        EXPECT_EQ(p->minStockAlert, c.storedQty ? 2 : 0) << c.track << c.variants;
    }
}

// No product has id 424242, so the edit must fail with the not-found message instead of inserting
// a new row.
TEST_F(OfferFixture, EditingAGoneProductIsRefused) {
    ProductDraft d;
    d.name = QStringLiteral("صنف");
    d.unitPrice = 100;
    try {
        ProductEditor(*db, admin).save(424242, d);
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.userMessage(), QStringLiteral("المنتج غير موجود"));
    }
}

// A form opened before sales were made saves without undoing them; a typed
// correction replaces the stock and the audit log names who made it.
TEST_F(OfferFixture, AnEditKeepsTheStockSoldMeanwhileAndAuditsACorrection) {
    ProductDraft d;
    d.name = QStringLiteral("برجر");
    d.unitPrice = 5500;
    d.stockQty = 10;  // as the form showed it
    // stockAsShown records what the form displayed; when stockQty still equals it, no correction
    // was typed and the saved stock is the current value, 10 − 3 = 7.
    d.stockAsShown = 10;
    db->productsDao().adjustStock(burger, -3);  // sold while the form was open
    ProductEditor(*db, admin).save(burger, d);
    EXPECT_EQ(db->productsDao().getById(burger)->stockQty, 7);
    EXPECT_EQ(db->productsDao().getById(burger)->unitPrice, 5500);
    // An unchanged stock field writes no audit entry.
    EXPECT_EQ(rowCount("SELECT COUNT(*) FROM audit_log"), 0);

    // 25 differs from the 10 shown, so it replaces the stock outright, and the audit detail names
    // the current 7, not the shown 10, as the old value.
    d.stockQty = 25;  // counted on the shelf
    ProductEditor(*db, admin).save(burger, d);
    EXPECT_EQ(db->productsDao().getById(burger)->stockQty, 25);
    EXPECT_EQ(db->connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE action = 'stock_corrected' AND "
                                        "user_id = ? AND details = 'برجر: المخزون من 7 إلى 25'",
                                        {admin}),
              1);
}

// The product's rules hold for every writer, not only the form; a cashier
// may not write at all.
TEST_F(OfferFixture, TheEditorRefusesWhatTheFormWouldAndNamesATakenCode) {
    // Gives cola a live variant whose SKU is V-100, used both for the SKU clash and for the
    // variants-off refusal below.
    db->productsDao().insertVariant(ProductVariantsCompanion()
                                        .set(&ProductVariant::productId, cola)
                                        .set(&ProductVariant::size, std::optional<QString>("L"))
                                        .set(&ProductVariant::sku, std::optional<QString>("V-100")));
    // Set by raw SQL so fries holds barcode 6221 without going through the editor.
    db->connection().execute("UPDATE products SET barcode = '6221' WHERE id = ?", {fries});
    // A draft that saves cleanly; each case changes one field to break a single rule.
    auto base = [] {
        ProductDraft d;
        d.name = QStringLiteral("صنف");
        d.unitPrice = 1000;
        d.stockQty = 5;
        return d;
    };
    struct Case {
        const char* what;
        std::function<void(ProductDraft&)> change;
        QString problem;
    };
    // Prices are in hundredths: the ceiling shown as 1000000000.00 is 100,000,000,000 units, so
    // one unit more is refused. The padded barcode " 6221 " still clashes, so it is compared after
    // trimming, and a variant's SKU counts as a taken barcode.
    const std::vector<Case> cases{
        {"a negative cost", [](ProductDraft& d) { d.costPrice = -1; }, "لا يمكن أن يكون المبلغ سالبًا"},
        {"a negative stock", [](ProductDraft& d) { d.stockQty = -3; }, "الكمية لا تكون سالبة"},
        {"no price", [](ProductDraft& d) { d.unitPrice = 0; }, "السعر مطلوب"},
        {"a price past the ceiling", [](ProductDraft& d) { d.unitPrice = 100'000'000'001; },
         "المبلغ أكبر من الحد المسموح (1000000000.00)"},
        {"a NUL in the name", [](ProductDraft& d) { d.name = QString("شا") + QChar(0) + "ي"; },
         "الاسم يحتوي على رموز غير مقروءة"},
        {"another product's barcode", [](ProductDraft& d) { d.barcode = " 6221 "; }, "هذا الباركود مستخدم لمنتج آخر: بطاطس"},
        {"a variant's SKU", [](ProductDraft& d) { d.barcode = "V-100"; }, "هذا الباركود مستخدم لمتغير آخر: كولا - L"},
    };
    // Taken before the loop so the check after it proves no refused draft wrote a row.
    const auto products = rowCount("SELECT COUNT(*) FROM products");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProductDraft d = base();
        c.change(d);
        try {
            // ADD_FAILURE rather than FAIL, so the loop goes on to the remaining cases when one
            // saves.
            ProductEditor(*db, admin).save(std::nullopt, d);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.userMessage(), c.problem);
        }
    }
    EXPECT_EQ(rowCount("SELECT COUNT(*) FROM products"), products);
    // A product with live variants keeps counting on them.
    ProductDraft colaDraft = base();
    colaDraft.name = QStringLiteral("كولا");
    try {
        ProductEditor(*db, admin).save(cola, colaDraft);
        ADD_FAILURE() << "switched variants off over a live one";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.userMessage(), "لهذا المنتج مقاسات أو ألوان؛ احذفها أولاً من شاشة المتغيرات");
    }
    // Its own barcode is no conflict when the product is edited.
    ProductDraft own = base();
    own.name = QStringLiteral("بطاطس");
    own.barcode = "6221";
    // Saving fries with its own barcode succeeds and returns the same id.
    EXPECT_EQ(ProductEditor(*db, admin).save(fries, own), fries);

    const auto cashier = db->usersDao().insertUser(UsersCompanion()
                                                       .set(&User::name, QStringLiteral("كاشير"))
                                                       .set(&User::pinCode, QStringLiteral("not-a-pin"))
                                                       .set(&User::role, QStringLiteral("cashier")));
    // The cashier's draft is valid, so only the role can cause this refusal, and the products
    // count shows nothing was written.
    EXPECT_THROW(ProductEditor(*db, cashier).save(std::nullopt, base()), AppError);
    EXPECT_EQ(rowCount("SELECT COUNT(*) FROM products"), products);
}

}  // namespace
