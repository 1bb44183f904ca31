#pragma once

#include "print_routing.h"
#include "receipt_document.h"

#include <functional>

namespace ledgra {

// The PDF bytes of a document (one page, sized to the document).
QByteArray renderPdf(const PrintDocument& doc);

// Where finished documents go. Throws AppError with an Arabic reason when a
// document could not be handed to the print service.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // printer: a configured profile; none: the operating system's print dialog.
    // May run off the UI thread when `printer` is given.
    virtual void print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) = 0;
    // On the UI thread, before a document meant for the print dialog is built
    // in the background: the printer the user picks, or none to leave the
    // choice to print(). Throws AppError when nothing may be printed.
    virtual std::optional<PosPrinterProfile> choosePrinter(const QString& jobName) {
        Q_UNUSED(jobName);
        return std::nullopt;
    }
};

// The operating system's print service (CUPS here, the Windows spooler there).
// The print dialog needs a window, so the application supplies it; without one
// a print that needs the dialog fails.
class SystemPrintOutput : public PrintOutput {
public:
    // What the user picked in the dialog: a printer of the print service, or a
    // PDF file (the dialog's "print to file").
    struct DialogChoice {
        QString printerName;
        QString pdfFile;
    };
    // Shows the dialog for a job and returns the choice; throws AppError when
    // the user cancels.
    using DialogPrinter = std::function<DialogChoice(const QString& jobName)>;

    void print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) override;
    std::optional<PosPrinterProfile> choosePrinter(const QString& jobName) override;
    static void setDialogPrinter(DialogPrinter dialog);
    // Paints the document on a named printer of the print service.
    static void printTo(const QString& printerName, const PrintDocument& doc, int copies);
    // Writes the document as a PDF file, replacing the file in one step.
    static void saveAsPdf(const QString& path, const PrintDocument& doc);
    // The profile id that stands for a PDF file picked in the dialog.
    static const QString& pdfFileTargetId();
};

}  // namespace ledgra
