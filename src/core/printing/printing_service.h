#pragma once

#include "core/printing/sale_printer.h"
#include "document_output.h"

namespace ledgra {

// Receipts and kitchen tickets: routing, building and sending.
class PrintingService : public SalePrinter {
public:
    explicit PrintingService(PrintOutput& output) : m_output(output) {}

    // After a sale: the receipt to its printers (or the print dialog), then
    // the kitchen tickets. A failing document does not stop the others; the
    // failure names every document that did not print.
    PrintOutcome printSaleDocuments(AppDatabase& db, const SalePrintJob& job) override;

    void printReceipt(const ReceiptData& data, const QString& paperSize,
                      const std::optional<PosPrinterProfile>& printer, std::int64_t copies = 1);
    // One ticket per routed printer. Returns the failures (document names and reasons).
    QStringList printKitchenTicketsForItems(AppDatabase& db, const KitchenTicketData& header,
                                            const std::vector<SalePrintItem>& items,
                                            const std::optional<PrintRoutingSettings>& routing = std::nullopt);
    void printKitchenTicket(const KitchenTicketData& data, const PosPrinterProfile& printer);

    // Kitchen lines grouped per printer, in the order the printers are first met.
    static std::vector<std::pair<PosPrinterProfile, std::vector<SalePrintItem>>> routeKitchenItems(
        AppDatabase& db, const std::vector<SalePrintItem>& items, const PrintRoutingSettings& routing);

private:
    PrintOutput& m_output;
};

}  // namespace ledgra
