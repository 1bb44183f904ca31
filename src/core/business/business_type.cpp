#include "business_type.h"

namespace ledgra {

const std::array<BusinessTypeInfo, 6>& allBusinessTypes() {
    static const std::array<BusinessTypeInfo, 6> types{{
        {BusinessType::restaurant, QStringLiteral("restaurant"), QStringLiteral("مطعم / كافيه"),
         QStringLiteral("أصناف"), true, true, false, QStringLiteral("restaurant"),
         QStringLiteral("منيو وطاولات وطلبات"), QStringLiteral("RST-")},
        {BusinessType::grocery, QStringLiteral("grocery"), QStringLiteral("بقالة / سوبرماركت"),
         QStringLiteral("منتجات"), false, true, false, QStringLiteral("local_grocery_store"),
         QStringLiteral("منتجات وباركود ومخزون"), QStringLiteral("GR-")},
        {BusinessType::fashion, QStringLiteral("fashion"), QStringLiteral("ملابس / أزياء"), QStringLiteral("ملابس"),
         false, true, true, QStringLiteral("checkroom"), QStringLiteral("ملابس ومقاسات وألوان"),
         QStringLiteral("FSH-")},
        {BusinessType::retail, QStringLiteral("retail"), QStringLiteral("محل عام / تجارة"), QStringLiteral("بضاعة"),
         false, false, false, QStringLiteral("storefront"), QStringLiteral("بضاعة وفواتير ومخزون"),
         QStringLiteral("TLR-")},
        {BusinessType::pharmacy, QStringLiteral("pharmacy"), QStringLiteral("صيدلية"), QStringLiteral("أدوية"), false,
         true, false, QStringLiteral("local_pharmacy"), QStringLiteral("أدوية ومستلزمات طبية"), QStringLiteral("PH-")},
        {BusinessType::gym, QStringLiteral("gym"), QStringLiteral("صالة رياضية / خدمات"), QStringLiteral("خدمات"),
         false, false, false, QStringLiteral("fitness_center"), QStringLiteral("اشتراكات وخدمات وأعضاء"),
         QStringLiteral("GYM-")},
    }};
    return types;
}

const BusinessTypeInfo& businessTypeInfo(BusinessType type) {
    return allBusinessTypes()[static_cast<std::size_t>(type)];
}

QString searchHint(BusinessType type) {
    switch (type) {
        case BusinessType::restaurant: return QStringLiteral("بحث في المنيو أو مسح باركود...");
        case BusinessType::fashion: return QStringLiteral("بحث عن قطعة أو مسح باركود...");
        case BusinessType::pharmacy: return QStringLiteral("بحث عن دواء أو مسح باركود...");
        case BusinessType::gym: return QStringLiteral("بحث عن اشتراك أو خدمة...");
        default: return QStringLiteral("بحث عن منتج أو مسح باركود...");
    }
}

QString businessTypeName(BusinessType type) {
    return businessTypeInfo(type).name;
}

std::optional<BusinessType> parseBusinessType(const std::optional<QString>& stored) {
    if (!stored || stored->trimmed().isEmpty()) return std::nullopt;
    for (const auto& info : allBusinessTypes())
        if (info.name == *stored) return info.type;
    return std::nullopt;
}

}  // namespace ledgra
