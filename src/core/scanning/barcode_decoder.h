#pragma once

#include <QImage>
#include <QStringList>

namespace ledgra {

// Reads the codes a shop meets from one picture: the retail codes (EAN-13,
// EAN-8, UPC-A, UPC-E), Code 128, Code 39 and QR codes, upright, turned or
// at any size the reader can resolve. Each family of codes is looked for in
// a pass of its own (asking this reader for several families at once misses
// codes it finds alone). Safe to call from any thread; holds no state.
class BarcodeDecoder {
public:
    // The code read (one, the first family that answers); empty when the picture holds none.
    static QStringList decode(const QImage& image);
    // The same over a luminance plane: `pixelStride` bytes between two pixels
    // of a row (2 for the Y of packed YUYV), `rowStride` between two rows.
    static QStringList decodeLuma(const uchar* data, int width, int height, int rowStride, int pixelStride = 1);
};

}  // namespace ledgra
