/*
 * Tests the product form view model and the inventory list model on a temporary database with a
 * manager signed in. The form cases cover typed amounts read from Western or Arabic-Indic digits
 * with either decimal mark, or refused with a message; fields loaded once and then left to the
 * user's typing; a category kept whichever of product id and business type arrives first; and
 * offer components that merge and can be emptied. The inventory cases check that a QML-style
 * construction reads nothing until complete, that new products appear, and that short searches run
 * on a worker with paging and a capped count.
 */
#include "core/auth/auth_notifier.h"
#include "core/auth/pin_hasher.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/database/database_provider.h"
#include "product_form_view_model.h"
#include "inventory_list_model.h"
#include "support/catalog_rows.h"
#include "support/staff.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {

// A manager signed in: the catalog checks who saves.
struct ProductFormFixture : ::testing::Test {
    TempDatabase db;
    AuthNotifier auth{*db};
    // The database is installed before the manager is added and signed in with PIN 2468, so every
    // test starts signed in.
    ProductFormFixture() {
        DatabaseProvider::install(db.db.get());
        test::addStaff(*db, QStringLiteral("manager"), std::nullopt, PinHasher::hash(QStringLiteral("2468")));
        auth.signIn(QStringLiteral("2468"));
    }
    // Uninstalls the database so a later test never reaches this fixture's database after it is
    // gone.
    ~ProductFormFixture() override { DatabaseProvider::install(nullptr); }
};

TEST_F(ProductFormFixture, TypedAmountsAreReadOrRefusedInArabic) {
    struct Case {
        QString price, cost;
        QString priceError, costError;
        std::int64_t storedPrice;
    };
    // Amounts are stored in hundredths: "12,5" becomes 1250 with the comma read as a decimal
    // point, "12.345" rounds to 1235, and Arabic-Indic "٣٥٫٥" becomes 3550. A storedPrice of 0
    // marks a case that must be refused.
    const std::vector<Case> cases{
        {"12,5", "", "", "", 1250},
        {"12.345", "10", "", "", 1235},
        {"٣٥٫٥", "٢", "", "", 3550},
        {"inf", "", "السعر غير صالح", "", 0},
        {"nan", "", "السعر غير صالح", "", 0},
        {"1e30", "", "السعر غير صالح", "", 0},
        {"99999999999999999999", "", "المبلغ أكبر من الحد المسموح (1000000000.00)", "", 0},
        {"0", "", "السعر مطلوب", "", 0},
        {"", "", "السعر مطلوب", "", 0},
        {"-1", "", "السعر مطلوب", "", 0},
        {"10", "-1", "", "لا يمكن أن يكون المبلغ سالبًا", 0},
        {"10", "nan", "", "سعر التكلفة غير صالح", 0},
    };
    for (const auto& c : cases) {
        // A fresh view model for each case, so no error or saved id carries over from the case
        // before.
        ProductFormViewModel vm;
        vm.setAuth(&auth);
        vm.setName(QStringLiteral("صنف"));
        vm.setSalePrice(c.price);
        vm.setCostPrice(c.cost);
        QSignalSpy saved(&vm, &ProductFormViewModel::finished);
        const bool ok = vm.save();
        EXPECT_EQ(vm.priceError(), c.priceError) << c.price.toStdString();
        EXPECT_EQ(vm.costError(), c.costError) << c.cost.toStdString();
        // The save succeeds exactly when the case expects a stored price.
        EXPECT_EQ(ok, c.storedPrice > 0) << c.price.toStdString();
        if (ok) {
            ASSERT_EQ(saved.size(), 1);
            EXPECT_EQ(saved.at(0), (QVariantList{true, "تم إضافة المنتج"}));
            EXPECT_EQ(db->productsDao().getById(vm.savedProductId())->unitPrice, c.storedPrice);
        }
    }
}

