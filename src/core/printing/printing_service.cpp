#include "printing_service.h"

#include "core/catalog/products_dao.h"
#include "core/errors/app_error.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPrinting, "tallyra.printing", QtInfoMsg)

namespace ledgra {

void PrintingService::printReceipt(const ReceiptData& data, const QString& paperSize,
                                   const std::optional<PosPrinterProfile>& printer, std::int64_t copies) {
    const PrintDocument doc = buildReceiptDocument(data, paperSize);
    m_output.print(doc, printer, static_cast<int>(std::max<std::int64_t>(copies, 1)));
}

void PrintingService::printKitchenTicket(const KitchenTicketData& data, const PosPrinterProfile& printer) {
    const PrintDocument doc = buildKitchenTicketDocument(data, printer.paperSize);
    m_output.print(doc, printer, static_cast<int>(std::max<std::int64_t>(printer.copies, 1)));
}

std::vector<std::pair<PosPrinterProfile, std::vector<SalePrintItem>>> PrintingService::routeKitchenItems(
    AppDatabase& db, const std::vector<SalePrintItem>& items, const PrintRoutingSettings& routing) {
    QHash<std::int64_t, std::optional<std::int64_t>> categoryOf;
    for (const auto& item : items)
        if (item.productId > 0 && !categoryOf.contains(item.productId)) {
            const auto product = db.productsDao().getById(item.productId);  // deleted ones too
            categoryOf.insert(item.productId, product ? product->categoryId : std::nullopt);
        }
    std::vector<std::pair<PosPrinterProfile, std::vector<SalePrintItem>>> groups;
    for (const auto& item : items) {
        if (item.productId <= 0) continue;
        const auto category = categoryOf.value(item.productId);
        if (!category) continue;
        for (const auto& id : routing.categoryPrinterRoutes.value(*category)) {
            const auto printer = routing.printerById(id);
            if (!printer || !printer->enabled) continue;
            auto it =
                std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first.id == printer->id; });
            if (it == groups.end()) {
                groups.push_back({*printer, {}});
                it = std::prev(groups.end());
            }
            it->second.push_back(item);
        }
    }
    return groups;
}

QStringList PrintingService::printKitchenTicketsForItems(AppDatabase& db, const KitchenTicketData& header,
                                                         const std::vector<SalePrintItem>& items,
                                                         const std::optional<PrintRoutingSettings>& routing) {
    const PrintRoutingSettings settings = routing ? *routing : PrintRoutingSettings::load(db);
    QStringList failures;
    if (!settings.kitchenPrintEnabled || items.empty()) return failures;
    for (auto& [printer, lines] : routeKitchenItems(db, items, settings)) {
        KitchenTicketData ticket = header;
        ticket.items = lines;
        try {
            printKitchenTicket(ticket, printer);
        } catch (const std::exception& e) {
            // One kitchen printer failing must not keep the others from their tickets.
            qCWarning(lcPrinting) << "kitchen ticket for" << printer.name << "failed:" << e.what();
            failures << QStringLiteral("تذكرة المطبخ (%1): %2").arg(printer.name, userMessageOf(e));
        }
    }
    return failures;
}

PrintOutcome PrintingService::printSaleDocuments(AppDatabase& db, const SalePrintJob& job) {
    QStringList failures;
    PrintRoutingSettings routing;
    try {
        routing = PrintRoutingSettings::load(db);
    } catch (const std::exception& e) {
        return {false, QStringLiteral("إعدادات الطباعة: ") + userMessageOf(e)};
    }
    if (routing.autoPrintReceipt) {
        const auto printers = routing.receiptPrinters();
        if (printers.empty() && routing.fallbackSystemPrint) {
            try {
                printReceipt(job.receipt, routing.defaultPaperSize, std::nullopt, routing.printCopies);
            } catch (const std::exception& e) {
                failures << QStringLiteral("الإيصال: ") + userMessageOf(e);
            }
        }
        for (const auto& printer : printers) {
            try {
                printReceipt(job.receipt, printer.paperSize, printer, printer.copies);
            } catch (const std::exception& e) {
                qCWarning(lcPrinting) << "receipt on" << printer.name << "failed:" << e.what();
                failures << QStringLiteral("الإيصال (%1): %2").arg(printer.name, userMessageOf(e));
            }
        }
    }
    if (routing.kitchenPrintEnabled && !job.kitchenLines.empty()) {
        KitchenTicketData header;
        header.businessName = job.receipt.businessName;
        header.orderNumber = job.receipt.invoiceNumber;
        header.date = job.receipt.date;
        header.cashierName = job.receipt.cashierName;
        header.customerName = job.receipt.customerName;
        header.customerPhone = job.receipt.customerPhone;
        header.deliveryAddress = job.receipt.deliveryAddress;
        header.tableName = job.receipt.tableName;
        header.title = QStringLiteral("طلب مطبخ");
        try {
            failures << printKitchenTicketsForItems(db, header, buildKitchenPrintItemsForCart(job.kitchenLines),
                                                    routing);
        } catch (const std::exception& e) {
            failures << QStringLiteral("تذاكر المطبخ: ") + userMessageOf(e);
        }
    }
    if (failures.isEmpty()) return {};
    return {false, failures.join(QStringLiteral("، "))};
}

}  // namespace ledgra
