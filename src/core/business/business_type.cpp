/*
 * Describes the six kinds of shop as one constant table. Each entry carries a stored name, a shown
 * label, feature flags, icon names, an invoice prefix and the wording its screens use. Each kind's
 * wording starts as a copy of shopWording and overrides only the fields it says differently, so
 * any field left alone keeps the shop text. allBusinessTypes builds the table once, on its first
 * call. businessTypeInfo and businessTypeName read it by enum value, and parseBusinessType maps a
 * stored name back to its enum.
 */
#include "business_type.h"

namespace ledgra {

namespace {

// What most shops call their things; the types below change what differs.
BusinessTypeWording shopWording() {
    // Designated initializers must list the fields in BusinessTypeWording's declaration order, or
    // the code does not compile. productNotesHint stays empty, which the header treats as no
    // example.
    return {
        .inventoryLabel = "المخزون",
        .inventoryTitle = "المنتجات والمخزون",
        .catalogSection = "المخزون والتشغيل",
        .itemOne = "منتج",
        .itemsNoun = "منتجات",
        .catalogPrintAction = "طباعة ليبول باركود",
        .searchHint = "بحث عن منتج أو مسح باركود...",
        .salesTitle = "نقطة البيع",
        .customersLabel = "العملاء",
        .customerOne = "عميل",
        .customerPickerTitle = "اختيار العميل",
        .customerAddressLabel = "عنوان العميل / ملاحظات الحساب",
        .customerSaveText = "حفظ واختيار العميل",
        .trackStockHint = "اقفلها للخدمات أو الأصناف التي لا تعتمد على كمية مخزون.",
        .productNotesLabel = "الوحدة / تفاصيل الليبول (اختياري)",
        .productNotesHint = {},
    };
}

// customersLabel and customerOne are not set here, so a restaurant keeps the shop words for them
// (العملاء, عميل); every other field that differs is overridden below.
BusinessTypeWording restaurantWording() {
    BusinessTypeWording w = shopWording();
    w.inventoryLabel = "المنيو";
    w.inventoryTitle = "المنيو والمخزون";
    w.catalogSection = "المنيو والتشغيل";
    w.itemOne = "صنف";
    w.itemsNoun = "أصناف";
    w.catalogPrintAction = "طباعة المنيو";
    w.searchHint = "بحث في المنيو أو مسح باركود...";
    w.salesTitle = "الطلبات";
    w.customerPickerTitle = "عميل الدليفري";
    w.customerAddressLabel = "عنوان التوصيل";
    w.customerSaveText = "حفظ واختيار للدليفري";
    w.trackStockHint = "اقفلها للأكل والشاي والقهوة، وافتحها للمياه والكانز والعبوات.";
    w.productNotesLabel = "ملاحظات";
    return w;
}

// Only the catalog nouns and the search hint change. The barcode label print action, the sales
// title and all customer wording stay the shop's.
BusinessTypeWording fashionWording() {
    BusinessTypeWording w = shopWording();
    w.inventoryLabel = "الملابس";
    w.inventoryTitle = "الملابس والمخزون";
    w.catalogSection = "الملابس والتشغيل";
    w.itemOne = "قطعة";
    w.itemsNoun = "ملابس";
    w.searchHint = "بحث عن قطعة أو مسح باركود...";
    return w;
}

// Differs from the shop wording in productNotesHint alone, which adds an example of sale units.
BusinessTypeWording retailWording() {
    BusinessTypeWording w = shopWording();
    w.productNotesHint = "مثال: بالمتر، لفة، ماسورة 4 متر، نص متر";
    return w;
}

// Like fashion, this renames only the catalog nouns and the search hint.
BusinessTypeWording pharmacyWording() {
    BusinessTypeWording w = shopWording();
    w.inventoryLabel = "الأدوية";
    w.inventoryTitle = "الأدوية والمخزون";
    w.catalogSection = "الأدوية والتشغيل";
    w.itemOne = "دواء";
    w.itemsNoun = "أدوية";
    w.searchHint = "بحث عن دواء أو مسح باركود...";
    return w;
}

// Clearing catalogPrintAction leaves it empty, which the header documents as a shop with no print
// button. Customer words become member words, while the address and save texts stay the shop's.
BusinessTypeWording gymWording() {
    BusinessTypeWording w = shopWording();
    w.inventoryLabel = "الخدمات";
    w.inventoryTitle = "الخدمات والاشتراكات";
    w.catalogSection = "الخدمات والتشغيل";
    w.itemOne = "خدمة";
    w.itemsNoun = "خدمات";
    w.catalogPrintAction = {};
    w.searchHint = "بحث عن اشتراك أو خدمة...";
    w.customersLabel = "الأعضاء";
    w.customerOne = "عضو";
    w.customerPickerTitle = "عضو الجيم";
    return w;
}

}  // namespace

// Entries must stay in the enum's declaration order, because businessTypeInfo reads entry
// static_cast<std::size_t>(type). For example, gym, the sixth enumerator, is index 5. The static
// is built once on the first call, and the returned reference stays valid for the rest of the
// program.
const std::array<BusinessTypeInfo, 6>& allBusinessTypes() {
    static const std::array<BusinessTypeInfo, 6> types{{
        {.type = BusinessType::restaurant,
         .name = "restaurant",
         .label = "مطعم / كافيه",
         .hasTables = true,
         .tracksStock = true,
         .usesVariants = false,
         .holdsOpenAccounts = false,
         .icon = "restaurant",
         .subtitle = "منيو وطاولات وطلبات",
         .invoicePrefix = "RST-",
         .categoryIcons = {"category", "local_cafe", "restaurant", "lunch_dining", "bakery_dining", "cake"},
         .words = restaurantWording()},
        {.type = BusinessType::grocery,
         .name = "grocery",
         .label = "بقالة / سوبرماركت",
         .hasTables = false,
         .tracksStock = true,
         .usesVariants = false,
         .holdsOpenAccounts = true,
         .icon = "local_grocery_store",
         .subtitle = "منتجات وباركود ومخزون",
         .invoicePrefix = "GR-",
         .categoryIcons = {"category", "storefront", "local_cafe", "cake"},
         .words = shopWording()},
        {.type = BusinessType::fashion,
         .name = "fashion",
         .label = "ملابس / أزياء",
         .hasTables = false,
         .tracksStock = true,
         .usesVariants = true,
         .holdsOpenAccounts = true,
         .icon = "checkroom",
         .subtitle = "ملابس ومقاسات وألوان",
         .invoicePrefix = "FSH-",
         .categoryIcons = {"category", "checkroom", "storefront"},
         .words = fashionWording()},
        {.type = BusinessType::retail,
         .name = "retail",
         .label = "محل عام / تجارة",
         .hasTables = false,
         .tracksStock = false,
         .usesVariants = false,
         .holdsOpenAccounts = true,
         .icon = "storefront",
         .subtitle = "بضاعة وفواتير ومخزون",
         .invoicePrefix = "TLR-",
         .categoryIcons = {"category", "storefront"},
         .words = retailWording()},
        {.type = BusinessType::pharmacy,
         .name = "pharmacy",
         .label = "صيدلية",
         .hasTables = false,
         .tracksStock = true,
         .usesVariants = false,
         .holdsOpenAccounts = false,
         .icon = "local_pharmacy",
         .subtitle = "أدوية ومستلزمات طبية",
         .invoicePrefix = "PH-",
         .categoryIcons = {"category", "storefront"},
         .words = pharmacyWording()},
        {.type = BusinessType::gym,
         .name = "gym",
         .label = "صالة رياضية / خدمات",
         .hasTables = false,
         .tracksStock = false,
         .usesVariants = false,
         .holdsOpenAccounts = false,
         .icon = "fitness_center",
         .subtitle = "اشتراكات وخدمات وأعضاء",
         .invoicePrefix = "GYM-",
         .categoryIcons = {"category", "fitness_center"},
         .words = gymWording()},
    }};
    return types;
}

// Precondition: type is one of the six enumerators. BusinessType::pharmacy, for example, reads
// index 4.
const BusinessTypeInfo& businessTypeInfo(BusinessType type) {
    return allBusinessTypes()[static_cast<std::size_t>(type)];
}

// Returns the stored form, the same text parseBusinessType matches, so parsing businessTypeName(t)
// gives back t.
QString businessTypeName(BusinessType type) {
    return businessTypeInfo(type).name;
}

// A missing value, or one that is blank after trimming, gives no type. The match itself compares
// the untrimmed text exactly, so "gym" parses while " gym" and "Gym" do not.
std::optional<BusinessType> parseBusinessType(const std::optional<QString>& stored) {
    if (!stored || stored->trimmed().isEmpty()) return std::nullopt;
    for (const auto& info : allBusinessTypes())
        if (info.name == *stored) return info.type;
    return std::nullopt;
}

}  // namespace ledgra
