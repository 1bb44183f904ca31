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
    virtual void print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) = 0;
};

// The operating system's print service (CUPS here, the Windows spooler there).
// The print dialog needs a window, so the application supplies it; without one
// a print that needs the dialog fails.
class SystemPrintOutput : public PrintOutput {
public:
    using DialogPrinter = std::function<void(const PrintDocument& doc, int copies)>;

    void print(const PrintDocument& doc, const std::optional<PosPrinterProfile>& printer, int copies) override;
    static void setDialogPrinter(DialogPrinter dialog);
    // Paints the document on a named printer of the print service.
    static void printTo(const QString& printerName, const PrintDocument& doc, int copies);
};

}  // namespace ledgra
