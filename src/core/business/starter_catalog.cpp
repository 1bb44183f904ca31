/*
 * Supplies fixed starter data: for each business type a list of categories and a list of products,
 * plus a list of dining tables, the barcodes of an offer's components, default print templates,
 * and grocery barcodes and category names marked retired. Every accessor builds its container
 * once, as a function-local static on first call, and returns a const reference that stays valid
 * until the program ends. A product names its category by the category's text, not by position, so
 * that text must match a category name in the same catalog.
 */
#include "starter_catalog.h"

#include <QStringList>

namespace ledgra::starter {

// Holds one catalog for each of the six business types, restaurant first. A category row is a
// name, an icon name, a #RRGGBB colour and a number that runs 1, 2, 3 and so on in list order. A
// product row is a name, a barcode, its category's name, two amounts, two whole numbers, two flags
// and a short note. In the restaurant, the first flag is true only for the bottled water and the
// canned cola, in line with restaurantWording's trackStockHint. The second flag is true only in
// the fashion catalog, on every item but the leather belt.
const std::vector<StarterCatalog>& starterCatalogs() {
    // Rules this data keeps: every product's category text matches a category of its own catalog.
    // No barcode repeats, because each catalog uses its own prefix (RST, FSH, RTL, PH, GYM) or,
    // for grocery, thirteen digits. In every row the first amount is larger than the second, and
    // the second is 0.00 for the gym subscriptions and the retail delivery service.
    static const std::vector<StarterCatalog> catalogs{
        {BusinessType::restaurant,
         {{QStringLiteral("مشروبات"), QStringLiteral("local_cafe"), QStringLiteral("#0F766E"), 1},
          {QStringLiteral("مقبلات"), QStringLiteral("tapas"), QStringLiteral("#B45309"), 2},
          {QStringLiteral("وجبات رئيسية"), QStringLiteral("restaurant"), QStringLiteral("#DC2626"), 3},
          {QStringLiteral("ساندوتشات"), QStringLiteral("lunch_dining"), QStringLiteral("#2563EB"), 4},
          {QStringLiteral("حلويات"), QStringLiteral("cake"), QStringLiteral("#7C3AED"), 5}},
         {{QStringLiteral("قهوة تركي"), QStringLiteral("RST100001"), QStringLiteral("مشروبات"), 35.00, 12.00, 999, 0,
           false, false, QStringLiteral("مشروب ساخن")},
          {QStringLiteral("عصير برتقال فريش"), QStringLiteral("RST100002"), QStringLiteral("مشروبات"), 45.00, 22.00, 80,
           10, false, false, QStringLiteral("يحضّر فور الطلب")},
          {QStringLiteral("مياه معدنية"), QStringLiteral("RST100003"), QStringLiteral("مشروبات"), 10.00, 5.00, 120, 20,
           true, false, QStringLiteral("عبوة جاهزة للبيع")},
          {QStringLiteral("كانز كولا"), QStringLiteral("RST100004"), QStringLiteral("مشروبات"), 20.00, 12.00, 60, 12,
           true, false, QStringLiteral("مشروب غازي معلب")},
          {QStringLiteral("بطاطس مقلية"), QStringLiteral("RST200001"), QStringLiteral("مقبلات"), 40.00, 18.00, 70, 10,
           false, false, QStringLiteral("طبق جانبي")},
          {QStringLiteral("سلطة خضراء"), QStringLiteral("RST200002"), QStringLiteral("مقبلات"), 30.00, 12.00, 50, 8,
           false, false, QStringLiteral("طازجة يوميا")},
          {QStringLiteral("وجبة برجر لحم"), QStringLiteral("RST300001"), QStringLiteral("وجبات رئيسية"), 145.00, 82.00,
           40, 8, false, false, QStringLiteral("وجبة كاملة")},
          {QStringLiteral("فراخ مشوية"), QStringLiteral("RST300002"), QStringLiteral("وجبات رئيسية"), 165.00, 96.00, 35,
           7, false, false, QStringLiteral("طبق رئيسي")},
          {QStringLiteral("ساندوتش شاورما"), QStringLiteral("RST400001"), QStringLiteral("ساندوتشات"), 75.00, 42.00, 55,
           10, false, false, QStringLiteral("خدمة سريعة")},
          {QStringLiteral("تشيز كيك"), QStringLiteral("RST500001"), QStringLiteral("حلويات"), 65.00, 28.00, 24, 6,
           false, false, QStringLiteral("قطعة واحدة")}}},
        {BusinessType::grocery,
         {{QStringLiteral("مشروبات"), QStringLiteral("local_drink"), QStringLiteral("#0F766E"), 1},
          {QStringLiteral("بقالة"), QStringLiteral("storefront"), QStringLiteral("#173B63"), 2},
          {QStringLiteral("مخبوزات"), QStringLiteral("bakery_dining"), QStringLiteral("#B45309"), 3},
          {QStringLiteral("ألبان"), QStringLiteral("icecream"), QStringLiteral("#2563EB"), 4}},
         {{QStringLiteral("مياه معدنية 600 مل"), QStringLiteral("6221000010011"), QStringLiteral("مشروبات"), 5.00, 3.00,
           120, 20, true, false, QStringLiteral("عبوة")},
          {QStringLiteral("كانز كولا 330 مل"), QStringLiteral("6221000010028"), QStringLiteral("مشروبات"), 15.00, 10.00,
           80, 15, true, false, QStringLiteral("عبوة")},
          {QStringLiteral("عصير مانجو 250 مل"), QStringLiteral("6221000010035"), QStringLiteral("مشروبات"), 12.00, 8.00,
           75, 15, true, false, QStringLiteral("عبوة")},
          {QStringLiteral("سكر أبيض 1 كجم"), QStringLiteral("6221000020010"), QStringLiteral("بقالة"), 35.00, 28.00, 50,
           8, true, false, QStringLiteral("كجم")},
          {QStringLiteral("أرز مصري 1 كجم"), QStringLiteral("6221000020027"), QStringLiteral("بقالة"), 45.00, 36.00, 60,
           10, true, false, QStringLiteral("كجم")},
          {QStringLiteral("مكرونة 400 جم"), QStringLiteral("6221000020034"), QStringLiteral("بقالة"), 18.00, 12.00, 95,
           20, true, false, QStringLiteral("عبوة")},
          {QStringLiteral("شيبسي ملح"), QStringLiteral("6221000020041"), QStringLiteral("بقالة"), 10.00, 7.00, 110, 25,
           true, false, QStringLiteral("عبوة")},
          {QStringLiteral("خبز فينو"), QStringLiteral("6221000030019"), QStringLiteral("مخبوزات"), 3.00, 2.00, 150, 30,
           true, false, QStringLiteral("قطعة")},
          {QStringLiteral("كرواسون شوكولاتة"), QStringLiteral("6221000030026"), QStringLiteral("مخبوزات"), 20.00, 12.00,
           45, 10, true, false, QStringLiteral("قطعة")},
          {QStringLiteral("لبن كامل الدسم 1 لتر"), QStringLiteral("6221000040018"), QStringLiteral("ألبان"), 32.00,
           25.00, 35, 8, true, false, QStringLiteral("لتر")},
          {QStringLiteral("زبادي طبيعي"), QStringLiteral("6221000040025"), QStringLiteral("ألبان"), 10.00, 6.00, 70, 15,
           true, false, QStringLiteral("كوب")}}},
        {BusinessType::fashion,
         {{QStringLiteral("رجالي"), QStringLiteral("checkroom"), QStringLiteral("#173B63"), 1},
          {QStringLiteral("حريمي"), QStringLiteral("styler"), QStringLiteral("#BE185D"), 2},
          {QStringLiteral("أطفال"), QStringLiteral("child_care"), QStringLiteral("#0F766E"), 3},
          {QStringLiteral("إكسسوارات"), QStringLiteral("watch"), QStringLiteral("#7C3AED"), 4}},
         {{QStringLiteral("تيشيرت قطن رجالي"), QStringLiteral("FSH100001"), QStringLiteral("رجالي"), 250.00, 145.00, 45,
           8, true, true, QStringLiteral("مقاسات وألوان")},
          {QStringLiteral("جينز رجالي"), QStringLiteral("FSH100002"), QStringLiteral("رجالي"), 650.00, 390.00, 28, 5,
           true, true, QStringLiteral("مقاسات متعددة")},
          {QStringLiteral("بلوزة حريمي"), QStringLiteral("FSH200001"), QStringLiteral("حريمي"), 320.00, 185.00, 36, 6,
           true, true, QStringLiteral("ألوان متعددة")},
          {QStringLiteral("فستان خروج"), QStringLiteral("FSH200002"), QStringLiteral("حريمي"), 780.00, 470.00, 18, 4,
           true, true, QStringLiteral("موديل موسمي")},
          {QStringLiteral("سويت شيرت أطفال"), QStringLiteral("FSH300001"), QStringLiteral("أطفال"), 280.00, 160.00, 32,
           6, true, true, QStringLiteral("مقاسات أطفال")},
          {QStringLiteral("حزام جلد"), QStringLiteral("FSH400001"), QStringLiteral("إكسسوارات"), 180.00, 90.00, 30, 5,
           true, false, QStringLiteral("إكسسوار")}}},
        {BusinessType::retail,
         {{QStringLiteral("سباكة"), QStringLiteral("plumbing"), QStringLiteral("#0F766E"), 1},
          {QStringLiteral("كهرباء"), QStringLiteral("electrical_services"), QStringLiteral("#B45309"), 2},
          {QStringLiteral("عدد وأدوات"), QStringLiteral("hardware"), QStringLiteral("#173B63"), 3},
          {QStringLiteral("دهانات"), QStringLiteral("format_paint"), QStringLiteral("#7C3AED"), 4},
          {QStringLiteral("مستلزمات"), QStringLiteral("inventory_2"), QStringLiteral("#2563EB"), 5},
          {QStringLiteral("خدمات"), QStringLiteral("miscellaneous_services"), QStringLiteral("#475569"), 6}},
         {{QStringLiteral("ماسورة PVC 4 متر"), QStringLiteral("RTL100001"), QStringLiteral("سباكة"), 95.00, 68.00, 50,
           8, true, false, QStringLiteral("الوحدة: ماسورة 4 متر")},
          {QStringLiteral("ماسورة PVC 6 متر"), QStringLiteral("RTL100002"), QStringLiteral("سباكة"), 135.00, 96.00, 40,
           6, true, false, QStringLiteral("الوحدة: ماسورة 6 متر")},
          {QStringLiteral("ماسورة PVC بالمتر"), QStringLiteral("RTL100003"), QStringLiteral("سباكة"), 24.00, 16.00, 240,
           30, true, false, QStringLiteral("الوحدة: متر - للقطاعي")},
          {QStringLiteral("كوع 1/2 بوصة"), QStringLiteral("RTL100004"), QStringLiteral("سباكة"), 12.00, 7.00, 180, 30,
           true, false, QStringLiteral("الوحدة: قطعة")},
          {QStringLiteral("محبس مياه"), QStringLiteral("RTL100005"), QStringLiteral("سباكة"), 85.00, 56.00, 40, 8, true,
           false, QStringLiteral("الوحدة: قطعة")},
          {QStringLiteral("سلك كهرباء 2 مم بالمتر"), QStringLiteral("RTL200001"), QStringLiteral("كهرباء"), 18.00,
           12.00, 500, 80, true, false, QStringLiteral("الوحدة: متر")},
          {QStringLiteral("لفة سلك 100 متر"), QStringLiteral("RTL200002"), QStringLiteral("كهرباء"), 1650.00, 1280.00,
           12, 3, true, false, QStringLiteral("الوحدة: لفة 100 متر")},
          {QStringLiteral("مفتاح إنارة مفرد"), QStringLiteral("RTL200003"), QStringLiteral("كهرباء"), 45.00, 28.00, 70,
           12, true, false, QStringLiteral("الوحدة: قطعة")},
          {QStringLiteral("شاكوش يد خشب"), QStringLiteral("RTL300001"), QStringLiteral("عدد وأدوات"), 180.00, 120.00,
           16, 3, true, false, QStringLiteral("الوحدة: قطعة")},
          {QStringLiteral("مفك صليبة"), QStringLiteral("RTL300002"), QStringLiteral("عدد وأدوات"), 55.00, 32.00, 30, 6,
           true, false, QStringLiteral("الوحدة: قطعة")},
          {QStringLiteral("دهان بلاستيك 1 لتر"), QStringLiteral("RTL400001"), QStringLiteral("دهانات"), 130.00, 92.00,
           24, 5, true, false, QStringLiteral("الوحدة: لتر")},
          {QStringLiteral("شريط تفلون"), QStringLiteral("RTL500001"), QStringLiteral("مستلزمات"), 8.00, 4.00, 200, 40,
           true, false, QStringLiteral("الوحدة: قطعة")},
          {QStringLiteral("خدمة توصيل"), QStringLiteral("RTL600001"), QStringLiteral("خدمات"), 35.00, 0.00, 999, 0,
           false, false, QStringLiteral("خدمة")}}},
        {BusinessType::pharmacy,
         {{QStringLiteral("أدوية"), QStringLiteral("medication"), QStringLiteral("#2563EB"), 1},
          {QStringLiteral("عناية شخصية"), QStringLiteral("spa"), QStringLiteral("#0F766E"), 2},
          {QStringLiteral("مستلزمات طبية"), QStringLiteral("medical_services"), QStringLiteral("#DC2626"), 3},
          {QStringLiteral("أطفال"), QStringLiteral("child_friendly"), QStringLiteral("#B45309"), 4}},
         {{QStringLiteral("باراسيتامول 500 مجم"), QStringLiteral("PH100001"), QStringLiteral("أدوية"), 22.00, 15.00,
           100, 20, true, false, QStringLiteral("شريط")},
          {QStringLiteral("فيتامين سي"), QStringLiteral("PH100002"), QStringLiteral("أدوية"), 65.00, 44.00, 45, 8, true,
           false, QStringLiteral("علبة")},
          {QStringLiteral("شامبو طبي"), QStringLiteral("PH200001"), QStringLiteral("عناية شخصية"), 145.00, 95.00, 22, 5,
           true, false, QStringLiteral("عبوة")},
          {QStringLiteral("كمامة طبية"), QStringLiteral("PH300001"), QStringLiteral("مستلزمات طبية"), 5.00, 2.00, 300,
           50, true, false, QStringLiteral("قطعة")},
          {QStringLiteral("حفاضات أطفال"), QStringLiteral("PH400001"), QStringLiteral("أطفال"), 180.00, 135.00, 30, 6,
           true, false, QStringLiteral("عبوة")}}},
        {BusinessType::gym,
         {{QStringLiteral("اشتراكات"), QStringLiteral("fitness_center"), QStringLiteral("#173B63"), 1},
          {QStringLiteral("جلسات"), QStringLiteral("sports_gymnastics"), QStringLiteral("#0F766E"), 2},
          {QStringLiteral("منتجات"), QStringLiteral("local_drink"), QStringLiteral("#B45309"), 3},
          {QStringLiteral("خدمات"), QStringLiteral("miscellaneous_services"), QStringLiteral("#7C3AED"), 4}},
         {{QStringLiteral("اشتراك شهري"), QStringLiteral("GYM100001"), QStringLiteral("اشتراكات"), 600.00, 0.00, 999, 0,
           true, false, QStringLiteral("عضوية شهرية")},
          {QStringLiteral("اشتراك 3 شهور"), QStringLiteral("GYM100002"), QStringLiteral("اشتراكات"), 1650.00, 0.00, 999,
           0, true, false, QStringLiteral("عضوية ربع سنوية")},
          {QStringLiteral("جلسة تدريب شخصي"), QStringLiteral("GYM200001"), QStringLiteral("جلسات"), 180.00, 80.00, 999,
           0, true, false, QStringLiteral("جلسة واحدة")},
          {QStringLiteral("مياه رياضية"), QStringLiteral("GYM300001"), QStringLiteral("منتجات"), 12.00, 7.00, 80, 15,
           true, false, QStringLiteral("منتج سريع")},
          {QStringLiteral("بروتين بار"), QStringLiteral("GYM300002"), QStringLiteral("منتجات"), 55.00, 35.00, 35, 8,
           true, false, QStringLiteral("منتج غذائي")},
          {QStringLiteral("تحليل InBody"), QStringLiteral("GYM400001"), QStringLiteral("خدمات"), 120.00, 20.00, 999, 0,
           true, false, QStringLiteral("خدمة")}}},
    };
    // Order here matters only for the fallback in starterCatalogFor, which returns the first
    // entry; every other lookup goes by type, not by position.
    return catalogs;
}

// Searches the six entries in turn by type. A type with no catalog falls back to the first one,
// the restaurant catalog. The list covers all six enumerators, so no current BusinessType reaches
// the fallback.
const StarterCatalog& starterCatalogFor(BusinessType type) {
    for (const auto& c : starterCatalogs())
        if (c.type == type) return c;
    // Taking front() needs a non-empty vector, and the six entries above ensure one.
    return starterCatalogs().front();
}

// All three barcodes are restaurant catalog products: the beef burger meal, the shawarma sandwich
// and the canned cola. None of them appears in another catalog, so they match products only in the
// restaurant catalog.
const QStringList& starterOfferComponentBarcodes() {
    static const QStringList barcodes{QStringLiteral("RST300001"), QStringLiteral("RST400001"),
                                      QStringLiteral("RST100004")};
    return barcodes;
}

// Five dining tables, each a name, a whole number and an area label. Three are in الصالة and two
// in العائلات, with numbers 2, 4, 4, 6 and 6. In the business type table, only the restaurant has
// hasTables set.
const std::vector<StarterTable>& starterDiningTables() {
    static const std::vector<StarterTable> tables{
        {QStringLiteral("طاولة 1"), 2, QStringLiteral("الصالة")},
        {QStringLiteral("طاولة 2"), 4, QStringLiteral("الصالة")},
        {QStringLiteral("طاولة 3"), 4, QStringLiteral("الصالة")},
        {QStringLiteral("طاولة 4"), 6, QStringLiteral("العائلات")},
        {QStringLiteral("طاولة 5"), 6, QStringLiteral("العائلات")},
    };
    return tables;
}

// Five templates, each a name, a paper size, a heading, a footer line and four flags. Two share
// the 80mm size: the cashier invoice, with all four flags on, and the kitchen preparation ticket,
// with an empty footer and all flags off. The 56mm template sets only its second flag, and A5 and
// A4 set the first three.
const std::vector<DefaultPrintTemplate>& defaultPrintTemplates() {
    static const std::vector<DefaultPrintTemplate> templates{
        {QStringLiteral("فاتورة كاشير 80 مم"), QStringLiteral("80mm"), QStringLiteral("فاتورة بيع"),
         QStringLiteral("شكرا لزيارتكم"), true, true, true, true},
        {QStringLiteral("فاتورة صغيرة 56 مم"), QStringLiteral("56mm"), QStringLiteral("فاتورة بيع"),
         QStringLiteral("شكرا لزيارتكم"), false, true, false, false},
        {QStringLiteral("فاتورة A5"), QStringLiteral("A5"), QStringLiteral("فاتورة ضريبية مبسطة"),
         QStringLiteral("شكرا لزيارتكم"), true, true, true, false},
        {QStringLiteral("فاتورة A4"), QStringLiteral("A4"), QStringLiteral("فاتورة ضريبية"),
         QStringLiteral("شكرا لثقتكم"), true, true, true, false},
        {QStringLiteral("تذكرة تحضير مطبخ"), QStringLiteral("80mm"), QStringLiteral("طلب تحضير"), QString(), false,
         false, false, false},
    };
    return templates;
}

// Four grocery barcodes marked retired. None of them is in the current grocery product list, so
// putting one back into that catalog would place the same barcode on both lists.
const QStringList& retiredGroceryBarcodes() {
    static const QStringList barcodes{QStringLiteral("6221000050017"), QStringLiteral("6221000050024"),
                                      QStringLiteral("6221000060016"), QStringLiteral("6221000060023")};
    return barcodes;
}

// Grocery category names marked retired. Neither is a current grocery category, but خدمات is still
// a category in the retail and gym catalogs, so a match on the name alone does not tell a retired
// grocery category from a current retail or gym one.
const QStringList& retiredGroceryCategoryNames() {
    static const QStringList names{QStringLiteral("وجبات سريعة"), QStringLiteral("خدمات")};
    return names;
}

}  // namespace ledgra::starter
