#pragma once

#include <QString>
#include <utility>
#include <vector>

// Every settings key the system uses. Values are always text; how each is read
// lives in SettingsReader.
namespace ledgra::keys {

// Business identity and receipt texts
inline const QString businessName = QStringLiteral("business_name");
inline const QString businessBranchName = QStringLiteral("business_branch_name");
inline const QString businessAddress = QStringLiteral("business_address");
inline const QString businessPhone = QStringLiteral("business_phone");
inline const QString businessEmail = QStringLiteral("business_email");
inline const QString businessTaxNumber = QStringLiteral("business_tax_number");
inline const QString businessCommercialRegister = QStringLiteral("business_commercial_register");
inline const QString businessLogo = QStringLiteral("business_logo");
inline const QString showBusinessLogoOnReceipt = QStringLiteral("show_business_logo_on_receipt");
inline const QString receiptHeaderText = QStringLiteral("receipt_header_text");
inline const QString receiptFooterText = QStringLiteral("receipt_footer_text");
inline const QString paymentInfo = QStringLiteral("payment_info");
// Sales, tax and money
inline const QString taxEnabled = QStringLiteral("tax_enabled");
inline const QString taxRate = QStringLiteral("tax_rate");
inline const QString taxIncludedInPrice = QStringLiteral("tax_included_in_price");
inline const QString allowNegativeStock = QStringLiteral("allow_negative_stock");
inline const QString requireCustomerOnSale = QStringLiteral("require_customer_on_sale");
// Labels printed by a scale: "off", "weight" or "price" (see core/pos/scale_barcode).
inline const QString scaleLabelLayout = QStringLiteral("scale_label_layout");
inline const QString maxCashierDiscount = QStringLiteral("max_cashier_discount");
inline const QString currencySymbol = QStringLiteral("currency_symbol");
inline const QString decimalPlaces = QStringLiteral("decimal_places");
// Invoice numbering
inline const QString invoicePrefix = QStringLiteral("invoice_prefix");
inline const QString invoiceStartNumber = QStringLiteral("invoice_start_number");
inline const QString lastInvoiceNumber = QStringLiteral("last_invoice_number");
// Printing
inline const QString defaultPaperSize = QStringLiteral("default_paper_size");
inline const QString autoPrintAfterSale = QStringLiteral("auto_print_after_sale");
inline const QString printCopies = QStringLiteral("print_copies");
inline const QString receiptFontSize = QStringLiteral("receipt_font_size");
inline const QString receiptLogoPosition = QStringLiteral("receipt_logo_position");
inline const QString receiptVisibleFields = QStringLiteral("receipt_visible_fields");
inline const QString kitchenPrintEnabled = QStringLiteral("kitchen_print_enabled");
inline const QString fallbackSystemPrint = QStringLiteral("fallback_system_print");
inline const QString printersJson = QStringLiteral("printers_json");
inline const QString receiptPrinterIds = QStringLiteral("receipt_printer_ids");
inline const QString categoryPrinterRoutes = QStringLiteral("category_printer_routes");
// Loyalty, security and other preferences
inline const QString pointsPerCurrency = QStringLiteral("points_per_currency");
inline const QString pointsRedemptionRate = QStringLiteral("points_redemption_rate");
inline const QString minPointsToRedeem = QStringLiteral("min_points_to_redeem");
inline const QString pinLength = QStringLiteral("pin_length");
inline const QString autoLockTimeout = QStringLiteral("auto_lock_timeout");
// The keypad's wrong-PIN count and the end of its wait (PinLockout::Saved), not seeded.
inline const QString pinLockoutState = QStringLiteral("pin_lockout_state");
inline const QString requireManagerForDiscount = QStringLiteral("require_manager_for_discount");
inline const QString language = QStringLiteral("language");
inline const QString useArabicNumerals = QStringLiteral("use_arabic_numerals");
inline const QString quickSaleNotes = QStringLiteral("quick_sale_notes");
inline const QString couponsJson = QStringLiteral("coupons_json");
// First run, device role and sync
inline const QString setupCompleted = QStringLiteral("setup_completed");
inline const QString businessType = QStringLiteral("business_type");
inline const QString deviceSetupCompleted = QStringLiteral("device_setup_completed");
inline const QString deviceMode = QStringLiteral("device_mode");
inline const QString deviceName = QStringLiteral("device_name");
inline const QString primaryDeviceHost = QStringLiteral("primary_device_host");
inline const QString primaryDevicePort = QStringLiteral("primary_device_port");
inline const QString syncEnabled = QStringLiteral("sync_enabled");
inline const QString offlineQueueEnabled = QStringLiteral("offline_queue_enabled");
inline const QString lastSyncAt = QStringLiteral("last_sync_at");
// A primary's pairing key (32 hexadecimal digits, made at its first start),
// the key a companion was given, and whether a primary takes a companion's
// catalog. Secrets: never logged, never in a snapshot.
inline const QString syncPairingKey = QStringLiteral("sync_pairing_key");
inline const QString primaryDeviceKey = QStringLiteral("primary_device_key");
inline const QString syncAcceptPushes = QStringLiteral("sync_accept_pushes");

// A boolean as the store keeps it.
inline QString flagText(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// Keys with a seeded value, written at every start when missing or blank.
const std::vector<std::pair<QString, QString>>& seededSettings();

// The preset notes offered for cart lines, in order.
const QStringList& defaultQuickSaleNotes();

}  // namespace ledgra::keys
