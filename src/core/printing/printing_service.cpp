/*
 * Plans and runs the printing of receipts, kitchen tickets and test pages. The plan functions read
 * the routing settings and turn a sale into a PrintPlan. A plan holds tasks, each building its
 * document later for one printer, plus failures and a notice for what could not be planned. start
 * resolves printer-less tasks through the print dialog on the calling thread, then queues the plan
 * on a one-thread pool. There run prints task by task, reports progress and gathers per-task
 * failures into one PrintOutcome.
 */
#include "printing_service.h"

#include "core/catalog/products_dao.h"
#include "core/errors/app_error.h"
#include "document_name.h"

#include <QLoggingCategory>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcPrinting, "tallyra.printing", QtInfoMsg)

namespace ledgra {

namespace {
// One worker: documents go to the print service one after another, in the
// order they were started, whichever screen started them.
QThreadPool& printPool() {
    // Built once and never deleted. One thread keeps jobs in start order, and an expiry of -1
    // keeps that thread alive between jobs.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;  // lives as long as the process: jobs may still be spooling at exit
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

int copiesOf(std::int64_t copies) {
    // Keeps copies between 1 and 999: 0 prints once, 5000 prints 999.
    return static_cast<int>(std::clamp<std::int64_t>(copies, 1, 999));
}

PrintTask kitchenTask(const KitchenTicketData& ticket, const PosPrinterProfile& printer) {
    // The builder captures the ticket and paper by value, so it can run later on the worker thread
    // after the caller's data is gone.
    return PrintTask{QStringLiteral("تذكرة المطبخ (%1)").arg(printer.name), kitchenTicketJobName(ticket),
                     [ticket, paper = printer.paperSize] { return buildKitchenTicketDocument(ticket, paper); }, printer,
                     copiesOf(printer.copies)};
}
}  // namespace

QString noReceiptPrinterNotice() {
    return QStringLiteral("لم يتم اختيار طابعة للفواتير — اضبطها من إعدادات الطباعة");
}

QString unroutedKitchenNotice(const KitchenRoutes& routes) {
    // No unrouted items means no notice. If nothing was routed at all, a general message is used.
    // Otherwise up to three distinct item names are listed with a count of the rest: five names
    // list three, then 2.
    if (routes.unrouted.empty()) return {};
    if (routes.groups.empty())
        return QStringLiteral("لم يُرسل شيء للمطبخ: لا توجد طابعة مطبخ لفئات هذه الأصناف — اضبطها من إعدادات الطباعة");
    QStringList names;
    for (const auto& item : routes.unrouted)
        if (!names.contains(item.text)) names << item.text;
    constexpr int kNamed = 3;
    const QString listed = names.mid(0, kNamed).join(QStringLiteral("، ")) +
                           (names.size() > kNamed ? QStringLiteral(" و%1 غيرها").arg(names.size() - kNamed) : QString());
    return QStringLiteral("لم تُرسل للمطبخ: %1 (لا توجد طابعة لفئاتها) — اضبطها من إعدادات الطباعة").arg(listed);
}

ReceiptData testReceipt(const QDateTime& now) {
    ReceiptData d;
    d.businessName = QStringLiteral("اختبار الطباعة");
    d.invoiceNumber = QStringLiteral("TEST");
    d.date = now;
    d.items = {{QStringLiteral("صنف تجريبي"), 1, 1000, 1000}};
    d.subtotal = d.total = d.paidAmount = 1000;
    d.paymentMethod = QStringLiteral("cash");
    d.showBarcode = false;
    d.options = ReceiptPrintOptions::defaults();
    return d;
}

PrintTask PrintingService::receiptTask(const ReceiptData& data, const QString& paperSize,
                                       const std::optional<PosPrinterProfile>& printer, std::int64_t copies) {
    const QString label = printer ? QStringLiteral("الإيصال (%1)").arg(printer->name) : QStringLiteral("الإيصال");
    return PrintTask{label, receiptJobName(data),
                     [data, paperSize] { return buildReceiptDocument(data, paperSize); }, printer, copiesOf(copies)};
}

void PrintingService::printReceipt(const ReceiptData& data, const QString& paperSize,
                                   const std::optional<PosPrinterProfile>& printer, std::int64_t copies) {
    // Prints on the calling thread, outside the plan and pool, and lets any exception reach the
    // caller.
    m_output.print(buildReceiptDocument(data, paperSize), printer, copiesOf(copies));
}

void PrintingService::printKitchenTicket(const KitchenTicketData& data, const PosPrinterProfile& printer) {
    m_output.print(buildKitchenTicketDocument(data, printer.paperSize), printer, copiesOf(printer.copies));
}

PrintPlan PrintingService::planReprint(const PrintRoutingSettings& routing, const ReceiptData& data) {
    PrintPlan plan;
    const auto printers = routing.receiptPrinters();
    // A reprint uses only the first receipt printer, with the shop's printCopies rather than that
    // printer's own copies. Without a receipt printer it uses the dialog if allowed, otherwise a
    // failure.
    if (!printers.empty())
        plan.tasks.push_back(receiptTask(data, printers.front().paperSize, printers.front(), routing.printCopies));
    else if (routing.fallbackSystemPrint)
        plan.tasks.push_back(receiptTask(data, routing.defaultPaperSize, std::nullopt, routing.printCopies));
    else
        plan.failures << noReceiptPrinterNotice();
    return plan;
}

PrintPlan PrintingService::planTestPrint(const PosPrinterProfile& printer, const QString& shopName,
                                         const QDateTime& now) {
    // One copy, with the label and job name replaced. The wrapped builder stamps the built
    // document with the test job name.
    PrintTask task = receiptTask(testReceipt(now), printer.paperSize, printer, 1);
    task.label = QStringLiteral("صفحة الاختبار (%1)").arg(printer.name);
    task.jobName = safeDocumentName(QStringLiteral("اختبار الطباعة - ") + shopName);
    task.build = [build = std::move(task.build), name = task.jobName] {
        PrintDocument doc = build();
        doc.jobName = name;
        return doc;
    };
    PrintPlan plan;
    plan.tasks.push_back(std::move(task));
    return plan;
}

KitchenRoutes PrintingService::routeKitchenItems(AppDatabase& db, const std::vector<SalePrintItem>& items,
                                                 const PrintRoutingSettings& routing) {
    QHash<std::int64_t, std::optional<std::int64_t>> categoryOf;
    // Each distinct product is looked up once. An item with productId of 0 or less, or an unknown
    // product, has no category.
    for (const auto& item : items)
        if (item.productId > 0 && !categoryOf.contains(item.productId)) {
            const auto product = db.productsDao().getById(item.productId);  // deleted ones too
            categoryOf.insert(item.productId, product ? product->categoryId : std::nullopt);
        }
    KitchenRoutes routes;
    auto& groups = routes.groups;
    for (const auto& item : items) {
        const auto category = item.productId > 0 ? categoryOf.value(item.productId) : std::nullopt;
        bool routed = false;
        // An item routed to several printers joins each one's group. Groups appear in the order
        // their printers are first met. Unknown or disabled ids are skipped, and an item left with
        // no usable printer is unrouted.
        for (const auto& id : category ? routing.categoryPrinterRoutes.value(*category) : QStringList()) {
            const auto printer = routing.printerById(id);
            if (!printer || !printer->enabled) continue;
            auto it =
                std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first.id == printer->id; });
            if (it == groups.end()) {
                groups.push_back({*printer, {}});
                it = std::prev(groups.end());
            }
            it->second.push_back(item);
            routed = true;
        }
        if (!routed) routes.unrouted.push_back(item);
    }
    return routes;
}

