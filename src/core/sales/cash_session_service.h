#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"
#include "session_totals.h"

namespace ledgra {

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
