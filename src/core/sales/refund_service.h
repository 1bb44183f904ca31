#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

namespace ledgra {

// How a whole invoice's money goes back. What the customer paid comes back
// (the cash part of it out of the drawer); what they still owe on it is
// cancelled. A credit sale's debt they have paid off since is given back in
// cash, as the payment was taken.
struct RefundSettlement {
    std::int64_t givenBack = 0;  // cents handed back, the refund's amount
    std::int64_t cash = 0;       // of which out of the drawer
    std::int64_t cancelled = 0;  // taken off the customer's balance
    bool operator==(const RefundSettlement&) const = default;
};

// What a completed refund wrote.
struct RefundOutcome {
    std::int64_t refundId = 0;
    std::int64_t invoiceId = 0;
    QString invoiceNumber;
    RefundSettlement settlement;
};

// Takes back a whole invoice: every line in full.
class RefundService {
public:
    explicit RefundService(AppDatabase& db) : m_db(db) {}

    // The money side of refunding this invoice now (nothing is written).
    RefundSettlement settlementOf(const Invoice& invoice);

    // Whether this user may refund: an active manager or administrator as stored now.
    bool mayRefund(std::optional<std::int64_t> userId);

    // In one transaction: the refund row with a copy of the lines, the stock
    // every line took put back exactly as the sale took it, the invoice marked
    // "refunded" with "مرتجع: <reason>" as its notes, the settlement above
    // (the refund row's amount is what was given back), and the audit entry. Every check is made inside the transaction. Throws AppError with
    // the Arabic reason (the user may not refund, the invoice is missing,
    // held, already refunded or of another status); nothing is written then.
    RefundOutcome refundInvoice(std::int64_t invoiceId, const QString& reason, std::optional<std::int64_t> userId);

    // The lines as the refund row keeps them: productId, variantId, name, qty, unitPrice, total.
    static QString itemsJson(const std::vector<InvoiceItem>& items);
    // Why this invoice cannot be refunded, in Arabic; empty when it can.
    static QString statusProblem(const QString& status);
    static QString notAllowedMessage();
    // The lines the confirmation shows: what is given back, how much of it in
    // cash from the drawer, and what is cancelled from the customer's debt.
    static QStringList settlementLines(const RefundSettlement& settlement, int decimalPlaces, const QString& symbol);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
