/*
 * Tests the settings hub's tile list and the settings forms against a temporary shop.
 * settingsTiles is checked as a pure function of the signed-in user, the business type and the set
 * of available screens. The form tests run on SettingsFormTest, a signed-in shop whose admin is
 * handed to each view model. They check that a form loads, validates, writes its keys, and writes
 * nothing when a write fails. ShopFormat and the cart panel are checked to follow saved sales
 * settings. CouponScreenTest adds customers for the coupon screen, which stores all coupons as one
 * JSON list.
 */
#include "core/business/starter_data_service.h"
#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/pos/cart_notifier.h"
#include "core/pos/pos_sale_service.h"
#include "core/settings/setting_keys.h"
#include "pos/cart_panel_view_model.h"
#include "settings/business_info_view_model.h"
#include "settings/coupon_settings_view_model.h"
#include "settings/sales_settings_view_model.h"
#include "settings/settings_hub_model.h"
#include "startup/shop_format.h"
#include "signed_in_shop.h"
#include "support/temp_database.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <algorithm>
#include "core/auth/auth_notifier.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {

// Collects the tiles' screen keys in order, the form the expectations compare against.
QStringList keysOf(const std::vector<SettingsTile>& tiles) {
    QStringList keys;
    for (const auto& t : tiles) keys << t.screenKey;
    return keys;
}

// Every screen key the hub can offer to some role. It is passed as the available set when no
// screen should be left out.
const QSet<QString> kAllScreens{"changePin", "users",    "cashSession", "businessInfo", "salesSettings", "printing",
                                "categories", "coupons", "security",    "device",       "backup"};

}  // namespace

TEST(SettingsHubTiles, FollowTheRoleAndTheScreensThatExist) {
    const struct {
        const char* name;
        std::optional<UserRole> role;
        QSet<QString> available;
        QStringList expected;
    } cases[]{
        {"admin, every screen",
         UserRole::admin,
         kAllScreens,
         {"", "changePin", "users", "cashSession", "logout", "businessInfo", "salesSettings", "printing", "categories",
          "coupons", "security", "device", "backup"}},
        {"admin, the screens of today",
         UserRole::admin,
         {"cashSession", "backup", "businessInfo", "salesSettings", "coupons"},
         {"", "cashSession", "logout", "businessInfo", "salesSettings", "coupons", "backup"}},
        {"manager: own cash session, categories and own PIN", UserRole::manager, kAllScreens,
         {"", "changePin", "cashSession", "logout", "categories"}},
        {"cashier", UserRole::cashier, kAllScreens, {"", "changePin", "cashSession", "logout"}},
        {"signed out", std::nullopt, kAllScreens, {"", "changePin", "logout"}},
    };
    // Every case starts with the empty key, the user tile, and places "logout" after the account
    // tiles. A screen missing from the available set drops its tile, while those two always stay.
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(settingsTiles({c.role, "سعاد", "مدير"}, BusinessType::retail, c.available)), c.expected)
            << c.name;
}

TEST(SettingsHubTiles, ShowTheSignedInUserAndTheSectionsInOrder) {
    auto tiles = settingsTiles({UserRole::admin, "سعاد", "مدير النظام"}, BusinessType::restaurant, kAllScreens);
    EXPECT_EQ(tiles.front().title, "سعاد");
    EXPECT_EQ(tiles.front().subtitle, "مدير النظام");
    QStringList sections;
    for (const auto& t : tiles)
        if (sections.isEmpty() || sections.last() != t.section) sections << t.section;
    EXPECT_EQ(sections, (QStringList{"الحساب والكاشير", "البراند والفواتير", "المنيو والتشغيل", "الأمان",
                                     "الأجهزة والبيانات"}));
    // The logout tile is the one marked as dangerous, with the logout text as its title.
    const auto logout = std::find_if(tiles.begin(), tiles.end(), [](auto& t) { return t.screenKey == "logout"; });
    ASSERT_NE(logout, tiles.end());
    EXPECT_TRUE(logout->danger);
    EXPECT_EQ(logout->title, "تسجيل الخروج");

    // No user and no screens still give a user tile, with placeholder title and subtitle.
    tiles = settingsTiles({}, BusinessType::retail, {});
    EXPECT_EQ(tiles.front().title, "مستخدم");
    EXPECT_EQ(tiles.front().subtitle, "جلسة نشطة");
}

