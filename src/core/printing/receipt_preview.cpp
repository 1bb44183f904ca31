/*
 * Builds a sample sale for the receipt settings preview and paints any finished document into one
 * on-screen image. receiptPreviewData keeps the shop part of the ReceiptData it is given and
 * overwrites every sale field with fixed values. renderDocumentImage calls the document's own
 * paint function once per page, so the image shows the same drawing the printer receives.
 */
#include "receipt_preview.h"

#include <QPainter>
#include <cmath>

namespace ledgra {

ReceiptData receiptPreviewData(ReceiptData d, const QString& invoicePrefix, const std::optional<QString>& cashier,
                               const std::optional<QString>& tableName, const QDateTime& now) {
    d.invoiceNumber = invoicePrefix + QStringLiteral("000123");
    d.date = now;
    // A cashier passed by the caller is kept; without one, the sample shows a generic cashier
    // label so that row still appears.
    d.cashierName = cashier ? cashier : std::optional<QString>(QStringLiteral("الكاشير"));
    d.customerName = QStringLiteral("أحمد محمود");
    d.customerPhone = QStringLiteral("01012345678");
    d.deliveryAddress = QStringLiteral("شارع التحرير، الدقي");
    d.tableName = tableName;
    d.items = {{QStringLiteral("قهوة تركي"), 1, 3500, 3500}, {QStringLiteral("مياه معدنية"), 2, 1000, 2000}};
    // The sample figures agree with each other: 3500 + 2000 = 5500 subtotal, minus 500 discount
    // plus 490 tax gives 5490, and 6000 paid leaves 510 change.
    d.subtotal = 5500;
    d.discount = 500;
    d.tax = 490;
    d.total = 5490;
    d.paymentMethod = QStringLiteral("cash");
    d.paidAmount = 6000;
    d.changeAmount = 510;
    d.showTax = true;
    d.showBarcode = true;
    return d;
}

QImage renderDocumentImage(const PrintDocument& doc, double pixelsPerPoint) {
    // A document that reports fewer than one page is still painted as one page.
    const int pages = std::max(doc.pageCount, 1);
    // Example: two pages 500 points tall give 500 * 2 + 12 = 1012 points of height.
    const double heightPoints = doc.pageHeight * pages + kPreviewPageGap * (pages - 1);
    QImage image(static_cast<int>(std::ceil(doc.pageWidth * pixelsPerPoint)),
                 static_cast<int>(std::ceil(heightPoints * pixelsPerPoint)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling once here lets the paint function and every rectangle below work in points.
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    for (int page = 0; page < pages; ++page) {
        const double top = page * (doc.pageHeight + kPreviewPageGap);
        // The grey strip fills the gap above each page after the first.
        if (page > 0)
            painter.fillRect(QRectF(0, top - kPreviewPageGap, doc.pageWidth, kPreviewPageGap), QColor(0xDD, 0xDD, 0xDD));
        // save, translate and restore give each page its own origin at its top, and keep any
        // painter state a page changes from reaching the next page.
        painter.save();
        painter.translate(0, top);
        if (doc.paint) doc.paint(painter, page);
        painter.restore();
    }
    painter.end();
    return image;
}

}  // namespace ledgra