TEST_F(ProductFormFixture, FieldsAreFilledOnceAndTypingIsKept) {
    const auto id = test::addProduct(*db, QStringLiteral("شاي"), 1250, 4);
    ProductFormViewModel vm;
    vm.setAuth(&auth);
    QSignalSpy loaded(&vm, &ProductFormViewModel::loaded);
    // Setting the id loads the product's fields; the stored 1250 shows as "12.50".
    vm.setProductId(id);
    EXPECT_EQ(vm.name(), QStringLiteral("شاي"));
    EXPECT_EQ(vm.salePrice(), QStringLiteral("12.50"));
    vm.setName(QString());  // the user cleared the name
    vm.setSalePrice(QStringLiteral("13"));
    // Setting the same id again, and then a business type, must not reload the fields: loaded
    // fires once and the user's edits stay.
    vm.setProductId(id);  // a redraw sets the same id again
    vm.setBusinessType(QStringLiteral("restaurant"));
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(vm.name(), QString());
    EXPECT_EQ(vm.salePrice(), QStringLiteral("13"));
    // The name the user cleared is what gets validated, so the save is refused.
    EXPECT_FALSE(vm.save());
    EXPECT_EQ(vm.nameError(), QStringLiteral("الاسم مطلوب"));
}

// The screen hands the form its product and its business type in either
// order; a product of a fashion shop's category kept "none" when the id came
// first, and saving then took the product out of its category.
TEST_F(ProductFormFixture, EditingKeepsTheCategoryWhicheverSettingComesFirst) {
    const auto shoes = db->categoriesDao().insertCategory(
        CategoriesCompanion()
            .set(&Category::nameAr, QStringLiteral("أحذية"))
            .set(&Category::icon, QStringLiteral("store"))
            .set(&Category::color, QStringLiteral("#F97316"))
            .set(&Category::businessType, std::optional<QString>(QStringLiteral("fashion"))));
    const auto id = test::addProduct(*db, QStringLiteral("حذاء رياضي"), 95000, 12);
    // Puts the product directly into the fashion category, so the form must read that category
    // back.
    db->connection().execute(QStringLiteral("UPDATE products SET category_id = ? WHERE id = ?"), {shoes, id});
    // The category must survive both orders of setting the product id and the business type.
    for (const bool idFirst : {true, false}) {
        ProductFormViewModel vm;
        vm.setAuth(&auth);
        if (idFirst) vm.setProductId(id);
        vm.setBusinessType(QStringLiteral("fashion"));
        if (!idFirst) vm.setProductId(id);
        EXPECT_EQ(vm.categoryId(), shoes) << idFirst;
        EXPECT_EQ(vm.categoryOptions().at(vm.categoryIndex()).toMap().value("name").toString(),
                  QStringLiteral("أحذية"));
        ASSERT_TRUE(vm.save()) << idFirst;
        EXPECT_EQ(db->productsDao().getById(id)->categoryId, std::optional<std::int64_t>(shoes)) << idFirst;
    }
    // Seen from another business type the category is not offered: it shows and saves as none.
    ProductFormViewModel other;
    other.setAuth(&auth);
    other.setProductId(id);
    other.setBusinessType(QStringLiteral("restaurant"));
    // Index 0 is the "none" option, with id 0; saving from here would clear the product's
    // category.
    EXPECT_EQ(other.categoryIndex(), 0);
    EXPECT_EQ(other.categoryId(), 0);
}

TEST_F(ProductFormFixture, OfferComponentsMergeAndAnEmptyOfferIsRefused) {
    const auto tea = test::addProduct(*db, QStringLiteral("شاي"), 1000, 4);
    ProductFormViewModel vm;
    vm.setAuth(&auth);
    vm.setName(QStringLiteral("عرض"));
    vm.setSalePrice(QStringLiteral("20"));
    // An offer with no components is refused at save time with an error text.
    vm.toggleOffer(true);
    EXPECT_FALSE(vm.save());
    EXPECT_EQ(vm.errorText(), QStringLiteral("حدث خطأ: أضف مكوّن واحد على الأقل للعرض"));
    vm.addComponent(tea, 0, QStringLiteral("شاي"));
    // The same product added twice merges into one component with quantity 2.
    vm.addComponent(tea, 0, QStringLiteral("شاي"));
    ASSERT_EQ(vm.components().size(), 1);
    EXPECT_EQ(vm.components()[0].toMap()["qtyText"], QStringLiteral("الكمية داخل العرض: 2"));
    // Each decrease lowers the quantity by one; at zero the component is removed, leaving the list
    // empty.
    vm.decreaseComponent(0);
    vm.decreaseComponent(0);
    EXPECT_TRUE(vm.components().isEmpty());
    vm.addComponent(tea, 0, QStringLiteral("شاي"));
    ASSERT_TRUE(vm.save());
    const auto offerId = vm.savedProductId();
    // The saved offer has one bundle line, for the single tea component.
    EXPECT_EQ(db->productsDao().getBundleLines(offerId).size(), 1u);
}