PrintPlan PrintingService::planKitchenTickets(AppDatabase& db, const KitchenTicketData& header,
                                              const std::vector<SalePrintItem>& items,
                                              const std::optional<PrintRoutingSettings>& routing) {
    // Settings passed in are used as given; otherwise they are loaded, which may throw to the
    // caller.
    const PrintRoutingSettings settings = routing ? *routing : PrintRoutingSettings::load(db);
    PrintPlan plan;
    // Kitchen printing off, or no items, gives an empty plan with no notice.
    if (!settings.kitchenPrintEnabled || items.empty()) return plan;
    KitchenRoutes routes = routeKitchenItems(db, items, settings);
    for (auto& [printer, lines] : routes.groups) {
        KitchenTicketData ticket = header;
        ticket.items = std::move(lines);
        plan.tasks.push_back(kitchenTask(ticket, printer));
    }
    plan.notice = unroutedKitchenNotice(routes);
    return plan;
}

PrintPlan PrintingService::planSaleDocuments(AppDatabase& db, const SalePrintJob& job) {
    PrintPlan plan;
    PrintRoutingSettings routing;
    // Unreadable settings end planning with a single failure and no tasks.
    try {
        routing = PrintRoutingSettings::load(db);
    } catch (const std::exception& e) {
        qCWarning(lcPrinting) << "printing settings unreadable:" << e.what();
        plan.failures << QStringLiteral("إعدادات الطباعة: ") + userMessageOf(e);
        return plan;
    }
    QStringList notices;
    if (routing.autoPrintReceipt) {
        const auto printers = routing.receiptPrinters();
        // This task has no printer; start fills it in through the print dialog.
        if (printers.empty() && routing.fallbackSystemPrint)
            plan.tasks.push_back(receiptTask(job.receipt, routing.defaultPaperSize, std::nullopt, routing.printCopies));
        // The missing-printer notice is given once per PrintingService, through
        // m_toldNoReceiptPrinter; later sales only skip the receipt.
        if (printers.empty() && !routing.fallbackSystemPrint && !m_toldNoReceiptPrinter) {
            qCInfo(lcPrinting) << "no receipt printer is set: the receipt of" << job.receipt.invoiceNumber
                               << "was not printed (told once per run)";
            notices << noReceiptPrinterNotice();
            m_toldNoReceiptPrinter = true;
        }
        for (const auto& printer : printers)
            plan.tasks.push_back(receiptTask(job.receipt, printer.paperSize, printer, printer.copies));
    }
    if (routing.kitchenPrintEnabled && !job.kitchenLines.empty()) {
        // A resumed held order: the kitchen already has what was held.
        const bool amended = job.kitchenHeldItems.has_value();
        const KitchenTicketData header{
            job.receipt, amended ? QStringLiteral("تعديل طلب") : QStringLiteral("طلب مطبخ"), {}};
        try {
            // A resumed held order sends only the difference from what was held; otherwise the
            // whole cart goes.
            const auto items = amended ? buildKitchenDeltaPrintItems(job.kitchenLines, *job.kitchenHeldItems)
                                       : buildKitchenPrintItemsForCart(job.kitchenLines);
            // The loaded routing is passed on, so the settings are not read a second time.
            auto kitchen = planKitchenTickets(db, header, items, routing);
            std::move(kitchen.tasks.begin(), kitchen.tasks.end(), std::back_inserter(plan.tasks));
            if (!kitchen.notice.isEmpty()) notices << kitchen.notice;
        } catch (const std::exception& e) {
            qCWarning(lcPrinting) << "kitchen routing failed:" << e.what();
            plan.failures << QStringLiteral("تذاكر المطبخ: ") + userMessageOf(e);
        }
    }
    plan.notice = notices.join(QStringLiteral("، "));
    return plan;
}

