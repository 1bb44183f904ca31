/*
 * Test helpers that write a print document out as a PDF file and read it back with command-line
 * tools. pdftotext supplies the text and word boxes, pdfinfo the page size and count, and pdftoppm
 * a raster page that zxing-cpp decodes. Each reader runs its tool synchronously through run and
 * parses only standard output, so a missing tool or a failed run gives empty text, a null rect, a
 * null image or zero rather than an error. Extracted text goes through plainLetters, so Arabic
 * compares as plain letters. waitForNewPdfs polls a folder for files that a print backend writes
 * in the background.
 */
#include "pdf_inspect.h"

#include "core/printing/document_output.h"

#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace ledgra::test {

namespace {
// Waits up to 30 seconds and returns standard output as UTF-8; standard error and the exit code
// are ignored, so a crash or a missing program reads as empty output.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

namespace {
// Shaped Arabic comes out as presentation forms wrapped in direction marks:
// fold it back to plain letters so tests compare words.
QString plainLetters(const QString& extracted) {
    // NFKC maps Arabic presentation forms (shaped glyph code points) back to their base letters;
    // it also folds other compatibility characters such as ligatures.
    QString text = extracted.normalized(QString::NormalizationForm_KC);
    // LRM and RLM, the embedding and override controls, and the isolates; static so the pattern is
    // compiled once.
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return text.remove(marks);
}
}  // namespace

QString writeSamplePdf(const PrintDocument& doc, const QString& name) {
    const QString dir = QDir::current().filePath("print-samples");
    QDir().mkpath(dir);
    // Same name, same path: a second call overwrites the earlier sample.
    const QString path = QDir(dir).filePath(name + ".pdf");
    QFile f(path);
    // A file that cannot be opened is skipped, yet its path is still returned, so later readers
    // find no file and return empty results.
    if (f.open(QIODevice::WriteOnly)) f.write(renderPdf(doc));
    return path;
}

QString pdfText(const QString& pdfPath) {
    return plainLetters(run("pdftotext", {"-enc", "UTF-8", pdfPath, "-"}));
}

QString pdfTextIn(const QString& pdfPath, const QRectF& region, int page) {
    // The crop values are passed as whole numbers, so a region at x 12.6 with width 100.4 becomes
    // -x 13 -W 100.
    const auto n = [](double v) { return QString::number(qRound(v)); };
    return plainLetters(run(
        "pdftotext", {"-enc", "UTF-8", "-f", QString::number(page), "-l", QString::number(page), "-x", n(region.x()),
                      "-y", n(region.y()), "-W", n(region.width()), "-H", n(region.height()), pdfPath, "-"}));
}

QRectF pdfWordBox(const QString& pdfPath, const QString& word) {
    // One word element of pdftotext's -bbox output: captures 1 to 4 are the box edges in points,
    // capture 5 the word's text.
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    auto it = re.globalMatch(run("pdftotext", {"-enc", "UTF-8", "-bbox", pdfPath, "-"}));
    while (it.hasNext()) {
        const auto m = it.next();
        // Each word is folded like pdfText before an exact comparison, so callers pass plain
        // letters; the first match in reading order wins.
        if (plainLetters(m.captured(5)) != word) continue;
        return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    // No match, or no output at all, gives a null rect.
    return {};
}

QImage pdfPageImage(const QString& pdfPath, int dpi, int page) {
    // The folder and the PNG inside it are deleted when dir leaves scope; the QImage has loaded
    // the file by then.
    QTemporaryDir dir;
    // -singlefile drops pdftoppm's page-number suffix, so the output is exactly page.png.
    run("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page), "-png",
                     "-singlefile", pdfPath, dir.filePath("page")});
    return QImage(dir.filePath("page.png"));
}

QString decodeCode(const QImage& image, const QString& format) {
    if (image.isNull()) return {};
    // One luminance byte per pixel, which is what ImageFormat::Lum below expects.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    // Any format other than "QRCode" is read as Code128.
    hints.setFormats(format == "QRCode" ? ZXing::BarcodeFormat::QRCode : ZXing::BarcodeFormat::Code128);
    hints.setTryHarder(true);
    // The stride is passed because QImage pads each scan line to four bytes: a 301-pixel-wide gray
    // image has 304 bytes per line.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    const auto result = ZXing::ReadBarcode(view, hints);
    // No barcode found gives empty text, which callers use to assert that none is printed.
    if (!result.isValid()) return {};
    return QString::fromStdString(result.text());
}

QSizeF pdfPageSizePoints(const QString& pdfPath) {
    const QString info = run("pdfinfo", {pdfPath});
    static const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = re.match(info);
    // No match gives an empty size.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int pdfPageCount(const QString& pdfPath) {
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(run("pdfinfo", {pdfPath}));
    // Zero when pdfinfo fails or prints no Pages line.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList pdfFiles(const QString& dir) {
    QStringList out;
    for (const auto& f : QDir(dir).entryInfoList({"*.pdf"}, QDir::Files)) out << f.absoluteFilePath();
    return out;
}

QStringList spooledDocuments() {
    QStringList out;
    // QDir::Time lists newest first and Reversed flips it, so the oldest spooled document comes
    // first.
    for (const auto& f :
         QDir(QStringLiteral("/var/spool/cups")).entryInfoList({"d*-001"}, QDir::Files, QDir::Time | QDir::Reversed))
        out << f.absoluteFilePath();
    return out;
}

namespace {
// The backend writes the file in pieces: it is whole once it ends with the
// PDF trailer and its size holds between two looks.
bool pdfComplete(const QString& path, qint64& lastSize) {
    QFile file(path);
    // A file that cannot be opened counts as incomplete and leaves lastSize untouched.
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    // The first look at a file only records its size, because lastSize starts at zero;
    // completeness needs two looks in a row with the same non-zero size.
    const bool stable = size > 0 && size == lastSize;
    lastSize = size;
    if (!stable) return false;
    // Only the last 64 bytes are searched: for a 10,000-byte file the read starts at 9,936, and
    // max keeps a file under 64 bytes from seeking before its start.
    file.seek(std::max<qint64>(0, size - 64));
    return file.readAll().contains("%%EOF");
}
}  // namespace

QStringList waitForNewPdfs(const QString& dir, const QStringList& before, int count, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    QStringList fresh;
    // Last size seen for each fresh file, kept across polls; operator[] inserts 0 for a file met
    // for the first time.
    QHash<QString, qint64> sizes;
    while (timer.elapsed() < timeoutMs) {
        fresh.clear();
        for (const auto& f : pdfFiles(dir))
            if (!before.contains(f)) fresh << f;
        // More than count new files is also accepted, but every one of them must be complete.
        if (fresh.size() >= count) {
            bool allComplete = true;
            // pdfComplete runs before the &&, so each file's size is recorded on every poll even
            // after another file was found incomplete.
            for (const auto& f : fresh) allComplete = pdfComplete(f, sizes[f]) && allComplete;
            if (allComplete) return fresh;
        }
        QThread::msleep(200);
    }
    // On timeout, whatever new files exist are returned, possibly fewer than count or still being
    // written.
    return fresh;
}

}  // namespace ledgra::test
