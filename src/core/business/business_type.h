#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ledgra {

// The kind of shop; decides screens, starter data, prefix and stock policy.
enum class BusinessType { restaurant, grocery, fashion, retail, pharmacy, gym };

// What the screens call things in one kind of shop. Every per-shop word lives
// here, so a screen asks its shop's table instead of testing the type.
struct BusinessTypeWording {
    QString inventoryLabel;       // the catalog screen in menus: "المنيو", "المخزون"
    QString inventoryTitle;       // the catalog list's heading: "المنيو والمخزون"
    QString catalogSection;       // the settings hub's catalog section
    QString itemOne;              // one of the shop's items: "صنف", "منتج"
    QString itemsNoun;            // several of them: "أصناف", "منتجات"
    QString catalogPrintAction;   // the catalog's print button; "" when the shop has none
    QString searchHint;           // the sales screen's search field
    QString salesTitle;           // the sales screen's title on a narrow window
    QString customersLabel;       // the customers screen in menus: "العملاء", "الأعضاء"
    QString customerOne;          // one customer, as in a name made from a phone: "عميل 0100…"
    QString customerPickerTitle;  // the sales screen's customer dialog
    QString customerAddressLabel;
    QString customerSaveText;
    QString trackStockHint;       // under the product form's stock switch
    QString productNotesLabel;    // the product form's free text field
    QString productNotesHint;     // its example; "" for none
};

struct BusinessTypeInfo {
    BusinessType type;
    QString name;   // stored form
    QString label;  // shown to the user
    bool hasTables;
    bool tracksStock;
    bool usesVariants;
    // An order put aside without a table is the customer's open account
    // (shops that sell on credit); otherwise a suspended invoice.
    bool holdsOpenAccounts;
    QString icon;      // Material icon name
    QString subtitle;  // setup card subtitle
    QString invoicePrefix;
    QStringList categoryIcons;  // the icons its categories may take, the default first
    BusinessTypeWording words;
};

const std::array<BusinessTypeInfo, 6>& allBusinessTypes();
const BusinessTypeInfo& businessTypeInfo(BusinessType type);
// The shop's own words.
inline const BusinessTypeWording& wordingOf(BusinessType type) { return businessTypeInfo(type).words; }
QString businessTypeName(BusinessType type);
// Exactly one of the six names, untrimmed; anything else is no type.
std::optional<BusinessType> parseBusinessType(const std::optional<QString>& stored);

}  // namespace ledgra
