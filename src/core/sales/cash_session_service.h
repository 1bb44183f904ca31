#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

#include <QMap>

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

class CashSessionService {
public:
    explicit CashSessionService(AppDatabase& db) : m_db(db) {}

    // Opens a session for the user with the typed opening amount (unreadable: 0;
    // a cash count is never negative: refused with ValidationError).
    std::int64_t open(std::int64_t userId, const QString& openingAmountText);
    // Figures from the session's opening to `until` (both included).
    SessionTotals totals(const CashSession& session, const QDateTime& until);
    // Computes the figures again now and stores them with the counted cash
    // (refused when negative, like the opening amount), in one transaction
    // with the session still open at its start.
    SessionTotals close(const CashSession& session, const QString& countedText, const QString& notes);
    // The count of a closed session as stored; none while it is open or for
    // sessions closed before the drawer's cash was kept.
    static std::optional<DrawerCount> drawerCountOf(const CashSession& session);
    // "عجز 12.50 ج.م", "زيادة 3.00 ج.م", "مطابق".
    static QString differenceText(std::int64_t difference);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
