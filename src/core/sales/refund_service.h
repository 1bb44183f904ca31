#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

namespace ledgra {

// What a completed refund wrote.
struct RefundOutcome {
    std::int64_t refundId = 0;
    std::int64_t invoiceId = 0;
    QString invoiceNumber;
    std::int64_t amount = 0;          // the invoice total, cents
    std::int64_t balanceReduced = 0;  // taken off the customer's balance, cents
};

// Takes back a whole invoice: every line in full, the amount is the total.
class RefundService {
public:
    explicit RefundService(AppDatabase& db) : m_db(db) {}

    // Whether this user may refund: an active manager or administrator as stored now.
    bool mayRefund(std::optional<std::int64_t> userId);

    // In one transaction: the refund row with a copy of the lines, the stock
    // every line took put back exactly as the sale took it, the invoice marked
    // "refunded" with "مرتجع: <reason>" as its notes, the unpaid remainder a
    // credit sale charged taken off the customer's balance, and the audit
    // entry. Every check is made inside the transaction. Throws AppError with
    // the Arabic reason (the user may not refund, the invoice is missing,
    // held, already refunded or of another status); nothing is written then.
    RefundOutcome refundInvoice(std::int64_t invoiceId, const QString& reason, std::optional<std::int64_t> userId);

    // The lines as the refund row keeps them: productId, variantId, name, qty, unitPrice, total.
    static QString itemsJson(const std::vector<InvoiceItem>& items);
    // Why this invoice cannot be refunded, in Arabic; empty when it can.
    static QString statusProblem(const QString& status);
    static QString notAllowedMessage();

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
