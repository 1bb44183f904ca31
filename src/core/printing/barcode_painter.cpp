#include "barcode_painter.h"

#include "core/errors/app_error.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace ledgra::print {

namespace {

ZXing::BitMatrix encode(ZXing::BarcodeFormat format, const QString& text) {
    try {
        ZXing::MultiFormatWriter writer(format);
        writer.setMargin(0);
        writer.setEncoding(ZXing::CharacterSet::UTF8);
        return writer.encode(text.toStdWString(), 0, 0);
    } catch (const std::exception& e) {
        throw AppError(QStringLiteral("تعذر إنشاء الباركود"),
                       QStringLiteral("barcode encoding failed: %1").arg(e.what()));
    }
}

// One rectangle per run of dark modules on a row, so adjacent modules do not leave seams.
void drawMatrix(QPainter& p, const QRectF& box, const ZXing::BitMatrix& m, bool stretchRows) {
    if (m.width() <= 0 || m.height() <= 0) return;
    const double moduleW = box.width() / m.width();
    const double moduleH = stretchRows ? box.height() : box.height() / m.height();
    const int rows = stretchRows ? 1 : m.height();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < rows; ++y) {
        int x = 0;
        while (x < m.width()) {
            if (!m.get(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < m.width() && m.get(x, y)) ++x;
            p.drawRect(QRectF(box.left() + start * moduleW, box.top() + y * moduleH, (x - start) * moduleW, moduleH));
        }
    }
    p.restore();
}

}  // namespace

void drawCode128(QPainter& painter, const QRectF& box, const QString& text) {
    drawMatrix(painter, box, encode(ZXing::BarcodeFormat::Code128, text), true);
}

void drawQrCode(QPainter& painter, const QRectF& box, const QString& text) {
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2, side, side);
    drawMatrix(painter, square, encode(ZXing::BarcodeFormat::QRCode, text), false);
}

}  // namespace ledgra::print
