#include "receipt_data.h"

#include "core/settings/setting_keys.h"

namespace ledgra {

const QStringList& ReceiptPrintOptions::fieldKeys() {
    static const QStringList keys{
        "logo",    "businessName", "businessAddress", "businessPhone",   "taxNumber",    "invoiceNumber", "date",
        "cashier", "customerName", "customerPhone",   "deliveryAddress", "table",        "subtotal",      "discount",
        "tax",     "total",        "paymentMethod",   "paidAmount",      "changeAmount", "paymentInfo",   "footer",
        "barcode"};
    return keys;
}

const QString& ReceiptPrintOptions::qrCodeKey() {
    static const QString key = QStringLiteral("qrCode");
    return key;
}

ReceiptPrintOptions ReceiptPrintOptions::defaults() {
    ReceiptPrintOptions o;
    for (const auto& k : fieldKeys()) o.visibleFields.insert(k, true);
    return o;
}

ReceiptPrintOptions ReceiptPrintOptions::fromSettings(const SettingsReader& reader) {
    ReceiptPrintOptions o;
    o.fontSize = reader.receiptFontSize();
    o.logoPosition = reader.receiptLogoPosition();
    for (const auto& k : fieldKeys()) o.visibleFields.insert(k, reader.receiptFieldVisible(k));
    o.qrCode = reader.receiptFieldVisible(qrCodeKey());
    return o;
}

}  // namespace ledgra
