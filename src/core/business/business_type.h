#pragma once

#include <QString>
#include <array>
#include <optional>

namespace ledgra {

// The kind of shop; decides screens, starter data, prefix and stock policy.
enum class BusinessType { restaurant, grocery, fashion, retail, pharmacy, gym };

struct BusinessTypeInfo {
    BusinessType type;
    QString name;       // stored form
    QString label;      // shown to the user
    QString itemsNoun;  // plural word for the shop's items
    bool hasTables;
    bool tracksStock;
    bool usesVariants;
    QString icon;      // Material icon name
    QString subtitle;  // setup card subtitle
    QString invoicePrefix;
};

const std::array<BusinessTypeInfo, 6>& allBusinessTypes();
const BusinessTypeInfo& businessTypeInfo(BusinessType type);
QString businessTypeName(BusinessType type);
// The sales screen's search hint for the shop's kind of items.
QString searchHint(BusinessType type);
// Exactly one of the six names, untrimmed; anything else is no type.
std::optional<BusinessType> parseBusinessType(const std::optional<QString>& stored);

}  // namespace ledgra