// The hub offers the screens that have a file, and opens each from it.
TEST(SettingsHubTiles, OfferTheScreensThatHaveAFileAndOpenThem) {
    // Called without an available set, the list holds every key of kAllScreens plus "about".
    const auto tiles = settingsTiles({UserRole::admin, "سعاد", "مدير النظام"}, BusinessType::gym);
    EXPECT_EQ(keysOf(tiles), (QStringList{"", "changePin", "users", "cashSession", "logout", "businessInfo",
                                          "salesSettings", "printing", "categories", "coupons", "security", "device",
                                          "backup", "about"}));
    SettingsHubModel model;
    for (const auto& tile : tiles) {
        // The user tile and logout open no screen, so their URL is empty.
        if (tile.screenKey.isEmpty() || tile.screenKey == "logout") {
            EXPECT_TRUE(model.screenUrl(tile.screenKey).isEmpty()) << tile.screenKey.toStdString();
            continue;
        }
        const QUrl url = model.screenUrl(tile.screenKey);
        EXPECT_TRUE(url.toString().startsWith("qrc:/Tallyra/qml/")) << tile.screenKey.toStdString();
        // The URL's path prefixed with ":" is a resource path, so this checks that the screen's
        // QML file is built into the resources.
        EXPECT_TRUE(QFile::exists(":" + url.path())) << url.toString().toStdString() << " is in the module";
    }
    // The catalog section is named after the shop's own catalog.
    const auto categories = std::find_if(tiles.begin(), tiles.end(), [](auto& t) { return t.screenKey == "categories"; });
    ASSERT_NE(categories, tiles.end());
    // For a gym the catalog section takes a different name from the restaurant one checked above.
    EXPECT_EQ(categories->section, "الخدمات والتشغيل");
    const auto cashSession = std::find_if(tiles.begin(), tiles.end(), [](auto& t) { return t.screenKey == "cashSession"; });
    ASSERT_NE(cashSession, tiles.end());
    EXPECT_EQ(cashSession->title, "الوردية النقدية") << "the screen's title, as the sidebar says it";
}

namespace {

// A ready shop installed as the application's database.
class SettingsFormTest : public test::SignedInShopTest {
protected:
    // Reads straight from the settings table, not through any view model, so it shows what was
    // actually written.
    std::optional<QString> stored(const QString& key) { return t->settingsDao().getValue(key); }
    // Any write of `key` fails from now on.
    void refuseWritesOf(const QString& key) {
        // One trigger per statement type makes both a first insert and an update of the key abort.
        // The names include key and statement, so several keys can be refused in one test, and the
        // triggers last for the rest of it.
        for (const char* when : {"INSERT", "UPDATE"})
            t->connection().execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON settings "
                                                   "WHEN NEW.key = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                        .arg(key, QString::fromLatin1(when)));
    }

};

}  // namespace

