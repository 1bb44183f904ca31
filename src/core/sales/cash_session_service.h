#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

#include <QMap>

namespace ledgra {

// The running figures of one cash session.
struct SessionTotals {
    std::int64_t sales = 0;  // paid invoices of the session's user
    std::int64_t refunds = 0;
    std::int64_t expenses = 0;
    std::int64_t expected = 0;  // opening + sales − refunds − expenses
    std::int64_t invoiceCount = 0;
    QMap<QString, std::int64_t> byPaymentMethod;
    bool operator==(const SessionTotals&) const = default;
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
    // (refused when negative, like the opening amount).
    SessionTotals close(const CashSession& session, const QString& countedText, const QString& notes);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
