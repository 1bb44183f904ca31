#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"
#include "core/pos/cart_item.h"
#include "receipt_data.h"

#include <QFuture>

namespace ledgra {

// What a completed sale hands to printing, after its writes are committed.
struct SalePrintJob {
    ReceiptData receipt;
    // Lines for kitchen tickets: a restaurant sale; empty otherwise.
    std::vector<CartItem> kitchenLines;
    // A resumed held order: the items stored at its last hold. The kitchen
    // then gets only what changed since, as an amended order.
    std::optional<std::vector<InvoiceItem>> kitchenHeldItems;
};

struct PrintOutcome {
    PrintOutcome() = default;
    PrintOutcome(bool succeeded, QString error, QString note = {})
        : ok(succeeded), errorText(std::move(error)), notice(std::move(note)) {}

    bool ok = true;
    QString errorText;  // Arabic; names the document that failed
    // Arabic; something the printing settings leave out that the shop should
    // know of (no receipt printer, lines no kitchen printer takes). Nothing failed.
    QString notice;
};

// The printing service as seen by the sale. Printing never undoes a sale.
class SalePrinter {
public:
    virtual ~SalePrinter() = default;
    // Reads what it needs from the database on the calling (UI) thread, then
    // renders and spools in the background; the future gives the outcome.
    virtual QFuture<PrintOutcome> printSaleDocuments(AppDatabase& db, const SalePrintJob& job) = 0;
};

}  // namespace ledgra