TEST_F(SettingsFormTest, BusinessInfoSavesEveryKeyAsTyped) {
    BusinessInfoViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    // The name keeps its surrounding spaces, as it is saved exactly as typed.
    vm.setBusinessName("  مخبز النور  ");
    vm.setBranchName("فرع الدقي");
    vm.setAddress("شارع التحرير\nالدور الأول");
    vm.setPhone("0227001122");
    vm.setEmail("hello@nour.example");
    vm.setTaxNumber("123-456");
    vm.setCommercialRegister("CR 77");
    // Booleans are stored as the text "true" or "false".
    vm.setShowLogoOnReceipt(false);
    vm.setHeaderText("أهلاً بكم");
    vm.setPaymentInfo("محفظة 0100");
    vm.setFooterText("شكراً لزيارتكم");
    QSignalSpy saved(&vm, &BusinessInfoViewModel::finished);
    ASSERT_TRUE(vm.save());
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.first(), (QVariantList{true, "تم حفظ بيانات البراند"}));
    const std::pair<QString, QString> expected[]{
        {keys::businessName, "  مخبز النور  "},         {keys::businessBranchName, "فرع الدقي"},
        {keys::businessAddress, "شارع التحرير\nالدور الأول"}, {keys::businessPhone, "0227001122"},
        {keys::businessEmail, "hello@nour.example"},   {keys::businessTaxNumber, "123-456"},
        {keys::businessCommercialRegister, "CR 77"},   {keys::showBusinessLogoOnReceipt, "false"},
        {keys::receiptHeaderText, "أهلاً بكم"},          {keys::paymentInfo, "محفظة 0100"},
        {keys::receiptFooterText, "شكراً لزيارتكم"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored(key), value) << key.toStdString();
    // No logo was chosen, so the logo key is not written at all.
    EXPECT_EQ(stored(keys::businessLogo), std::nullopt);

    // The next opening shows what was saved.
    BusinessInfoViewModel again;
    again.setAuth(&admin);
    again.load();
    EXPECT_EQ(again.businessName(), "  مخبز النور  ");
    EXPECT_FALSE(again.showLogoOnReceipt());
}

TEST_F(SettingsFormTest, BusinessInfoRefusesABlankNameAndStoresNoBlankLogo) {
    QTemporaryFile logo;
    ASSERT_TRUE(logo.open());
    t->settingsDao().setValue(keys::businessLogo, "  " + logo.fileName() + " ");
    BusinessInfoViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    EXPECT_EQ(vm.logoPath(), logo.fileName());
    EXPECT_TRUE(vm.hasLogo());
    EXPECT_TRUE(vm.logoUrl().startsWith("file://"));

    const QString before = stored(keys::businessName).value_or(QString());
    vm.setBusinessName("   ");
    // A blank name fails validation before anything is written, so the stored name is unchanged.
    EXPECT_FALSE(vm.save());
    EXPECT_EQ(vm.nameError(), "اسم النشاط مطلوب");
    EXPECT_EQ(stored(keys::businessName), before);

    vm.setBusinessName("متجر");
    // Typing a valid name clears the name error without a save.
    EXPECT_TRUE(vm.nameError().isEmpty());
    vm.clearLogo();
    EXPECT_FALSE(vm.hasLogo());
    ASSERT_TRUE(vm.save());
    // Clearing the logo removes the key rather than storing an empty value.
    EXPECT_EQ(stored(keys::businessLogo), std::nullopt);

    vm.setLogoPath("   ");
    // A blank typed path counts as no logo too and is not stored.
    ASSERT_TRUE(vm.save());
    EXPECT_EQ(stored(keys::businessLogo), std::nullopt);
}

TEST_F(SettingsFormTest, LoadingOnceKeepsWhatWasTyped) {
    BusinessInfoViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    vm.setBusinessName("مكتوب");
    t->settingsDao().setValue(keys::businessName, "من مكان آخر");
    // The second load leaves the typed name in place, even though the stored value changed in
    // between.
    vm.load();
    EXPECT_EQ(vm.businessName(), "مكتوب");
}

TEST_F(SettingsFormTest, AFailedSaveWritesNothingAndSaysWhy) {
    // Only the payment info key is refused. The name is unchanged afterwards as well, so the
    // save's writes take effect together or not at all.
    refuseWritesOf(keys::paymentInfo);
    BusinessInfoViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    const auto nameBefore = stored(keys::businessName);
    vm.setBusinessName("اسم جديد");
    vm.setPaymentInfo("تغيير");
    QSignalSpy saved(&vm, &BusinessInfoViewModel::finished);
    EXPECT_FALSE(vm.save());
    ASSERT_EQ(saved.count(), 1);
    // finished carries false and the same error text the form shows, and saving is reset
    // afterwards.
    EXPECT_EQ(saved.first(), (QVariantList{false, vm.errorText()}));
    EXPECT_TRUE(vm.errorText().startsWith("حدث خطأ: ")) << vm.errorText().toStdString();
    EXPECT_FALSE(vm.saving());
    EXPECT_EQ(stored(keys::businessName), nameBefore);

    // The same holds for the sales form: a refused currency write leaves the new tax rate
    // unwritten.
    refuseWritesOf(keys::currencySymbol);
    SalesSettingsViewModel sales;
    sales.setAuth(&admin);
    sales.load();
    sales.setTaxRate("99");
    EXPECT_FALSE(sales.save());
    EXPECT_TRUE(sales.errorText().startsWith("حدث خطأ: "));
    EXPECT_NE(stored(keys::taxRate), "99");
}

