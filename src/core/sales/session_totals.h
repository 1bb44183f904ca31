#pragma once

#include <QMap>
#include <QString>
#include <cstdint>

namespace ledgra {

// The running figures of one cash session. Every sale and every refund moves
// them once: a sale refunded in its own session stays among the sales and its
// refund is subtracted.
struct SessionTotals {
    std::int64_t sales = 0;  // sales of the session's user settled in full, refunded since or not
    std::int64_t refunds = 0;  // what the user's refunds gave back
    std::int64_t expenses = 0;
    std::int64_t expected = 0;  // opening + sales − refunds − expenses (the closing balance)
    std::int64_t invoiceCount = 0;
    QMap<QString, std::int64_t> byPaymentMethod;
    // What the drawer itself should hold: the opening, the cash every sale
    // took (split and credit ones too) and customers' repayments, less the
    // cash refunds paid out and the expenses paid from it.
    std::int64_t cashSales = 0;
    std::int64_t customerPayments = 0;
    std::int64_t cashRefunds = 0;
    std::int64_t expectedCash = 0;
    bool operator==(const SessionTotals&) const = default;
};

// A closed session's count: what the drawer should have held, what was
// counted, and the difference (negative: short; positive: over).
struct DrawerCount {
    std::int64_t expectedCash = 0;
    std::int64_t counted = 0;
    std::int64_t difference() const { return counted - expectedCash; }
    bool operator==(const DrawerCount&) const = default;
};

}  // namespace ledgra
