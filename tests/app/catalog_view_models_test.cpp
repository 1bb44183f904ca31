/*
 * Drives the category and variant view models against the fixture's database, then checks what the
 * sales screen and the manage lists show after each save. CatalogScreensTest signs in before every
 * test. It adds helpers that read the sales screen's category chips and product grid by name, and
 * that move a product into a category by rewriting its stored row. Separately built models see
 * each other's writes only after test::processEvents runs, so each check on a list or the sales
 * screen follows that call. Permission refusals are checked by signing in as a cashier that the
 * test creates.
 */
#include "catalog/categories_list_model.h"
#include "catalog/category_form_view_model.h"
#include "catalog/variant_form_view_model.h"
#include "catalog/variants_list_model.h"
#include "pos/pos_screen_view_model.h"
#include "pos_view_model_fixture.h"

#include <QSignalSpy>

using namespace ledgra;

namespace {

class CatalogScreensTest : public test::PosViewModelTest {
protected:
    // Each test starts signed in with this PIN; the refusal checks later switch to a newly created
    // cashier instead.
    void SetUp() override {
        PosViewModelTest::SetUp();
        ASSERT_TRUE(auth->signIn("7403"));
    }
    // Reads every row of the sales screen's category bar through NameRole, in bar order, so a test
    // can compare all the chips as one list.
    QStringList chips(PosScreenViewModel& pos) {
        const CategoryBarModel& bar = *pos.categories();
        QStringList names;
        for (int i = 0; i < bar.rowCount(); ++i) names << bar.data(bar.index(i), CategoryBarModel::NameRole).toString();
        return names;
    }
    // finishLoading runs before the rows are counted, so the names come from the grid after its
    // load step; the grid follows the sales screen's current category filter and search text.
    QStringList grid(PosScreenViewModel& pos) {
        ProductGridModel& model = *pos.products();
        model.finishLoading();
        QStringList names;
        for (int i = 0; i < model.rowCount(); ++i)
            names << model.data(model.index(i), ProductGridModel::NameRole).toString();
        return names;
    }
    // Fetches the whole stored row and writes it back with only categoryId changed, so the
    // product's other fields are kept; the dereference assumes the product exists.
    void inCategory(std::int64_t productId, std::int64_t categoryId) {
        auto row = *t->productsDao().getById(productId);
        row.categoryId = categoryId;
        t->productsDao().updateProduct(row);
    }
};

}  // namespace