// The screens' labels follow the symbol saved in the sales settings, without reopening anything.
TEST_F(SettingsFormTest, TheShownCurrencyFollowsTheSavedSetting) {
    // A format with no database shows kDefaultCurrencySymbol. Attaching a database reads the
    // shop's stored symbol.
    ShopFormat format(nullptr);
    EXPECT_EQ(format.currencySymbol(), kDefaultCurrencySymbol) << "before any shop is read";
    format.attach(t.db.get());
    EXPECT_EQ(format.currencySymbol(), "ج.م");
    EXPECT_EQ(format.currencyNote(), " (ج.م)");
    QSignalSpy changed(&format, &ShopFormat::changed);

    SalesSettingsViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    vm.setCurrencySymbol("ر.س");
    ASSERT_TRUE(vm.save());
    // The signal can arrive after save returns, so the test waits up to two seconds for it.
    ASSERT_TRUE(changed.wait(2000)) << "told after the commit";
    EXPECT_EQ(format.currencySymbol(), "ر.س");
    EXPECT_EQ(format.currencyNote(), " (ر.س)");
    // Amounts formatted in C++ (list rows, receipts) take it too.
    EXPECT_EQ(CurrencyUtils::formatCents(1250), "12.50 ر.س");

    // Another setting changes nothing shown.
    t->settingsDao().setValue(keys::invoicePrefix, "NR-");
    // Events are run so that any notification would have arrived before the count is checked.
    test::processEvents();
    EXPECT_EQ(changed.count(), 1);

    // No symbol: a label stands alone rather than end in "()".
    t->settingsDao().setValue(keys::currencySymbol, "  ");
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(format.currencyNote(), "");

    // Detaching restores the default symbol everywhere it is read, CurrencyUtils included.
    format.attach(nullptr);
    EXPECT_EQ(format.currencySymbol(), kDefaultCurrencySymbol);
    EXPECT_EQ(CurrencyUtils::formatCents(1250), "12.50 ج.م") << "no shop, the default";
    t->settingsDao().setValue(keys::currencySymbol, "$");
    test::processEvents();
    EXPECT_EQ(format.currencySymbol(), kDefaultCurrencySymbol) << "a detached format follows no database";
}

TEST_F(SettingsFormTest, SalesSettingsReadTheStoredRules) {
    const struct {
        const char* taxEnabled;
        const char* taxIncluded;
        bool expectTax;
        bool expectIncluded;
    } cases[]{
        {"true", "true", true, true}, {"0", "true", false, false},   {" FALSE ", "true", false, false},
        {"yes", "false", true, false}, {"1", "TRUE", true, false},
    };
    // The two keys follow different rules, as the rows show. Tax is on unless the value reads as
    // false, which " FALSE " does after trimming and ignoring case, so "yes" and "1" count as on.
    // Included needs tax on, and "TRUE" does not turn it on.
    for (const auto& c : cases) {
        t->settingsDao().setValues({{keys::taxEnabled, c.taxEnabled}, {keys::taxIncludedInPrice, c.taxIncluded}});
        // A fresh view model for each row, so every row is a first load of the values just
        // written.
        SalesSettingsViewModel vm;
        vm.setAuth(&admin);
        vm.load();
        EXPECT_EQ(vm.taxEnabled(), c.expectTax) << c.taxEnabled;
        EXPECT_EQ(vm.taxIncluded(), c.expectIncluded) << c.taxEnabled << " " << c.taxIncluded;
    }
}

