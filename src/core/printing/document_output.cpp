/*
 * Turns a PrintDocument into output: PDF bytes in memory, a PDF file replaced in one step, or
 * pages sent to a named printer of the system print service. print() picks the route. It takes the
 * given profile, or else the user's pick from a dialog callback kept in one process-wide static. A
 * profile whose id equals pdfFileTargetId() goes to saveAsPdf with its url as the path; any other
 * profile goes to printTo with its url as the printer name. Failures are thrown as AppError with
 * an Arabic message and an English detail.
 */
#include "document_output.h"

#include "core/errors/app_error.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace ledgra {

namespace {
// ExactMatch keeps the document's own size in points rather than letting Qt snap it to a nearby
// standard size. An 80 mm roll is 80 × 72 / 25.4 ≈ 226.77 points wide.
QPageSize pageSizeOf(const PrintDocument& doc) {
    return QPageSize(QSizeF(doc.pageWidth, doc.pageHeight), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

// Ends an active painter when its scope ends.
class EndPainting {
public:
    explicit EndPainting(QPainter& painter) : m_painter(painter) {}
    ~EndPainting() {
        if (m_painter.isActive()) m_painter.end();
    }
    EndPainting(const EndPainting&) = delete;
    EndPainting& operator=(const EndPainting&) = delete;

private:
    QPainter& m_painter;
};

// A function-local static, so every SystemPrintOutput shares one callback, created empty on first
// use; setDialogPrinter replaces it, and choosePrinter treats an empty function as having no
// dialog.
SystemPrintOutput::DialogPrinter& dialogPrinter() {
    static SystemPrintOutput::DialogPrinter dialog;
    return dialog;
}
}  // namespace

// At 72 dpi with zero margins, one device unit is one of the document's points, so doc.paint draws
// with no scaling. The first page exists when painting begins; newPage is called only before each
// later page.
QByteArray renderPdf(const PrintDocument& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);  // one device unit is one point, as the layout measures
    writer.setPageSize(pageSizeOf(doc));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setTitle(doc.jobName);
    writer.setCreator(QStringLiteral("Tallyra"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw AppError(QStringLiteral("تعذر إنشاء ملف الطباعة"), QStringLiteral("QPdfWriter could not start"));
    painter.setRenderHint(QPainter::Antialiasing);
    {
        // Ends the painter also when painting throws, so the writer is never left open.
        const EndPainting ending(painter);
        for (int page = 0; page < doc.pageCount; ++page) {
            if (page > 0) writer.newPage();
            doc.paint(painter, page);
        }
    }
    // Runs after the inner scope has ended the painter, so the PDF is complete in `bytes` before
    // the buffer closes and the bytes are returned.
    buffer.close();
    return bytes;
}

void SystemPrintOutput::setDialogPrinter(DialogPrinter dialog) {
    dialogPrinter() = std::move(dialog);
}

void SystemPrintOutput::printTo(const QString& printerName, const PrintDocument& doc, int copies) {
    // The name must match a printer of the system exactly. It is checked once, before any copy is
    // sent.
    if (!QPrinterInfo::availablePrinterNames().contains(printerName))
        throw AppError(QStringLiteral("الطابعة «%1» غير موجودة في نظام الطباعة").arg(printerName),
                       QStringLiteral("no printer named %1").arg(printerName));
    // Each copy is a separate job with its own QPrinter and painter. A copies value of 0 or -2
    // still prints once; 3 sends three jobs.
    for (int i = 0; i < std::max(copies, 1); ++i) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(printerName);
        printer.setDocName(doc.jobName);
        // Full page puts the origin at the paper's corner rather than the printable area, so the
        // zero margins match the layout.
        printer.setFullPage(true);
        printer.setPageLayout(
            QPageLayout(pageSizeOf(doc), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&printer))
            throw AppError(QStringLiteral("تعذر بدء الطباعة على «%1»").arg(printerName),
                           QStringLiteral("QPainter::begin failed on printer %1").arg(printerName));
        // The layout is in points; the printer may run at any resolution.
        const double scale = printer.resolution() / 72.0;
        // Maps points to printer dots: at 600 dpi the scale is 600 / 72 ≈ 8.33, so a 226.77-point
        // width covers about 1890 dots.
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing);
        bool finished = false;
        {
            const EndPainting ending(painter);
            for (int page = 0; page < doc.pageCount; ++page) {
                if (page > 0) printer.newPage();
                doc.paint(painter, page);
            }
            // The painter is ended here so its result can be checked; EndPainting then finds it
            // inactive. If painting throws, EndPainting ends it and the exception passes on.
            finished = painter.end();
        }
        // A copy fails when end() reports failure or the printer is in its error state. Copies
        // already handed over stay with the print service.
        if (!finished || printer.printerState() == QPrinter::Error)
            throw AppError(QStringLiteral("رفض نظام الطباعة المستند على «%1»").arg(printerName),
                           QStringLiteral("print job on %1 failed").arg(printerName));
    }
}

std::optional<PosPrinterProfile> SystemPrintOutput::choosePrinter(const QString& jobName) {
    if (!dialogPrinter())
        throw AppError(QStringLiteral("لا توجد طابعة محددة ولا يمكن فتح نافذة الطباعة"),
                       QStringLiteral("system print dialog unavailable"));
    const DialogChoice choice = dialogPrinter()(jobName);
    PosPrinterProfile chosen;
    // A PDF file wins over a printer name. The file path goes into both name and url, and the
    // marker id sends print() to saveAsPdf.
    if (!choice.pdfFile.isEmpty()) {
        chosen.id = pdfFileTargetId();
        chosen.name = chosen.url = choice.pdfFile;
    } else {
        // A printer picked in the dialog uses its system name as id, name and url, so printTo
        // finds it by url.
        chosen.id = chosen.name = chosen.url = choice.printerName;
    }
    return chosen;
}

const QString& SystemPrintOutput::pdfFileTargetId() {
    static const QString id = QStringLiteral("pdf-file");
    return id;
}

void SystemPrintOutput::saveAsPdf(const QString& path, const PrintDocument& doc) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and renames it on commit(). The checks stop at the
    // first failure, and an uncommitted file leaves any existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(renderPdf(doc)) < 0 || !file.commit())
        throw AppError(QStringLiteral("تعذر حفظ ملف الطباعة «%1»").arg(path),
                       QStringLiteral("writing %1 failed: %2").arg(path, file.errorString()));
}

void SystemPrintOutput::print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) {
    // With no profile given, the dialog is shown here. The choice returned always holds a value,
    // so `target` can be dereferenced.
    const auto target = printer ? printer : choosePrinter(doc.jobName);
    if (target->id == pdfFileTargetId())
        saveAsPdf(target->url, doc);  // one file, whatever the copies
    else
        printTo(target->url, doc, copies);
}

}  // namespace ledgra
