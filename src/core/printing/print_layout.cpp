#include "print_layout.h"

#include <QTextLayout>
#include <optional>

namespace ledgra::print {

namespace {

QTextOption optionFor(const TextRun& run) {
    QTextOption option;
    option.setTextDirection(run.leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    // Words are never split (an Arabic word broken in two reads as two words);
    // one too long for its cell runs a little past it instead.
    option.setWrapMode(run.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    // Absolute alignment: Qt would otherwise mirror left and right in RTL text.
    Qt::Alignment a = Qt::AlignAbsolute;
    switch (run.align) {
        case Align::start: a |= run.leftToRight ? Qt::AlignLeft : Qt::AlignRight; break;
        case Align::end: a |= run.leftToRight ? Qt::AlignRight : Qt::AlignLeft; break;
        case Align::center: a |= Qt::AlignHCenter; break;
    }
    option.setAlignment(a);
    return option;
}

// Everything is measured at 72 dots per inch, so a layout unit is a point on
// every device (the PDF writer runs at 72 dpi; printers are scaled to it).
const QPaintDevice* pointDevice() {
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(72 / 0.0254));
        img.setDotsPerMeterY(qRound(72 / 0.0254));
        return img;
    }();
    return &device;
}

QString displayText(const TextRun& run) {
    // Left-to-right runs inside right-to-left text are isolated so they keep their order.
    return run.leftToRight ? QChar(0x2066) + run.text + QChar(0x2069) : run.text;
}

// Lays out the text; returns its height.
double layoutText(QTextLayout& layout, const TextRun& run, double width) {
    layout.setTextOption(optionFor(run));
    layout.setCacheEnabled(true);
    layout.beginLayout();
    double y = 0;
    int lines = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        if (run.maxLines > 0 && lines >= run.maxLines) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 1e9));  // beyond the kept lines: never drawn
            continue;
        }
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++lines;
    }
    layout.endLayout();
    return y;
}

}  // namespace

double textHeight(const TextRun& run, double width) {
    if (run.text.isEmpty()) return 0;
    QTextLayout layout(displayText(run), run.font, pointDevice());
    return layoutText(layout, run, width);
}

void drawText(QPainter& painter, const TextRun& run, double x, double y, double width) {
    if (run.text.isEmpty()) return;
    QTextLayout layout(displayText(run), run.font, pointDevice());
    const double h = layoutText(layout, run, width);
    painter.save();
    // Only the height is clipped (lines past maxLines); width may overflow slightly.
    painter.setClipRect(QRectF(x - width, y, 3 * width, h + 1), Qt::IntersectClip);
    layout.draw(&painter, QPointF(x, y));
    painter.restore();
}

namespace {

class Spacer : public Block {
public:
    explicit Spacer(double h) : m_h(h) {}
    double height(double) const override { return m_h; }
    void paint(QPainter&, double, double, double) const override {}

private:
    double m_h;
};

class Divider : public Block {
public:
    explicit Divider(double space) : m_space(space) {}
    double height(double) const override { return 2 * m_space + 0.8; }
    void paint(QPainter& p, double x, double y, double w) const override {
        p.save();
        p.setPen(QPen(Qt::black, 0.8));
        p.drawLine(QPointF(x, y + m_space + 0.4), QPointF(x + w, y + m_space + 0.4));
        p.restore();
    }

private:
    double m_space;
};

// Measuring lays the text out; a document asks for the same width repeatedly.
class MeasuredHeight {
public:
    template <class F>
    double get(double width, F measure) const {
        if (!m_width || *m_width != width) {
            m_height = measure();
            m_width = width;
        }
        return m_height;
    }

private:
    mutable std::optional<double> m_width;
    mutable double m_height = 0;
};

class TextBlock : public Block {
public:
    explicit TextBlock(TextRun s) : m_run(std::move(s)) {}
    double height(double w) const override {
        return m_measured.get(w, [&] { return textHeight(m_run, w); });
    }
    void paint(QPainter& p, double x, double y, double w) const override { drawText(p, m_run, x, y, w); }

private:
    TextRun m_run;
    MeasuredHeight m_measured;
};

class RowBlock : public Block {
public:
    RowBlock(std::vector<Cell> cells, double gap, double padding)
        : m_cells(std::move(cells)), m_gap(gap), m_padding(padding) {}

    // Widths of the cells, start edge first.
    std::vector<double> widths(double w) const {
        double fixed = m_gap * static_cast<double>(m_cells.size() > 0 ? m_cells.size() - 1 : 0);
        double shares = 0;
        for (const auto& c : m_cells) {
            if (c.fixed > 0)
                fixed += c.fixed;
            else
                shares += c.share;
        }
        const double free = std::max(0.0, w - fixed);
        std::vector<double> out;
        for (const auto& c : m_cells) out.push_back(c.fixed > 0 ? c.fixed : (shares > 0 ? free * c.share / shares : 0));
        return out;
    }
    double height(double w) const override {
        return m_measured.get(w, [&] {
            const auto ws = widths(w);
            double h = 0;
            for (std::size_t i = 0; i < m_cells.size(); ++i) h = std::max(h, textHeight(m_cells[i].run, ws[i]));
            return h + 2 * m_padding;
        });
    }
    void paint(QPainter& p, double x, double y, double w) const override {
        const auto ws = widths(w);
        double right = x + w;  // the first cell stands at the right (start) edge
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            drawText(p, m_cells[i].run, right - ws[i], y + m_padding, ws[i]);
            right -= ws[i] + m_gap;
        }
    }

private:
    std::vector<Cell> m_cells;
    double m_gap;
    double m_padding;
    MeasuredHeight m_measured;
};

class DrawingBlock : public Block {
public:
    DrawingBlock(double w, double h, Align a, std::function<void(QPainter&, QRectF)> draw)
        : m_w(w), m_h(h), m_align(a), m_draw(std::move(draw)) {}
    double height(double) const override { return m_h; }
    void paint(QPainter& p, double x, double y, double w) const override {
        const double width = std::min(m_w, w);
        double left = x + (w - width) / 2;
        if (m_align == Align::start) left = x + w - width;  // right edge
        if (m_align == Align::end) left = x;
        m_draw(p, QRectF(left, y, width, m_h));
    }

private:
    double m_w, m_h;
    Align m_align;
    std::function<void(QPainter&, QRectF)> m_draw;
};

}  // namespace

std::unique_ptr<Block> spacer(double points) {
    return std::make_unique<Spacer>(points);
}
std::unique_ptr<Block> divider(double spaceAround) {
    return std::make_unique<Divider>(spaceAround);
}
std::unique_ptr<Block> textBlock(TextRun run) {
    return std::make_unique<TextBlock>(std::move(run));
}
std::unique_ptr<Block> rowBlock(std::vector<Cell> cells, double gap, double padding) {
    return std::make_unique<RowBlock>(std::move(cells), gap, padding);
}
std::unique_ptr<Block> drawingBlock(double w, double h, Align align, std::function<void(QPainter&, QRectF)> draw) {
    return std::make_unique<DrawingBlock>(w, h, align, std::move(draw));
}

double totalHeight(const BlockList& blocks, double width) {
    double h = 0;
    for (const auto& b : blocks) h += b->height(width);
    return h;
}

void paintBlocks(QPainter& painter, const BlockList& blocks, double x, double y, double width) {
    for (const auto& b : blocks) {
        b->paint(painter, x, y, width);
        y += b->height(width);
    }
}

}  // namespace ledgra::print
