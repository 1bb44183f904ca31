#pragma once

#include "cart_state.h"
#include "core/business/business_type.h"
#include "core/database/app_database.h"
#include "core/printing/kitchen_printer.h"
#include "pos_sale_settings.h"
#include "sale_posting.h"

namespace ledgra {

class CartNotifier;

// Why a cart is put aside: a table's order, a shop's open account, or a
// suspended invoice. Each has its own stored note, button and message.
enum class HoldKind { tableOrder, openAccount, suspended };
HoldKind holdKindOf(bool hasTable, BusinessType type);

struct HoldWording {
    QString notes;          // stored on the invoice
    QString buttonLabel;    // the cart panel's hold button
    QString messagePrefix;  // before ": " and the invoice number
};
HoldWording holdWordingOf(HoldKind kind);

// A cart put aside as an invoice of status "pending".
struct HeldOrder {
    std::int64_t invoiceId = 0;
    QString invoiceNumber;
    bool amended = false;  // an earlier hold of the same order was replaced
    QString message;       // the cashier's success message
    // What the kitchen gets: the header with its title, and the lines that
    // changed since the last hold (all of them the first time).
    KitchenTicketData kitchenTicket;
    std::vector<SalePrintItem> kitchenItems;
};

// Holding the cart. The invoice row, its items and the table's status are
// written in one transaction: a failure leaves nothing written.
class HoldInvoiceService {
public:
    explicit HoldInvoiceService(AppDatabase& db) : m_db(db) {}

    // Throws AppError with the Arabic reason; nothing is written then.
    HeldOrder hold(const CartState& cart, const PosSaleSettings& settings, const SaleContext& context);

private:
    AppDatabase& m_db;
};

// What the cashier sees after pressing the hold button.
struct HoldOutcome {
    enum class Kind { success, warning, error };
    Kind kind = Kind::success;
    QString message;       // green on success, red on error
    QString printWarning;  // orange, when the hold is saved but the kitchen tickets failed
    std::optional<HeldOrder> held;
    QFuture<PrintOutcome> printing = {};  // the kitchen tickets, still spooling when the hold returns
};

// The cashier's warning for a hold whose kitchen tickets failed; empty when they printed.
QString kitchenPrintWarning(const PrintOutcome& printed);

// The hold button: holds, empties the cart after the commit, then sends the
// kitchen tickets. A failure leaves the database and the cart as they were.
HoldOutcome holdCart(AppDatabase& db, CartNotifier& cart, const SaleContext& context, KitchenPrinter& printer);

}  // namespace ledgra