TEST_F(SettingsFormTest, SalesSettingsSaveTheirRules) {
    SalesSettingsViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    vm.setTaxEnabled(true);
    vm.setTaxIncluded(true);
    vm.setTaxRate("14");
    vm.setMaxCashierDiscount("7.5");
    vm.setInvoicePrefix("NR-");
    vm.setCurrencySymbol("$");
    vm.setDecimalPlaces("3");
    vm.setAllowNegativeStock(true);
    vm.setRequireCustomer(true);
    EXPECT_EQ(vm.scaleLabelLayout(), "off") << "no scale until the shop says so";
    vm.setScaleLabelLayout("grams");
    EXPECT_EQ(vm.scaleLabelLayout(), "off") << "an unknown layout is no layout";
    vm.setScaleLabelLayout("weight");
    // A recognised layout comes with a detail text for the screen.
    EXPECT_FALSE(vm.scaleLabelDetail().isEmpty());
    ASSERT_TRUE(vm.save());
    const std::pair<QString, QString> on[]{
        {keys::taxEnabled, "true"},      {keys::taxRate, "14"},       {keys::taxIncludedInPrice, "true"},
        {keys::maxCashierDiscount, "7.5"}, {keys::invoicePrefix, "NR-"}, {keys::currencySymbol, "$"},
        {keys::decimalPlaces, "3"},      {keys::allowNegativeStock, "true"}, {keys::requireCustomerOnSale, "true"},
        {keys::scaleLabelLayout, "weight"},
    };
    // Every rule saved in the first save has its own key, stored as the typed text or as "true".
    for (const auto& [key, value] : on) EXPECT_EQ(stored(key), value) << key.toStdString();

    // Tax off: no rate and not included, whatever was typed.
    vm.setTaxEnabled(false);
    EXPECT_FALSE(vm.taxIncluded());
    vm.setTaxIncluded(true);
    EXPECT_FALSE(vm.taxIncluded());
    vm.setTaxRate("22");
    ASSERT_TRUE(vm.save());
    EXPECT_EQ(stored(keys::taxEnabled), "false");
    EXPECT_EQ(stored(keys::taxRate), "0");
    EXPECT_EQ(stored(keys::taxIncludedInPrice), "false");

    // Figures are read like every other: junk and impossible percentages are refused, nothing written.
    const std::vector<std::tuple<const char*, const char*, const char*, QString>> refused{
        {"abc", "5", "2", "نسبة الضريبة: اكتب رقمًا مثل 14 أو 7.5"},
        {"14", "101", "2", "أقصى خصم للكاشير: النسبة من 0 إلى 100"},
        {"14", "1e3", "2", "أقصى خصم للكاشير: اكتب المبلغ بالأرقام فقط، مثل 12.50"},
        {"14", "5", "15", "عدد الخانات العشرية: أكبر قيمة مسموحة 3"},
    };
    vm.setTaxEnabled(true);
    // Each row breaks one field, and the error names that field. taxEnabled keeps the "false" of
    // the last good save, showing that nothing was written.
    for (const auto& [rate, discount, decimals, message] : refused) {
        vm.setTaxRate(rate);
        vm.setMaxCashierDiscount(discount);
        vm.setDecimalPlaces(decimals);
        EXPECT_FALSE(vm.save()) << rate << discount << decimals;
        EXPECT_EQ(vm.errorText(), message);
        EXPECT_EQ(stored(keys::taxEnabled), "false");
    }
}

TEST_F(SettingsFormTest, DecimalPlacesKeepOnlyDigits) {
    SalesSettingsViewModel vm;
    vm.setAuth(&admin);
    // Only ASCII digits are kept. A letter, a minus sign and a decimal point are dropped, so "1.5"
    // becomes "15", and an Arabic-Indic digit is dropped too, leaving the field empty.
    const std::pair<const char*, const char*> cases[]{{"3", "3"}, {"2a", "2"}, {"-1", "1"}, {"٣", ""}, {"1.5", "15"}};
    for (const auto& [typed, kept] : cases) {
        vm.setDecimalPlaces(QString::fromUtf8(typed));
        EXPECT_EQ(vm.decimalPlaces(), QString::fromUtf8(kept)) << typed;
    }
}

