#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"
#include "session_totals.h"

namespace ledgra {

class CashSessionsDao {
public:
    explicit CashSessionsDao(AppDatabase& db) : m_db(db) {}

    // The user's newest session that is still open.
    std::optional<CashSession> getOpenSessionForUser(std::int64_t userId);
    bool hasOpenSessionForUser(std::int64_t userId);  // cheaper than reading the session
    // Any open session, newest first.
    std::optional<CashSession> getOpenSession();
    std::int64_t insertSession(const CashSessionsCompanion& companion);
    std::vector<CashSession> history();  // newest opened first
    bool hasAnySession();
    // Writes the closing figures and closed_at = now; notes blank after trimming are none.
    void closeSession(std::int64_t sessionId, const SessionTotals& totals, std::int64_t counted,
                      const QString& notes);
    // Closed sessions, newest closed first: one user's, or everyone's when no user is given.
    std::vector<CashSession> closedSessions(std::optional<std::int64_t> userId, int limit);
    std::optional<CashSession> getById(std::int64_t id);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
