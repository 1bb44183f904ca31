#pragma once

#include "core/printing/kitchen_printer.h"
#include "core/printing/sale_printer.h"
#include "document_output.h"

#include <QThreadPool>
#include <functional>

namespace ledgra {

// One document to print: built and sent off the UI thread, from data gathered on it.
struct PrintTask {
    QString label;    // names the document in a failure: "الإيصال (الكاشير)"
    QString jobName;  // the print job's name
    std::function<PrintDocument()> build;
    std::optional<PosPrinterProfile> printer;  // none: the print dialog
    int copies = 1;
};

// Everything one print action sends, in order, what already failed while
// gathering it, and what the settings leave out (PrintOutcome::notice).
struct PrintPlan {
    std::vector<PrintTask> tasks;
    QStringList failures;
    QString notice;
};

// Kitchen lines grouped per printer, in the order the printers are first met,
// and the lines no enabled printer takes.
struct KitchenRoutes {
    std::vector<std::pair<PosPrinterProfile, std::vector<SalePrintItem>>> groups;
    std::vector<SalePrintItem> unrouted;
};

// What a sale without a receipt printer says (the dialog being off).
QString noReceiptPrinterNotice();
// What kitchen lines that reach no printer say; empty when every line is routed.
QString unroutedKitchenNotice(const KitchenRoutes& routes);
// The fixed receipt a test print sends to one printer.
ReceiptData testReceipt(const QDateTime& now);

// Receipts and kitchen tickets: routing, building and sending.
class PrintingService : public SalePrinter, public KitchenPrinter {
public:
    explicit PrintingService(PrintOutput& output) : m_output(output) {}

    // After a sale: the receipt to its printers, then the kitchen tickets. A
    // failing document does not stop the others; the failure names every
    // document that did not print. Without a receipt printer the receipt goes
    // to the print dialog when the shop chose that (fallbackSystemPrint), and
    // otherwise nowhere: the outcome's notice says so, once per run.
    QFuture<PrintOutcome> printSaleDocuments(AppDatabase& db, const SalePrintJob& job) override;
    QFuture<PrintOutcome> printKitchenTicketsForItems(AppDatabase& db, const KitchenTicketData& header,
                                                      const std::vector<SalePrintItem>& items) override;
    // Reads the settings and routes (database: the calling thread only).
    PrintPlan planSaleDocuments(AppDatabase& db, const SalePrintJob& job);
    // One ticket per routed printer.
    PrintPlan planKitchenTickets(AppDatabase& db, const KitchenTicketData& header,
                                 const std::vector<SalePrintItem>& items,
                                 const std::optional<PrintRoutingSettings>& routing = std::nullopt);
    static PrintTask receiptTask(const ReceiptData& data, const QString& paperSize,
                                 const std::optional<PosPrinterProfile>& printer, std::int64_t copies);
    // A past invoice printed again: on the first receipt printer, else the
    // print dialog when the shop chose it, else a failure saying no printer is set.
    static PrintPlan planReprint(const PrintRoutingSettings& routing, const ReceiptData& data);
    // The test receipt on one printer, its own paper, once; the job named after the shop.
    static PrintPlan planTestPrint(const PosPrinterProfile& printer, const QString& shopName, const QDateTime& now);

    // Sends a plan in the background, one document after another (jobs of
    // several plans never interleave). Call on the UI thread: a document for
    // the print dialog gets its printer chosen there first. The future's
    // progress counts the documents sent. The service and its output must
    // outlive the future (the application's service lives for the whole run).
    // Follow the future with a watcher (PrintProgress): blocking on it before
    // the job started runs the job on the blocking thread.
    QFuture<PrintOutcome> start(PrintPlan plan);
    // Blocks until every started plan has been sent (at exit, while the
    // application's objects still exist).
    static void waitForBackgroundPrinting();
    // Builds and sends every document of the plan on the calling thread.
    PrintOutcome run(const PrintPlan& plan, const std::function<void(int done)>& progress = {});

    // Blocking forms, for callers already off the UI thread.
    void printReceipt(const ReceiptData& data, const QString& paperSize,
                      const std::optional<PosPrinterProfile>& printer, std::int64_t copies = 1);
    void printKitchenTicket(const KitchenTicketData& data, const PosPrinterProfile& printer);

    static KitchenRoutes routeKitchenItems(AppDatabase& db, const std::vector<SalePrintItem>& items,
                                           const PrintRoutingSettings& routing);

private:
    PrintOutput& m_output;
    // The missing receipt printer is told once per run (the UI thread plans).
    bool m_toldNoReceiptPrinter = false;
};

}  // namespace ledgra
