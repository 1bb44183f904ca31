#pragma once

#include "receipt_document.h"

#include <QImage>

namespace ledgra {

// The sample sale the printing settings show through the receipt's own
// layout: `shop` carries the shop's fields, texts and options as they would
// print; the sale part is a fixed sample with every kind of row (a customer,
// a discount, tax, change), so each switch shows what it does.
ReceiptData receiptPreviewData(ReceiptData shop, const QString& invoicePrefix, const std::optional<QString>& cashier,
                               const std::optional<QString>& tableName, const QDateTime& now);

// The document's pages painted by its own paint function into one white
// image, `pixelsPerPoint` pixels for a point, pages one under another with
// a gap: what the printer gets, on screen.
QImage renderDocumentImage(const PrintDocument& doc, double pixelsPerPoint);
// The gap between two sheets in such an image, in points.
inline constexpr double kPreviewPageGap = 12;

}  // namespace ledgra