TEST_F(CatalogScreensTest, HidingOrRemovingACategoryTakesItsProductsOffTheSalesScreenButNotOutOfTheCatalog) {
    CategoryFormViewModel form;
    form.setAuth(auth.get());
    form.setBusinessType("retail");
    // Opening with id 0 starts a new category, which is why the add title is expected.
    form.open(0);
    EXPECT_EQ(form.title(), "إضافة فئة");
    form.setName("مشروبات");
    form.pickColor("#dc2626");
    // finished carries the success flag and the message, so the spy's first entry is compared as a
    // two-item list.
    QSignalSpy saved(&form, &CategoryFormViewModel::finished);
    ASSERT_TRUE(form.save()) << form.errorText().toStdString();
    EXPECT_EQ(saved.takeFirst(), (QVariantList{true, "تم إضافة الفئة"}));
    const qint64 drinks = form.categoryId();

    const auto tea = product("شاي", 1000, 10);
    // Left without a category, so it stays on the grid through every hide and remove below; only
    // the category's own product should leave.
    product("كيك", 3000, 10);  // no category
    inCategory(tea, drinks);
    // Lets pending notifications reach the models before the list and sales screen are built and
    // read.
    test::processEvents();

    CategoriesListModel list;
    list.setAuth(auth.get());
    list.setBusinessType("retail");
    PosScreenViewModel pos;
    pos.setCart(&cart);
    ASSERT_EQ(list.count(), 1);
    // The color was picked in lower case; comparing QColor values keeps the check independent of
    // how the hex text is cased.
    EXPECT_EQ(list.data(list.index(0), CategoriesListModel::ColorRole).value<QColor>(), QColor("#DC2626"));
    // The first chip is the all-products chip, ahead of the shop's categories.
    EXPECT_EQ(chips(pos), (QStringList{"الكل", "مشروبات"}));
    EXPECT_EQ(grid(pos), (QStringList{"شاي", "كيك"}));

    // Hidden: off the bar, its products off the grid, still on the manage list.
    form.open(drinks);
    EXPECT_EQ(form.title(), "تعديل فئة");
    EXPECT_EQ(form.name(), "مشروبات");
    form.setActive(false);
    ASSERT_TRUE(form.save());
    test::processEvents();
    EXPECT_EQ(chips(pos), QStringList{"الكل"});
    EXPECT_EQ(grid(pos), QStringList{"كيك"});
    // Searching by the hidden product's name must also find nothing, so hiding filters search
    // results as well as the chip.
    pos.setSearchText("شاي");
    EXPECT_TRUE(grid(pos).isEmpty()) << "nor found by name on the sales screen";
    pos.clearSearch();
    ASSERT_EQ(list.count(), 1);
    EXPECT_TRUE(list.data(list.index(0), CategoriesListModel::HiddenRole).toBool());

    // Shown again, then removed after the question: the same for the sales screen.
    form.open(drinks);
    form.setActive(true);
    ASSERT_TRUE(form.save());
    test::processEvents();
    EXPECT_EQ(grid(pos), (QStringList{"شاي", "كيك"}));
    EXPECT_EQ(list.data(list.index(0), CategoriesListModel::RemoveQuestionRole).toString(),
              "هل تريد حذف \"مشروبات\"؟ المنتجات لن تحذف.");
    QSignalSpy messages(&list, &CategoriesListModel::finished);
    ASSERT_TRUE(list.removeCategory(drinks));
    EXPECT_EQ(messages.takeFirst(), (QVariantList{true, "تم حذف الفئة"}));
    test::processEvents();
    // Unlike hiding, which kept the row with HiddenRole set, removal takes the category off the
    // manage list entirely.
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(chips(pos), QStringList{"الكل"});
    EXPECT_EQ(grid(pos), QStringList{"كيك"});

    // The product itself is untouched: in the catalog with its category, and a scan still sells it.
    const auto stored = *t->productsDao().getById(tea);
    // The product still points at the removed category's id and stays active, yet it is off the
    // grid.
    EXPECT_EQ(stored.categoryId, std::optional<std::int64_t>(drinks));
    EXPECT_TRUE(stored.isActive);
    EXPECT_EQ(t->productsDao().all().size(), 2u);
    auto row = stored;
    row.barcode = "T-1";
    // A barcode is given only to show that a scan still adds the product to the cart when the grid
    // no longer lists it.
    t->productsDao().updateProduct(row);
    pos.submitBarcode("T-1");
    ASSERT_EQ(cart.state().items.size(), 1u);
    EXPECT_EQ(cart.state().items[0].productId, tea);
}

TEST_F(CatalogScreensTest, TheCategoryDialogKeepsToTheShopsIconsAndItsPicture) {
    // Stored directly through the DAO with an icon outside the pharmacy options, a non-hex color
    // and an image path to a missing file, so opening the form shows how each one is replaced.
    const auto medicine = t->categoriesDao().insertCategory(CategoriesCompanion()
                                                                .set(&Category::nameAr, QString("أدوية"))
                                                                .set(&Category::icon, QString("medication"))
                                                                .set(&Category::color, QString("red"))
                                                                .set(&Category::imagePath, QString("/gone.png"))
                                                                .set(&Category::businessType, QString("pharmacy")));
    CategoryFormViewModel form;
    form.setAuth(auth.get());
    form.setBusinessType("pharmacy");
    form.open(medicine);
    QStringList names;
    for (const auto& option : form.iconOptions()) names << option.toMap().value("name").toString();
    EXPECT_EQ(names, (QStringList{"عام", "متجر"}));
    // An icon that is not among the shop's options shows as "category" instead.
    EXPECT_EQ(form.iconName(), "category");
    // The color text "red" is not kept; the form falls back to #2563EB, and the save below stores
    // that fallback.
    EXPECT_EQ(form.colorText(), "#2563EB");
    EXPECT_TRUE(form.hasImage());
    EXPECT_TRUE(form.imageUrl().isEmpty()) << "a missing file is not shown";
    form.setIconIndex(1);
    form.clearImage();
    EXPECT_FALSE(form.hasImage());
    // A name of spaces only counts as empty, so the save is refused with a name error.
    form.setName("  ");
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.nameError(), "الاسم مطلوب");
    form.setName("أدوية ومستلزمات");
    ASSERT_TRUE(form.save());
    const auto stored = t->categoriesDao().all().front();
    EXPECT_EQ(stored.icon, "storefront");
    EXPECT_EQ(stored.imagePath, std::nullopt);
    EXPECT_EQ(stored.color, "#2563EB");

    // The form still holds the category it opened; under the cashier the same save is refused, and
    // the stored name stays the last one saved.
    user("كاشير", "1111", "cashier");
    auth->logout();
    ASSERT_TRUE(auth->signIn("1111"));
    form.setName("تغيير");
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.errorText(), "ليست لديك صلاحية تعديل الفئات");
    EXPECT_EQ(t->categoriesDao().all().front().nameAr, "أدوية ومستلزمات");
}