TEST_F(ProductFormFixture, NewProductIsFoundInTheInventoryList) {
    InventoryListModel list;
    list.start();
    // Waits for the first count of figures, so before is a settled count.
    ASSERT_TRUE(test::waitUntil([&] { return list.figuresReady(); }));
    const int before = list.count();
    ProductFormViewModel vm;
    vm.setAuth(&auth);
    vm.setName(QStringLiteral("قهوة تركي"));
    vm.setSalePrice(QStringLiteral("30"));
    vm.setTrackStock(true);  // a retail shop starts new products without stock
    // 3 in stock is below the minimum alert of 5, so the list shows the product as low with its
    // quantity.
    vm.setStockQty(QStringLiteral("3"));
    vm.setMinStockAlert(QStringLiteral("5"));
    ASSERT_TRUE(vm.save());
    // The list learns of the new product through events, so they are processed before checking the
    // count.
    test::processEvents();
    EXPECT_EQ(list.count(), before + 1);
    list.setQuery(QStringLiteral("تركي"));
    // The figures shown stay until the worker has counted them again.
    ASSERT_TRUE(test::waitUntil([&] { return list.activeCount() == before + 1; }));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.data(list.index(0), InventoryListModel::StockTextRole).toString(), QStringLiteral("منخفض: 3"));
    // The summary reads as the shown count out of the total of active products.
    EXPECT_EQ(list.summaryLine(), QStringLiteral("1 من %1 منتج").arg(before + 1));
}

}  // namespace

namespace {

// The inventory made as QML makes it: nothing is read until its properties
// are set, then once, for the shop's own business type.
TEST_F(ProductFormFixture, TheInventoryReadsNothingBeforeItIsComplete) {
    const auto cakes = db->categoriesDao().insertCategory(CategoriesCompanion()
                                                               .set(&Category::nameAr, QStringLiteral("كعك"))
                                                               .set(&Category::icon, QStringLiteral("cake"))
                                                               .set(&Category::color, QStringLiteral("#112233"))
                                                               .set(&Category::businessType,
                                                                    std::optional<QString>(QStringLiteral("fashion"))));
    db->productsDao().insertProduct(ProductsCompanion()
                                        .set(&Product::nameAr, QStringLiteral("كعكة"))
                                        .set(&Product::categoryId, std::optional<std::int64_t>(cakes))
                                        .set(&Product::unitPrice, std::int64_t{100}));
    InventoryListModel list;
    // classBegin and componentComplete imitate QML creating the object: properties set between
    // them must not trigger any read.
    list.classBegin();
    list.setBusinessType(QStringLiteral("fashion"));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.categoryPills().size(), 0) << "no categories read yet";
    // Completion reads the rows at once, but the figures only later on the worker.
    list.componentComplete();
    EXPECT_EQ(list.count(), 1);
    // The figures are counted on the worker and come after the rows.
    EXPECT_EQ(list.summaryLine(), QStringLiteral("جارٍ العد…"));
    EXPECT_EQ(list.emptyTitle(), QString());
    ASSERT_TRUE(test::waitUntil([&] { return list.figuresReady(); }));
    EXPECT_EQ(list.activeCount(), 1);
    EXPECT_EQ(list.summaryLine(), QStringLiteral("1 من 1 قطعة"));
    // Three pills: all, the one fashion category and "without category".
    ASSERT_EQ(list.categoryPills().size(), 3);  // all, the fashion shop's one, without category
    EXPECT_EQ(list.categoryPills().at(1).toMap().value("name").toString(), QStringLiteral("كعك"));
}

