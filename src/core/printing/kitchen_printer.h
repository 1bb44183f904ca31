#pragma once

#include "kitchen_items.h"
#include "sale_printer.h"

namespace ledgra {

// Kitchen tickets outside a sale: what a held order added or cancelled.
class KitchenPrinter {
public:
    virtual ~KitchenPrinter() = default;
    // Reads the routing on the calling (UI) thread, then renders and spools in
    // the background. Nothing is printed when kitchen printing is off or there
    // are no items; the future is then already finished and ok.
    virtual QFuture<PrintOutcome> printKitchenTicketsForItems(AppDatabase& db, const KitchenTicketData& header,
                                                              const std::vector<SalePrintItem>& items) = 0;
};

}  // namespace ledgra
