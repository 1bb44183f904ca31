#pragma once

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>

namespace ledgra::test {

// A code as a camera would see it on white paper: drawn by zxing-cpp's writer
// at `width` × `height` (1-D codes stretched over the height), then turned
// by `degrees` and scaled by `scale`.
inline QImage barcodeImage(ZXing::BarcodeFormat format, const QString& text, int width, int height,
                           double degrees = 0, double scale = 1) {
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(12);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix bits = writer.encode(text.toStdWString(), width, height);
    QImage drawn(bits.width(), bits.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x) drawn.scanLine(y)[x] = bits.get(x, y) ? 0 : 255;
    // On a larger sheet, so turning never cuts the code.
    const int side = static_cast<int>(std::max(drawn.width(), drawn.height()) * 1.6);
    QImage sheet(side, side, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(side / 2.0, side / 2.0);
        p.rotate(degrees);
        p.drawImage(QPointF(-drawn.width() / 2.0, -drawn.height() / 2.0), drawn);
    }
    if (scale == 1) return sheet;
    return sheet.scaled(static_cast<int>(side * scale), static_cast<int>(side * scale), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

}  // namespace ledgra::test