// Two letters are too short for the name index: the search runs on a worker,
// shows its first page, then its count; above kCountCap matches the count
// says so instead of counting on.
TEST_F(ProductFormFixture, AShortSearchAnswersFromTheWorkerWithACappedCount) {
    // Enough matches to pass kCountCap by 20, so a broad search reaches the capped count.
    const int many = static_cast<int>(InventoryListModel::kCountCap) + 20;
    // All the inserts run in one transaction.
    db->transaction([&] {
        for (int i = 0; i < many; ++i)
            db->productsDao().insertProduct(ProductsCompanion()
                                                .set(&Product::nameAr, QStringLiteral("زززر %1").arg(i))
                                                .set(&Product::unitPrice, std::int64_t{100}));
        for (const char* name : {"قهوة", "قهوة تركي", "شاي"})
            db->productsDao().insertProduct(ProductsCompanion()
                                                .set(&Product::nameAr, QString::fromUtf8(name))
                                                .set(&Product::unitPrice, std::int64_t{100}));
    });
    const int all = many + 3;
    InventoryListModel list;
    list.start();
    // Settled means no search is running and the summary no longer starts with the in-progress
    // text that both searching and counting use.
    auto settled = [&] { return test::waitUntil([&] { return !list.searching() && !list.summaryLine().startsWith("جار"); }); };

    struct Case {
        const char* typed;
        int shown;
        QString summary;
        QString first;
    };
    const std::vector<Case> cases{
        {"قه", 2, QStringLiteral("2 من %1 منتج").arg(all), QStringLiteral("قهوة")},
        {"ز", InventoryListModel::kPageSize, QStringLiteral("أكثر من 1000 من %1 منتج").arg(all), QStringLiteral("زززر 0")},
        {"صص", 0, QStringLiteral("0 من %1 منتج").arg(all), QString()},
        {"قهو", 2, QStringLiteral("2 من %1 منتج").arg(all), QStringLiteral("قهوة")},  // the name index, at once
    };
    for (const auto& c : cases) {
        list.setQuery(QString::fromUtf8(c.typed));
        ASSERT_TRUE(settled()) << c.typed;
        EXPECT_EQ(list.count(), c.shown) << c.typed;
        EXPECT_EQ(list.summaryLine(), c.summary) << c.typed;
        if (c.shown > 0) EXPECT_EQ(list.nameAt(0), c.first) << c.typed;
        EXPECT_EQ(list.emptyTitle().isEmpty(), c.shown > 0) << c.typed;
    }

    // Typing on before an answer: only the last text's answer is shown.
    list.setQuery(QStringLiteral("ز"));
    list.setQuery(QStringLiteral("شا"));
    EXPECT_TRUE(list.searching());
    EXPECT_EQ(list.summaryLine(), QStringLiteral("جارٍ البحث…"));
    EXPECT_EQ(list.emptyTitle(), QString()) << "no 'no results' before the answer";
    ASSERT_TRUE(settled());
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.nameAt(0), QStringLiteral("شاي"));

    // Scrolling a worker's search reads the next pages there, in id order.
    list.setQuery(QStringLiteral("ز"));
    ASSERT_TRUE(settled());
    // Each fetchMore reads the next page on the worker; the loop waits for either a further page
    // to become available or all rows to be loaded.
    while (list.canFetchMore({})) {
        list.fetchMore({});
        ASSERT_TRUE(test::waitUntil([&] { return list.canFetchMore({}) || list.count() == many; }));
    }
    EXPECT_EQ(list.count(), many);
    // Rows come in id order, so the last row is the last product inserted.
    EXPECT_EQ(list.nameAt(many - 1), QStringLiteral("زززر %1").arg(many - 1));
}

}  // namespace
