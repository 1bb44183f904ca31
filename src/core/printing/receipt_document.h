#pragma once

#include "kitchen_items.h"
#include "paper_format.h"
#include "print_layout.h"
#include "receipt_data.h"

namespace ledgra {

// A finished document: its pages and how to paint each (in points).
struct PrintDocument {
    PaperFormat format;
    double pageWidth = 0;
    double pageHeight = 0;
    int pageCount = 1;
    double scale = 1;  // of the content: a sheet shrinks a little rather than take a second page
    QString jobName;
    std::function<void(QPainter&, int page)> paint;  // page counts from 0
    // What is painted: the blocks, laid out `contentWidth` points wide.
    std::shared_ptr<const print::BlockList> blocks;
    double contentWidth = 0;
};

// The document's blocks, one line each with its height (print::outline).
QStringList layoutOutline(const PrintDocument& doc);

// The smallest scale a sheet's content is printed at; below it the content
// continues on further sheets at full size.
inline constexpr double kMinSheetScale = 0.85;

// The maker's line at the foot of every receipt and ticket.
QString manufacturerCreditLine();
// "2024-03-07 09:05"
QString receiptDateText(const QDateTime& date);
// The print jobs' names, "فاتورة TLR-000001" and "طلب مطبخ TLR-000001", safe as file names.
QString receiptJobName(const ReceiptData& data);
QString kitchenTicketJobName(const KitchenTicketData& data);
// Text carried by the receipt's QR code: of the shop's name, invoice number,
// date, total, tax and tax number, those the receipt shows; empty (no code)
// when it shows none of them.
QString receiptQrText(const ReceiptData& data);

// Builds the receipt. Throws AppError when the fonts cannot be loaded or a
// logo file exists but cannot be read.
PrintDocument buildReceiptDocument(const ReceiptData& data, const QString& paperSize);
PrintDocument buildKitchenTicketDocument(const KitchenTicketData& data, const QString& paperSize);

// The two Arabic faces, registered once from the embedded font files.
QString arabicFontFamily();

}  // namespace ledgra