PrintOutcome PrintingService::run(const PrintPlan& plan, const std::function<void(int done)>& progress) {
    QStringList failures = plan.failures;
    int done = 0;
    for (const auto& task : plan.tasks) {
        try {
            // The document is built here, on the worker thread, just before it is printed.
            m_output.print(task.build(), task.printer, task.copies);
        } catch (const std::exception& e) {
            // One printer failing must not keep the others from their documents.
            qCWarning(lcPrinting) << task.jobName << "failed:" << e.what();
            failures << task.label + QStringLiteral(": ") + userMessageOf(e);
        }
        // Progress counts failed tasks too, so done always reaches the task count.
        if (progress) progress(++done);
    }
    // Success only with no failures at all; the plan's notice is passed on either way.
    if (failures.isEmpty()) return {true, {}, plan.notice};
    return {false, failures.join(QStringLiteral("، ")), plan.notice};
}

QFuture<PrintOutcome> PrintingService::start(PrintPlan plan) {
    // The print dialog is a window: its choice is made here, on the UI thread.
    for (auto it = plan.tasks.begin(); it != plan.tasks.end();) {
        // Tasks that already have a printer are kept as they are.
        if (it->printer) {
            ++it;
            continue;
        }
        try {
            it->printer = m_output.choosePrinter(it->jobName);
            ++it;
        } catch (const std::exception& e) {
            plan.failures << it->label + QStringLiteral(": ") + userMessageOf(e);
            // A task whose dialog throws is recorded as a failure and removed; erase returns the
            // next task to look at.
            it = plan.tasks.erase(it);
        }
    }
    // The task captures this, so the service must outlive queued jobs. The progress range counts
    // only the tasks left after the dialogs.
    return QtConcurrent::run(&printPool(), [this, plan = std::move(plan)](QPromise<PrintOutcome>& promise) {
        promise.setProgressRange(0, static_cast<int>(plan.tasks.size()));
        promise.addResult(run(plan, [&](int done) { promise.setProgressValue(done); }));
    });
}

void PrintingService::waitForBackgroundPrinting() {
    // Blocks until every queued print job has finished.
    printPool().waitForDone();
}

QFuture<PrintOutcome> PrintingService::printSaleDocuments(AppDatabase& db, const SalePrintJob& job) {
    return start(planSaleDocuments(db, job));
}

QFuture<PrintOutcome> PrintingService::printKitchenTicketsForItems(AppDatabase& db, const KitchenTicketData& header,
                                                                   const std::vector<SalePrintItem>& items) {
    PrintPlan plan;
    try {
        plan = planKitchenTickets(db, header, items);
    } catch (const std::exception& e) {
        qCWarning(lcPrinting) << "kitchen routing failed:" << e.what();
        // A planning error becomes an already-finished failed future, and the pool is not used.
        return QtFuture::makeReadyFuture(PrintOutcome{false, QStringLiteral("تذاكر المطبخ: ") + userMessageOf(e)});
    }
    if (!plan.notice.isEmpty()) qCInfo(lcPrinting) << "kitchen lines without a printer:" << plan.notice;
    // With nothing to print, an already-finished success future carries the notice without queuing
    // a job.
    if (plan.tasks.empty()) return QtFuture::makeReadyFuture(PrintOutcome{true, {}, plan.notice});
    return start(std::move(plan));
}

}  // namespace ledgra
