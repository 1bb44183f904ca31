#pragma once

#include "kitchen_items.h"
#include "paper_format.h"
#include "print_layout.h"
#include "receipt_data.h"

namespace ledgra {

// A finished one-page document: its page and how to paint it (in points).
struct PrintDocument {
    PaperFormat format;
    double pageWidth = 0;
    double pageHeight = 0;
    QString jobName;
    std::function<void(QPainter&)> paint;
};

// The maker's line at the foot of every receipt and ticket.
QString manufacturerCreditLine();
// "2024-03-07 09:05"
QString receiptDateText(const QDateTime& date);
QString receiptPaymentMethodLabel(const QString& code);
// Text carried by the receipt's QR code: shop, invoice, date, total, tax number.
QString receiptQrText(const ReceiptData& data);

// Builds the receipt. Throws AppError when the fonts cannot be loaded or a
// logo file exists but cannot be read.
PrintDocument buildReceiptDocument(const ReceiptData& data, const QString& paperSize);
PrintDocument buildKitchenTicketDocument(const KitchenTicketData& data, const QString& paperSize);

// The two Arabic faces, registered once from the embedded font files.
QString arabicFontFamily();

}  // namespace ledgra
