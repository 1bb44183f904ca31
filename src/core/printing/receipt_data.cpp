/*
 * Holds the receipt's fixed section keys, their Arabic captions, and the options a receipt is
 * printed with. defaults() builds a record with every section shown. fromSettings() starts from
 * that record and switches off only the sections the stored visibility object hides, so a key
 * absent from storage stays shown. The QR code's switch lives in the same stored object but is
 * kept in its own field, apart from the 22 section keys.
 */
#include "receipt_data.h"

#include "core/settings/setting_keys.h"

namespace ledgra {

// The 22 section keys in a fixed order; the QR code's key is deliberately not among them, so loops
// over these keys never touch it.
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

QString ReceiptPrintOptions::fieldLabel(const QString& key) {
    static const QHash<QString, QString> labels{
        {"logo", "الشعار"},
        {"businessName", "اسم النشاط التجاري"},
        {"businessAddress", "عنوان النشاط"},
        {"businessPhone", "رقم تليفون النشاط"},
        {"taxNumber", "الرقم الضريبي"},
        {"invoiceNumber", "رقم الفاتورة"},
        {"date", "التاريخ والوقت"},
        {"cashier", "اسم الكاشير"},
        {"customerName", "اسم العميل"},
        {"customerPhone", "تليفون العميل"},
        {"deliveryAddress", "عنوان الدليفري"},
        {"table", "رقم أو اسم الترابيزة"},
        {"subtotal", "المجموع الفرعي"},
        {"discount", "الخصم"},
        {"tax", "الضريبة"},
        {"total", "الإجمالي"},
        {"paymentMethod", "طريقة الدفع"},
        {"paidAmount", "المبلغ المدفوع"},
        {"changeAmount", "الباقي"},
        {"paymentInfo", "معلومات الدفع"},
        {"footer", "نص أسفل الفاتورة"},
        {"barcode", "باركود الفاتورة"},
        {"qrCode", "رمز QR للفاتورة"},
    };
    // A key with no caption, such as an unknown one, comes back unchanged as its own caption.
    return labels.value(key, key);
}

ReceiptPrintOptions ReceiptPrintOptions::defaults() {
    // Built once: every receipt record starts from it, and the map is shared, not copied.
    static const ReceiptPrintOptions all = [] {
        ReceiptPrintOptions o;
        for (const auto& k : fieldKeys()) o.visibleFields.insert(k, true);
        return o;
    }();
    return all;
}

void ReceiptPrintOptions::setVisible(const QString& key, bool on) {
    // The QR key is checked first because it is not in fieldKeys(); any other unknown key is
    // ignored, so visibleFields never grows past the 22 keys.
    if (key == qrCodeKey())
        qrCode = on;
    else if (fieldKeys().contains(key))
        visibleFields.insert(key, on);
}

ReceiptPrintOptions ReceiptPrintOptions::fromSettings(const SettingsReader& reader) {
    // Font size and logo position are replaced below, so only the visibility map and QR switch
    // carry over from defaults.
    ReceiptPrintOptions o = defaults();  // every key shown; only hidden ones are written below
    o.fontSize = reader.receiptFontSize();
    o.logoPosition = reader.receiptLogoPosition();
    const QJsonObject stored = reader.receiptVisibleFields();  // parsed once for all the keys
    for (const auto& k : fieldKeys())
        if (!SettingsReader::fieldVisibleIn(stored, k)) o.visibleFields.insert(k, false);
    // Assigned outright rather than only cleared: whatever fieldVisibleIn says for the QR key,
    // shown or hidden, becomes the switch.
    o.qrCode = SettingsReader::fieldVisibleIn(stored, qrCodeKey());
    return o;
}

}  // namespace ledgra
