/*
 * A Qt Quick item that paints the page image it holds, scaled to fit the item with its proportions
 * kept, centred across the width and pinned to the top; setImage repaints and notifies.
 */
#include "receipt_preview_image.h"

#include <QPainter>

namespace ledgra {

ReceiptPreviewImage::ReceiptPreviewImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // The page is drawn right to left by the layout itself: never mirror it.
    setFlag(ItemHasContents, true);
}

void ReceiptPreviewImage::setImage(const QImage& image) {
    m_image = image;
    emit imageChanged();
    update();
}

double ReceiptPreviewImage::aspectRatio() const {
    return m_image.isNull() || m_image.height() == 0 ? 0 : double(m_image.width()) / m_image.height();
}

void ReceiptPreviewImage::paint(QPainter* painter) {
    if (m_image.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A 500×1000 image in a 250×800 item scales to 250×500, drawn at x 0.
    const QSizeF fit = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    painter->drawImage(QRectF((width() - fit.width()) / 2, 0, fit.width(), fit.height()), m_image);
}

}  // namespace ledgra
