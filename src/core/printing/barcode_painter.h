#pragma once

#include <QPainter>
#include <QString>

namespace ledgra::print {

// Draws codes as black rectangles, one per dark module, so they stay sharp
// on any printer. Throws AppError when the text cannot be encoded.
void drawCode128(QPainter& painter, const QRectF& box, const QString& text);
void drawQrCode(QPainter& painter, const QRectF& box, const QString& text);

}  // namespace ledgra::print
