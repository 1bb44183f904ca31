/*
 * Puts the cart aside through holdCart and reports the result. A kitchen ticket failure is passed
 * on to the cashier either at once or later through followPrinting.
 */
#include "cart_hold_view_model.h"

#include "core/pos/hold_invoice.h"
#include "core/printing/printing_service.h"
#include "print_follow.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCartHold, "tallyra.hold", QtInfoMsg)

namespace ledgra {

void CartHoldViewModel::hold() {
    // A second press while a save runs does nothing, and so does a press with no cart or an empty
    // one.
    if (saving() || !cart() || cart()->state().isEmpty()) return;
    // A printer given by setPrinter is used before the shared printing service.
    KitchenPrinter* const kitchen = m_printer ? m_printer : givenPrintingService();
    if (!requirePrinter(kitchen != nullptr, "hold")) return;
    AppDatabase* db = beginSave();
    if (!db) return;
    const HoldOutcome outcome = holdCart(*db, *cart(), saleContext(), *kitchen);
    if (outcome.kind == HoldOutcome::Kind::error) {
        fail(outcome.message);
        return;
    }
    succeed(outcome.message);
    if (!outcome.printWarning.isEmpty()) {
        emit printWarning(outcome.printWarning);
    } else {
        // Also when already over: the progress shows what the routes left out.
        const QString number = outcome.held->invoiceNumber;
        // The invoice number is copied into the callback, because outcome is a local that is gone
        // by the time the printing ends.
        followPrinting(this, printProgress(), outcome.printing, kitchenPrintWarning, [this, number](const QString& warning) {
            qCWarning(lcCartHold) << "held" << number << "but the kitchen tickets failed";
            emit printWarning(warning);
        });
    }
}

}  // namespace ledgra