TEST_F(SettingsFormTest, TheNextSaleUsesSavedSalesSettings) {
    CartNotifier cart;
    CartItem item;
    item.productId = 1;
    item.name = "شاي";
    item.unitPrice = 10000;
    cart.addItem(item);
    CartPanelViewModel panel;
    panel.setCart(&cart);
    // The panel total before any settings change, kept to show that it changes.
    const QString before = panel.totalText();

    SalesSettingsViewModel vm;

    vm.setAuth(&admin);
    vm.load();
    vm.setTaxEnabled(true);
    vm.setTaxIncluded(false);
    vm.setTaxRate("10");
    vm.setCurrencySymbol("$");
    ASSERT_TRUE(vm.save());

    // loadSettings reads, from the same database, the settings the sale service will use.
    const PosSaleSettings s = PosSaleService::loadSettings(*t);
    EXPECT_TRUE(s.taxEnabled);
    EXPECT_DOUBLE_EQ(s.taxRate, 10.0);
    EXPECT_EQ(s.currencySymbol, "$");
    test::processEvents();
    // 10% tax on top of 100.00, since tax is not included, gives 110.00 with the new symbol.
    // processEvents lets the panel hear of the change first.
    EXPECT_EQ(panel.totalText(), "110.00 $");
    EXPECT_NE(panel.totalText(), before);
}

namespace {

class CouponScreenTest : public SettingsFormTest {
protected:
    // Inserts n customers with an index in their names, in one transaction.
    void addCustomers(int n) {
        t->transaction([&] {
            for (int i = 0; i < n; ++i)
                t->customersDao().insertCustomer(
                    CustomersCompanion().set(&Customer::name, QStringLiteral("عميل %1").arg(i)));
        });
    }
};

}  // namespace

TEST_F(CouponScreenTest, AddsSwitchesAndDeletesWritingTheWholeList) {
    CouponSettingsViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    EXPECT_EQ(vm.count(), 0);
    // With no customers, the draft code is four digits long.
    ASSERT_TRUE(vm.prepareNew());
    EXPECT_EQ(vm.draftCode().size(), 4);
    EXPECT_FALSE(vm.hasCustomers());

    // Codes need four to eight ASCII digits: three and nine are refused, and so are Arabic-Indic
    // digits. A percentage value must be a plain number above 0 and at most 100, so "inf", "1e3"
    // and "100.01" fail. Spaces around both are trimmed, and the last row fails because "1234" is
    // now taken.
    const struct {
        const char* code;
        const char* value;
        bool accepted;
    } dialog[]{
        {"123", "10", false},  {"123456789", "10", false}, {"١٢٣٤", "10", false}, {"1234", "0", false},
        {"1234", "abc", false}, {"1234", "-5", false},      {"1234", "inf", false}, {"1234", "1e3", false},
        {"1234", "100.01", false}, {" 1234 ", " 12.5 ", true}, {"1234", "5", false},  // a code already taken
    };
    for (const auto& d : dialog)
        EXPECT_EQ(vm.addCoupon(QString::fromUtf8(d.code), d.value, true, "", ""), d.accepted) << d.code << d.value;
    QStringList refusals;
    // Connected only now, so the refusals from the table above are not collected.
    QObject::connect(&vm, &CouponSettingsViewModel::finished, [&](bool ok, const QString& text) {
        if (!ok) refusals << text;
    });
    EXPECT_FALSE(vm.addCoupon("1234", "5", false, "", ""));
    EXPECT_EQ(refusals, QStringList{"يوجد كوبون آخر بالرمز 1234"});
    // A fixed-amount coupon tied to a phone number. The phone is trimmed, and the blank name is
    // stored as null.
    ASSERT_TRUE(vm.addCoupon("0099", "25", false, " 0100 ", "  "));
    ASSERT_EQ(vm.count(), 2);
    // The whole list is written as one JSON array, each coupon with all six fields. 12.5 stays
    // fractional, and 25 is written without decimals.
    EXPECT_EQ(stored(keys::couponsJson),
              R"([{"code":"1234","value":12.5,"isPercent":true,"customerPhone":null,"customerName":null,"isActive":true},)"
              R"({"code":"0099","value":25,"isPercent":false,"customerPhone":"0100","customerName":null,"isActive":true}])");
    // The description shows the amount with one decimal and the shop's currency, followed by the
    // phone.
    EXPECT_EQ(vm.data(vm.index(1), CouponSettingsViewModel::DescriptionRole).toString(), "خصم 25.0 ج.م - تليفون: 0100");
    // For "0099" the initials are "00", its first two characters.
    EXPECT_EQ(vm.data(vm.index(1), CouponSettingsViewModel::InitialsRole).toString(), "00");

    ASSERT_TRUE(vm.setActive(0, false));
    // decodeCoupons reads the stored JSON back. Switching a coupon off keeps it in the list.
    EXPECT_EQ(decodeCoupons(stored(keys::couponsJson)).at(0).isActive, false);
    EXPECT_EQ(vm.count(), 2);
    ASSERT_TRUE(vm.remove(0));
    EXPECT_EQ(decodeCoupons(stored(keys::couponsJson)).size(), 1u);
    // An index past the list is refused.
    EXPECT_FALSE(vm.remove(5));
}

