/*
 * Encodes text as Code 128 or QR through ZXing into a CodeMatrix and paints it as black
 * rectangles. Both factories return none instead of throwing, and log a warning when the encoder
 * fails.
 */
#include "barcode_painter.h"

#include "print_layout.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCodes, "tallyra.printing.codes", QtInfoMsg)

namespace ledgra::print {

namespace {
// Asks for no quiet margin and UTF-8 text; any exception from the writer becomes none.
std::optional<ZXing::BitMatrix> encode(ZXing::BarcodeFormat format, const QString& text) {
    try {
        ZXing::MultiFormatWriter writer(format);
        writer.setMargin(0);
        writer.setEncoding(ZXing::CharacterSet::UTF8);
        return writer.encode(text.toStdWString(), 0, 0);
    } catch (const std::exception& e) {
        qCWarning(lcCodes) << "code not encodable, left out:" << e.what();
        return std::nullopt;
    }
}
}  // namespace

std::optional<CodeMatrix> CodeMatrix::code128(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    // Only printable ASCII, 0x20 to 0x7e, is accepted.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return std::nullopt;
    const auto m = encode(ZXing::BarcodeFormat::Code128, text);
    if (!m || m->width() <= 0) return std::nullopt;
    CodeMatrix code;
    code.m_width = m->width();
    code.m_height = 1;
    code.m_linear = true;
    // Only the first row is kept, and draw stretches it to the box's height.
    for (int x = 0; x < m->width(); ++x) code.m_dark.push_back(m->get(x, 0));
    return code;
}

std::optional<CodeMatrix> CodeMatrix::qrCode(const QString& text) {
    const auto m = encode(ZXing::BarcodeFormat::QRCode, text);
    if (!m || m->width() <= 0 || m->height() <= 0) return std::nullopt;
    CodeMatrix code;
    code.m_width = m->width();
    code.m_height = m->height();
    for (int y = 0; y < m->height(); ++y)
        for (int x = 0; x < m->width(); ++x) code.m_dark.push_back(m->get(x, y));
    return code;
}

void CodeMatrix::draw(QPainter& p, const QRectF& box) const {
    if (m_width <= 0 || m_height <= 0) return;
    QRectF area = box;
    // A QR code fits the largest centred square. A 200×100 box with 25 modules gives a 100-wide
    // square offset by 50, with modules 4 units wide.
    if (!m_linear) {
        const double side = std::min(box.width(), box.height());
        area = QRectF(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2, side, side);
    }
    const double moduleW = area.width() / m_width;
    const double moduleH = area.height() / m_height;
    PainterStateGuard guard(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < m_height; ++y) {
        const auto row = m_dark.begin() + static_cast<std::ptrdiff_t>(y) * m_width;
        int x = 0;
        // Adjacent dark modules in a row merge into one rectangle, so a run of five is drawn once.
        while (x < m_width) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < m_width && row[x]) ++x;
            p.drawRect(QRectF(area.left() + start * moduleW, area.top() + y * moduleH, (x - start) * moduleW, moduleH));
        }
    }
}

}  // namespace ledgra::print