TEST_F(CatalogScreensTest, TheVariantDialogRefusesBadInputAndTheListFollowsSaves) {
    // Prices are in cents, so 500 reads as 5.00 in the preview below.
    const auto shirt = product("قميص", 500, 0);
    VariantsListModel list;
    list.setAuth(auth.get());
    list.setProductId(shirt);
    list.setProductName("قميص");
    EXPECT_EQ(list.title(), "متغيرات قميص");
    EXPECT_EQ(list.count(), 0);

    VariantFormViewModel form;
    form.setAuth(auth.get());
    form.setProductId(shirt);
    EXPECT_EQ(form.title(), "إضافة متغير");
    EXPECT_EQ(form.quantity(), "0");
    EXPECT_EQ(form.multiplier(), "1");
    EXPECT_EQ(form.pricePreview(), "يُستخدم سعر المنتج: 5.00 ج.م");
    form.setSize("L");
    // "inf" is refused even though it parses as a floating-point value.
    form.setPrice("inf");
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.priceError(), "السعر غير صالح: اكتب رقمًا مثل 12.50");
    form.setPrice("-2");
    // The price error is recomputed on each setPrice, not only on save.
    EXPECT_EQ(form.priceError(), "لا يمكن أن يكون السعر سالبًا") << "checked again while typing";
    // A comma is accepted as the decimal separator: "12,5" becomes 12.50 in the preview and, after
    // saving, in the list subtitle.
    form.setPrice("12,5");
    EXPECT_EQ(form.priceError(), "");
    EXPECT_EQ(form.pricePreview(), "سيُسجَّل: 12.50 ج.م");
    form.setQuantity("3");
    QSignalSpy saved(&form, &VariantFormViewModel::finished);
    ASSERT_TRUE(form.save()) << form.errorText().toStdString();
    EXPECT_EQ(saved.takeFirst(), (QVariantList{true, "تم إضافة المتغير"}));
    test::processEvents();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.data(list.index(0), VariantsListModel::TitleRole).toString(), "L");
    EXPECT_EQ(list.data(list.index(0), VariantsListModel::SubtitleRole).toString(), "المخزون: 3 | السعر: 12.50 ج.م");
    EXPECT_EQ(list.data(list.index(0), VariantsListModel::AvatarRole).toString(), "L");
    const qint64 large = list.data(list.index(0), VariantsListModel::VariantIdRole).toLongLong();

    // Reopening with 0 starts a blank variant each time; the first with SKU SH-1 saves, and the
    // second with the same SKU is refused with an error naming the product that owns it.
    form.open(0);
    form.setSku("SH-1");
    ASSERT_TRUE(form.save());
    form.open(0);
    form.setSku("SH-1");
    EXPECT_FALSE(form.save());
    EXPECT_EQ(form.skuError(), "هذا الباركود مستخدم لمتغير آخر: قميص");
    test::processEvents();
    // Two rows: the large variant and the first SH-1 one; the refused duplicate was not written.
    EXPECT_EQ(list.count(), 2);

    form.open(large);
    EXPECT_EQ(form.title(), "تعديل المتغير");
    EXPECT_EQ(form.size(), "L");
    EXPECT_EQ(form.price(), "12.50");

    QSignalSpy messages(&list, &VariantsListModel::finished);
    user("كاشير", "1111", "cashier");
    auth->logout();
    ASSERT_TRUE(auth->signIn("1111"));
    EXPECT_FALSE(list.removeVariant(large));
    EXPECT_EQ(messages.takeFirst(), (QVariantList{false, "ليست لديك صلاحية تعديل المتغيرات"}));
    EXPECT_FALSE(form.save());
    auth->logout();
    ASSERT_TRUE(auth->signIn("7403"));
    ASSERT_TRUE(list.removeVariant(large));
    EXPECT_EQ(messages.takeFirst(), (QVariantList{true, "تم حذف المتغير"}));
    EXPECT_EQ(list.count(), 1);
    // One variant remains after removal, so the product still has variants.
    EXPECT_TRUE(t->productsDao().getById(shirt)->hasVariants);
}
