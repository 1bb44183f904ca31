#pragma once

#include "core/formatting/currency_utils.h"
#include "core/printing/receipt_data.h"
#include "core/settings/settings_reader.h"

#include <optional>

namespace ledgra {

// Snapshot of the settings a sale reads, taken afresh each time it is needed.
struct PosSaleSettings {
    bool taxEnabled = false;  // flag on and 0 < rate ≤ 100
    double taxRate = 0.0;     // 0 when tax is off
    bool taxIncludedInPrice = false;
    bool allowNegativeStock = false;
    bool requireCustomerOnSale = false;
    QString invoicePrefix = QStringLiteral("INV-");
    QString currencySymbol = kDefaultCurrencySymbol;
    int decimalPlaces = 2;
    QString businessName = QStringLiteral("تاليرا");
    std::optional<QString> businessAddress;
    std::optional<QString> businessPhone;
    std::optional<QString> businessTaxNumber;
    std::optional<QString> businessLogo;
    std::optional<QString> receiptHeaderText;
    std::optional<QString> receiptFooterText;
    std::optional<QString> paymentInfo;
    bool showBusinessLogoOnReceipt = true;
    ReceiptPrintOptions receiptOptions = ReceiptPrintOptions::defaults();
    // Discount authority of cashiers.
    std::int64_t maxCashierDiscountPercent = 0;
    bool requireManagerForDiscount = false;
    bool operator==(const PosSaleSettings&) const = default;

    static PosSaleSettings fromReader(const SettingsReader& reader);

    // A receipt with the shop's part filled in from these settings: name,
    // address, phone, tax number, logo, header, footer, payment information,
    // whether the logo shows and the receipt options.
    ReceiptData receiptWithShop() const;
};

}  // namespace ledgra