TEST_F(CouponScreenTest, ABadStoredListShowsEmptyAndIsReplacedOnTheNextChange) {
    // A JSON object instead of an array, so the list loads empty. The next add writes a fresh list
    // holding only the new coupon.
    t->settingsDao().setValue(keys::couponsJson, R"({"code":"1"})");
    CouponSettingsViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    EXPECT_EQ(vm.count(), 0);
    ASSERT_TRUE(vm.addCoupon("5555", "5", true, "", ""));
    EXPECT_EQ(decodeCoupons(stored(keys::couponsJson)).size(), 1u);
}

TEST_F(CouponScreenTest, CodeLengthFollowsTheCustomerCount) {
    // With 150 customers the draft code grows from four digits to five.
    addCustomers(150);
    CouponSettingsViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    ASSERT_TRUE(vm.prepareNew());
    EXPECT_TRUE(vm.hasCustomers());
    EXPECT_EQ(vm.draftCode().size(), 5);
    EXPECT_TRUE(isValidCouponCode(vm.draftCode()));
    const QVariantList choices = vm.customerChoices("عميل 14");
    ASSERT_FALSE(choices.isEmpty());
    // At most 20 choices are offered, with the exact name match first.
    EXPECT_LE(choices.size(), 20);
    EXPECT_EQ(choices.first().toMap().value("name").toString(), "عميل 14");
}

TEST_F(CouponScreenTest, ATakenCodeMovesTheDraftToALongerCode) {
    CouponSettingsViewModel vm;
    vm.setAuth(&admin);
    vm.load();
    ASSERT_TRUE(vm.addCoupon("3333", "5", true, "", ""));
    // The digit source always gives 3, so every draft is all threes. "3333" is taken, so the draft
    // moves to five digits.
    vm.setDigitSource([] { return 3; });
    ASSERT_TRUE(vm.prepareNew());
    EXPECT_EQ(vm.draftCode(), "33333");

    // Codes of four to eight threes are now all taken, and eight digits is the longest accepted.
    // prepareNew therefore fails and reports the error through finished.
    for (const char* code : {"33333", "333333", "3333333", "33333333"}) ASSERT_TRUE(vm.addCoupon(code, "5", true, "", ""));
    QSignalSpy finished(&vm, &CouponSettingsViewModel::finished);
    EXPECT_FALSE(vm.prepareNew());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first(), (QVariantList{false, "حدث خطأ: تعذر إنشاء كود جديد للكوبون"}));
}
