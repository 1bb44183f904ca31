#pragma once

// A small top-to-bottom layout for printed documents, in points, drawn with
// QPainter so one layout serves PDF files and printers alike.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ledgra::print {

// Edges of the right-to-left page: start is the right edge and end the left
// one, whatever the direction of the text placed there.
enum class Align { start, center, end };

// A run of text with its own font, alignment and direction, wrapped to a width.
struct TextRun {
    QString text;
    QFont font;
    Align align = Align::start;
    bool leftToRight = false;  // numbers, dates and Latin text keep their order
    int maxLines = 0;          // 0: no limit; else the first lines, the last ending in "…" when cut
    bool wrap = true;          // false: one line that may run slightly past its cell
    double minPointSize = 0;   // > 0 with wrap false: shrink down to this size to fit the cell
};

// Height of `run` laid out `width` points wide.
double textHeight(const TextRun& run, double width);
// Width of `run` on one line, unwrapped.
double naturalWidth(const TextRun& run);
// Draws `run` in the box (x, y, width), right-to-left unless marked otherwise.
void drawText(QPainter& painter, const TextRun& run, double x, double y, double width);

// One vertical piece of a document.
class Block {
public:
    virtual ~Block() = default;
    virtual double height(double width) const = 0;
    virtual void paint(QPainter& painter, double x, double y, double width) const = 0;
    // What the block holds, in words ("divider", "text مطعم النيل",
    // "row رقم الفاتورة: | TLR-1"): the same document describes itself the
    // same way wherever it is painted.
    virtual QString describe() const = 0;
};

using BlockList = std::vector<std::unique_ptr<Block>>;

std::unique_ptr<Block> spacer(double points);
std::unique_ptr<Block> divider(double spaceAround = 4);
std::unique_ptr<Block> textBlock(TextRun run);
// Cells side by side across the width, each taking its share; the first cell
// stands at the start (right) edge. Gaps are fixed widths between cells.
struct Cell {
    TextRun run;
    double share = 1;      // of the width left after fixed cells and gaps
    double fixed = 0;      // a fixed width in points instead of a share
    bool natural = false;  // the width of its text on one line instead of a share
};
std::unique_ptr<Block> rowBlock(std::vector<Cell> cells, double gap, double padding);
// An image or a drawn mark of a given size, aligned in the width.
std::unique_ptr<Block> drawingBlock(double w, double h, Align align, std::function<void(QPainter&, QRectF)> draw);

double totalHeight(const BlockList& blocks, double width);
// One line per block: its description and its height at `width`, in points.
QStringList outline(const BlockList& blocks, double width);
void paintBlocks(QPainter& painter, const BlockList& blocks, double x, double y, double width);

// The blocks [begin, end) of one page.
struct BlockRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const BlockRange&) const = default;
};
void paintBlocks(QPainter& painter, const BlockList& blocks, BlockRange range, double x, double y, double width);
// Splits the blocks into pages at most `pageHeight` tall, between blocks; a
// block taller than a page has a page of its own.
std::vector<BlockRange> paginate(const BlockList& blocks, double width, double pageHeight);

// Restores the painter's state when the scope ends, also when painting throws.
class PainterStateGuard {
public:
    explicit PainterStateGuard(QPainter& painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateGuard() { m_painter.restore(); }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    QPainter& m_painter;
};

}  // namespace ledgra::print
