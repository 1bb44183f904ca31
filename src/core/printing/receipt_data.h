#pragma once

#include "core/settings/settings_reader.h"
#include "sale_document_header.h"

#include <QDateTime>
#include <QMap>
#include <optional>
#include <vector>

namespace ledgra {

// Font size, logo position and the sections shown on receipts.
struct ReceiptPrintOptions {
    double fontSize = 10.0;                           // always 7..16
    QString logoPosition = QStringLiteral("center");  // left, right or center
    QMap<QString, bool> visibleFields;                // all 22 section keys
    // The invoice summary QR code; stored beside the 22 keys in the same object.
    bool qrCode = true;
    bool operator==(const ReceiptPrintOptions&) const = default;

    static const QStringList& fieldKeys();
    static const QString& qrCodeKey();
    // The printing settings' caption of a section key or of the QR code's key.
    static QString fieldLabel(const QString& key);
    static ReceiptPrintOptions defaults();
    static ReceiptPrintOptions fromSettings(const SettingsReader& reader);
    bool isVisible(const QString& key) const { return visibleFields.value(key, true); }
    // A section's or the QR code's switch; the maker's line ("manufacturerInfo")
    // always shows and ignores being hidden, as do unknown keys.
    bool shows(const QString& key) const { return key == qrCodeKey() ? qrCode : isVisible(key); }
    void setVisible(const QString& key, bool on);
};

struct ReceiptLineItem {
    QString name;
    std::int64_t quantity = 0;
    std::int64_t unitPrice = 0;
    std::int64_t total = 0;
    bool operator==(const ReceiptLineItem&) const = default;
};

// Everything one receipt shows: the sale's header and the rest.
struct ReceiptData : SaleDocumentHeader {
    std::optional<QString> businessAddress;
    std::optional<QString> businessPhone;
    std::optional<QString> taxNumber;
    std::optional<QString> logoPath;
    std::optional<QString> headerText;
    std::optional<QString> footerText;
    std::optional<QString> paymentInfo;
    std::vector<ReceiptLineItem> items;
    std::int64_t subtotal = 0;
    std::int64_t discount = 0;
    std::int64_t tax = 0;
    std::int64_t total = 0;
    QString paymentMethod;
    std::int64_t paidAmount = 0;
    std::int64_t changeAmount = 0;
    bool showLogo = true;
    bool showTax = true;
    bool showBarcode = true;
    ReceiptPrintOptions options = ReceiptPrintOptions::defaults();
    bool operator==(const ReceiptData&) const = default;
};

}  // namespace ledgra
