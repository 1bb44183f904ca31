#include "core/scanning/barcode_decoder.h"

#include <ZXing/ReadBarcode.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDecoder, "tallyra.scanning.decoder", QtInfoMsg)

namespace ledgra {

namespace {

// One pass per family, the most common in a shop first.
const ZXing::BarcodeFormats kFamilies[] = {
    ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA |
        ZXing::BarcodeFormat::UPCE,
    ZXing::BarcodeFormat::Code128,
    ZXing::BarcodeFormat::Code39,
    ZXing::BarcodeFormat::QRCode,
};

}  // namespace

QStringList BarcodeDecoder::decodeLuma(const uchar* data, int width, int height, int rowStride, int pixelStride) {
    if (data == nullptr || width <= 0 || height <= 0) return {};
    try {
        const ZXing::ImageView view(data, width, height, ZXing::ImageFormat::Lum, rowStride, pixelStride);
        for (const ZXing::BarcodeFormats family : kFamilies) {
            ZXing::DecodeHints hints;
            hints.setFormats(family);
            hints.setTryHarder(true);
            hints.setTryRotate(true);
            hints.setTryDownscale(true);
            // One code per call: this reader's search for several at once
            // trips over its own merging of turned 1-D results.
            const ZXing::Result result = ZXing::ReadBarcode(view, hints);
            if (result.isValid()) return {QString::fromStdString(result.text())};
        }
    } catch (const std::exception& e) {
        // A frame the reader chokes on is a frame without a code; the next one follows.
        qCWarning(lcDecoder) << "frame not readable:" << e.what();
    }
    return {};
}

QStringList BarcodeDecoder::decode(const QImage& image) {
    if (image.isNull()) return {};
    const QImage gray = image.format() == QImage::Format_Grayscale8 ? image
                                                                    : image.convertToFormat(QImage::Format_Grayscale8);
    return decodeLuma(gray.constBits(), gray.width(), gray.height(), static_cast<int>(gray.bytesPerLine()));
}

}  // namespace ledgra
