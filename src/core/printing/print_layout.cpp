#include "print_layout.h"

#include "arabic_ligatures.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace ledgra::print {

namespace {

QTextOption optionFor(const TextRun& run) {
    QTextOption option;
    option.setTextDirection(run.leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    // Words are never split (an Arabic word broken in two reads as two words);
    // one too long for its cell runs a little past it instead.
    option.setWrapMode(run.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    // Absolute page edges: the alignment must not follow the text's direction,
    // and Qt would otherwise mirror left and right in right-to-left text.
    Qt::Alignment a = Qt::AlignAbsolute;
    switch (run.align) {
        case Align::start: a |= Qt::AlignRight; break;
        case Align::end: a |= Qt::AlignLeft; break;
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

// Left-to-right runs inside right-to-left text are isolated so they keep their order.
QString isolated(const QString& text, bool leftToRight) {
    return leftToRight ? QChar(0x2066) + text + QChar(0x2069) : text;
}

const QChar kEllipsis(0x2026);
constexpr double kShrinkAir = 3;  // points

double oneLineWidth(const QString& text, const QFont& font, bool leftToRight) {
    QTextLayout layout(isolated(text, leftToRight), font, pointDevice());
    QTextOption option;
    option.setTextDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

// The end of `text` shortened, by whole words where it can, so that it and an
// ellipsis fit on one line `width` points wide.
QString elidedTail(QString tail, const QFont& font, bool leftToRight, double width) {
    tail = tail.trimmed();
    while (oneLineWidth(tail + kEllipsis, font, leftToRight) > width) {
        const auto space = tail.lastIndexOf(u' ');
        if (space <= 0) {
            // One word longer than the line: cut it by characters.
            while (tail.size() > 1 && oneLineWidth(tail + kEllipsis, font, leftToRight) > width) tail.chop(1);
            break;
        }
        tail = tail.left(space).trimmed();
    }
    return tail + kEllipsis;
}

// A shrunk size rounded down to a quarter point: every size is a font engine
// of its own, set up anew, so sizes are shared between lines; down, so the
// text still fits.
double shrunkSize(double exact) {
    return std::floor(exact * 4.0) / 4.0;
}

// The text laid out in a width: only the lines that are drawn exist (a line
// moved out of sight would still disturb Qt's fixed-point positions).
class LaidOutText {
public:
    LaidOutText(const TextRun& run, double width) : m_font(run.font) {
        const QString text = withMappedLamAlef(run.text);
        if (run.minPointSize > 0 && !run.wrap) {
            // Shrunk text keeps a little air so it never touches its neighbour.
            const double room = std::max(1.0, width - kShrinkAir);
            const double natural = oneLineWidth(text, m_font, run.leftToRight);
            if (natural > room) m_font.setPointSizeF(std::max(run.minPointSize, shrunkSize(m_font.pointSizeF() * room / natural)));
        }
        const int offset = run.leftToRight ? 1 : 0;  // the isolate mark in front
        const int cutAt = layOut(run, isolated(text, run.leftToRight), width);
        if (cutAt < 0) return;
        const QString kept = text.left(cutAt - offset);
        const QString last = elidedTail(text.mid(cutAt - offset), m_font, run.leftToRight, width);
        layOut(run, isolated(kept + last, run.leftToRight), width);
    }
    double height() const { return m_height; }
    void draw(QPainter& painter, double x, double y) const { m_layout->draw(&painter, QPointF(x, y)); }

private:
    // Returns where the last kept line starts when text was left over, else -1.
    int layOut(const TextRun& run, const QString& text, double width) {
        m_layout.emplace(text, m_font, pointDevice());
        m_layout->setTextOption(optionFor(run));
        m_layout->setCacheEnabled(true);
        m_layout->beginLayout();
        m_height = 0;
        int lines = 0;
        int lastStart = 0;
        int end = 0;
        for (;;) {
            if (run.maxLines > 0 && lines == run.maxLines) break;
            QTextLine line = m_layout->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
            lastStart = line.textStart();
            end = line.textStart() + line.textLength();
            ++lines;
        }
        m_layout->endLayout();
        const bool leftOver = end < text.size() && !text.mid(end).trimmed().remove(QChar(0x2069)).isEmpty();
        return leftOver ? lastStart : -1;
    }

    QFont m_font;
    std::optional<QTextLayout> m_layout;
    double m_height = 0;
};

}  // namespace

double textHeight(const TextRun& run, double width) {
    if (run.text.isEmpty()) return 0;
    return LaidOutText(run, width).height();
}

double naturalWidth(const TextRun& run) {
    return run.text.isEmpty() ? 0 : oneLineWidth(withMappedLamAlef(run.text), run.font, run.leftToRight);
}

void drawText(QPainter& painter, const TextRun& run, double x, double y, double width) {
    if (run.text.isEmpty()) return;
    LaidOutText(run, width).draw(painter, x, y);
}

namespace {

class Spacer : public Block {
public:
    explicit Spacer(double h) : m_h(h) {}
    double height(double) const override { return m_h; }
    void paint(QPainter&, double, double, double) const override {}
    QString describe() const override { return QStringLiteral("space"); }

private:
    double m_h;
};

class Divider : public Block {
public:
    explicit Divider(double space) : m_space(space) {}
    double height(double) const override { return 2 * m_space + 0.8; }
    void paint(QPainter& p, double x, double y, double w) const override {
        PainterStateGuard guard(p);
        p.setPen(QPen(Qt::black, 0.8));
        p.drawLine(QPointF(x, y + m_space + 0.4), QPointF(x + w, y + m_space + 0.4));
    }
    QString describe() const override { return QStringLiteral("divider"); }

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
    QString describe() const override { return QStringLiteral("text ") + m_run.text; }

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
        std::vector<double> own(m_cells.size(), -1);  // cells with a width of their own
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            const Cell& c = m_cells[i];
            if (c.natural)
                own[i] = std::min(std::ceil(naturalWidth(c.run)) + 1, w);
            else if (c.fixed > 0)
                own[i] = c.fixed;
            if (own[i] >= 0)
                fixed += own[i];
            else
                shares += c.share;
        }
        const double free = std::max(0.0, w - fixed);
        std::vector<double> out;
        for (std::size_t i = 0; i < m_cells.size(); ++i)
            out.push_back(own[i] >= 0 ? own[i] : (shares > 0 ? free * m_cells[i].share / shares : 0));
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
    QString describe() const override {
        QStringList texts;
        for (const auto& c : m_cells) texts << c.run.text;
        return QStringLiteral("row ") + texts.join(QStringLiteral(" | "));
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
    QString describe() const override { return QStringLiteral("drawing %1x%2").arg(m_w).arg(m_h); }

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

QStringList outline(const BlockList& blocks, double width) {
    QStringList lines;
    for (const auto& b : blocks) lines << QStringLiteral("%1 @%2").arg(b->describe()).arg(b->height(width), 0, 'f', 2);
    return lines;
}

void paintBlocks(QPainter& painter, const BlockList& blocks, double x, double y, double width) {
    paintBlocks(painter, blocks, {0, blocks.size()}, x, y, width);
}

void paintBlocks(QPainter& painter, const BlockList& blocks, BlockRange range, double x, double y, double width) {
    for (std::size_t i = range.begin; i < range.end && i < blocks.size(); ++i) {
        blocks[i]->paint(painter, x, y, width);
        y += blocks[i]->height(width);
    }
}

std::vector<BlockRange> paginate(const BlockList& blocks, double width, double pageHeight) {
    std::vector<BlockRange> pages;
    BlockRange page{0, 0};
    double used = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const double h = blocks[i]->height(width);
        if (used + h > pageHeight && page.end > page.begin) {
            pages.push_back(page);
            page = {i, i};
            used = 0;
        }
        page.end = i + 1;
        used += h;
    }
    if (page.end > page.begin || pages.empty()) pages.push_back(page);
    return pages;
}

}  // namespace ledgra::print
