/*
 * Builds the sale settings snapshot from a SettingsReader and copies its shop part into a receipt.
 * fromReader cleans the tax pair so that later price calculations can rely on it, and
 * receiptWithShop fills only the shop fields of a receipt.
 */
#include "pos_sale_settings.h"

#include "core/settings/setting_keys.h"

namespace ledgra {

PosSaleSettings PosSaleSettings::fromReader(const SettingsReader& r) {
    PosSaleSettings s;
    const double rate = r.taxRate();
    // A rate outside 0 < rate ≤ 100 cannot be a tax: it counts as none.
    s.taxEnabled = r.taxEnabledFlag() && rate > 0.0 && rate <= 100.0;
    // The rate is forced to 0 when tax is off, so totals ignore any stored rate: a flag that is on
    // with a rate of 150 gives tax off and a rate of 0.
    s.taxRate = s.taxEnabled ? rate : 0.0;
    s.taxIncludedInPrice = r.taxIncludedInPrice();
    s.allowNegativeStock = r.allowNegativeStock();
    s.requireCustomerOnSale = r.requireCustomerOnSale();
    s.invoicePrefix = r.invoicePrefix();
    s.currencySymbol = r.currencySymbol();
    s.decimalPlaces = r.decimalPlaces();
    s.businessName = r.businessNameForSale();
    s.businessAddress = r.blankNone(keys::businessAddress);
    s.businessPhone = r.blankNone(keys::businessPhone);
    s.businessTaxNumber = r.blankNone(keys::businessTaxNumber);
    s.businessLogo = r.blankNone(keys::businessLogo);
    s.receiptHeaderText = r.blankNone(keys::receiptHeaderText);
    s.receiptFooterText = r.blankNone(keys::receiptFooterText);
    s.paymentInfo = r.blankNone(keys::paymentInfo);
    s.showBusinessLogoOnReceipt = r.neFalse(keys::showBusinessLogoOnReceipt);
    s.receiptOptions = ReceiptPrintOptions::fromSettings(r);
    // These two values set how far a cashier may discount and whether a manager may approve more.
    s.maxCashierDiscountPercent = r.maxCashierDiscount();
    s.requireManagerForDiscount = r.requireManagerForDiscount();
    return s;
}

// Only the shop part is filled; the invoice's own fields stay at their defaults for the caller to
// set.
ReceiptData PosSaleSettings::receiptWithShop() const {
    ReceiptData r;
    r.businessName = businessName;
    r.businessAddress = businessAddress;
    r.businessPhone = businessPhone;
    r.taxNumber = businessTaxNumber;
    r.logoPath = businessLogo;
    r.headerText = receiptHeaderText;
    r.footerText = receiptFooterText;
    r.paymentInfo = paymentInfo;
    r.showLogo = showBusinessLogoOnReceipt;
    r.options = receiptOptions;
    return r;
}

}  // namespace ledgra
