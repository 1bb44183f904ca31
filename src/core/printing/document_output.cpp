#include "document_output.h"

#include "core/errors/app_error.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace ledgra {

namespace {
QPageSize pageSizeOf(const PrintDocument& doc) {
    return QPageSize(QSizeF(doc.pageWidth, doc.pageHeight), QPageSize::Point, QString(), QPageSize::ExactMatch);
}

SystemPrintOutput::DialogPrinter& dialogPrinter() {
    static SystemPrintOutput::DialogPrinter dialog;
    return dialog;
}
}  // namespace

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
    doc.paint(painter);
    painter.end();
    buffer.close();
    return bytes;
}

void SystemPrintOutput::setDialogPrinter(DialogPrinter dialog) {
    dialogPrinter() = std::move(dialog);
}

void SystemPrintOutput::printTo(const QString& printerName, const PrintDocument& doc, int copies) {
    if (!QPrinterInfo::availablePrinterNames().contains(printerName))
        throw AppError(QStringLiteral("الطابعة «%1» غير موجودة في نظام الطباعة").arg(printerName),
                       QStringLiteral("no printer named %1").arg(printerName));
    for (int i = 0; i < std::max(copies, 1); ++i) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(printerName);
        printer.setDocName(doc.jobName);
        printer.setFullPage(true);
        printer.setPageLayout(
            QPageLayout(pageSizeOf(doc), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&printer))
            throw AppError(QStringLiteral("تعذر بدء الطباعة على «%1»").arg(printerName),
                           QStringLiteral("QPainter::begin failed on printer %1").arg(printerName));
        // The layout is in points; the printer may run at any resolution.
        const double scale = printer.resolution() / 72.0;
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing);
        doc.paint(painter);
        const bool finished = painter.end();
        if (!finished || printer.printerState() == QPrinter::Error)
            throw AppError(QStringLiteral("رفض نظام الطباعة المستند على «%1»").arg(printerName),
                           QStringLiteral("print job on %1 failed").arg(printerName));
    }
}

void SystemPrintOutput::print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) {
    if (printer) return printTo(printer->url, doc, copies);
    if (!dialogPrinter())
        throw AppError(QStringLiteral("لا توجد طابعة محددة ولا يمكن فتح نافذة الطباعة"),
                       QStringLiteral("system print dialog unavailable"));
    dialogPrinter()(doc, copies);
}

}  // namespace ledgra
