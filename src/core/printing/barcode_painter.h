#pragma once

#include <QPainter>
#include <QString>
#include <optional>
#include <vector>

namespace ledgra::print {

// A code ready to draw: its dark modules. Encoding happens when a document is
// built, so painting never fails half-way through a page.
class CodeMatrix {
public:
    // Code 128 holds printable ASCII only: none for any other text (an Arabic
    // invoice prefix, for instance) or an empty one.
    static std::optional<CodeMatrix> code128(const QString& text);
    // UTF-8 text; none when it is too long for a QR code.
    static std::optional<CodeMatrix> qrCode(const QString& text);

    // Black rectangles, one per run of dark modules, so they stay sharp on any
    // printer. A QR code is drawn square, centred in the box.
    void draw(QPainter& painter, const QRectF& box) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_dark;  // row by row
    bool m_linear = false;     // one row stretched to the box's height
};

}  // namespace ledgra::print
