/*
 * Reads and writes the cash_sessions table through the shared db helpers. A session is open while
 * its closed_at is NULL. The single-session reads and the history share one newest-first order, so
 * when several rows are open the most recently opened one is returned. closeSession writes all the
 * closing figures in one update, and CashSessionService::close calls it inside its transaction.
 */
#include "cash_sessions_dao.h"

#include "session_totals.h"
#include "core/database/table_ops.h"
#include "core/platform/app_environment.h"

namespace ledgra {

namespace {
// Sessions opened at the same moment fall back to the higher id, so the order is always the same.
const QString kNewestFirst = QStringLiteral("opened_at DESC, id DESC");
}

std::optional<CashSession> CashSessionsDao::getOpenSessionForUser(std::int64_t userId) {
    // With the newest-first order, selectOne gives the user's latest open session when more than
    // one is open.
    return db::selectOne<CashSession>(m_db.connection(), QStringLiteral("user_id = ? AND closed_at IS NULL"), {userId},
                                      kNewestFirst);
}

bool CashSessionsDao::hasOpenSessionForUser(std::int64_t userId) {
    // EXISTS gives 1 or 0, so the test is a plain comparison with zero.
    return m_db.connection().queryInt(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM cash_sessions WHERE user_id = ? AND closed_at IS NULL)"),
               {userId}) != 0;
}

std::optional<CashSession> CashSessionsDao::getOpenSession() {
    // Any user's open session, picked by the same newest-first order.
    return db::selectOne<CashSession>(m_db.connection(), QStringLiteral("closed_at IS NULL"), {}, kNewestFirst);
}

std::int64_t CashSessionsDao::insertSession(const CashSessionsCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

std::vector<CashSession> CashSessionsDao::history() {
    return db::selectRows<CashSession>(m_db.connection(), {}, {}, kNewestFirst);
}

bool CashSessionsDao::hasAnySession() {
    return m_db.connection().queryInt(QStringLiteral("SELECT EXISTS (SELECT 1 FROM cash_sessions)")) != 0;
}

void CashSessionsDao::closeSession(std::int64_t sessionId, const SessionTotals& totals, std::int64_t counted,
                                   const QString& notes) {
    const QString trimmed = notes.trimmed();
    // closingBalance takes the all-methods expected figure, while expectedCash holds the cash-only
    // one. actualCount is what was counted, so the two drawer figures stay separate.
    db::updateRows(m_db.connection(),
                   CashSessionsCompanion()
                       .set(&CashSession::closingBalance, totals.expected)
                       .set(&CashSession::actualCount, counted)
                       .set(&CashSession::expectedCash, totals.expectedCash)
                       .set(&CashSession::totalSales, totals.sales)
                       .set(&CashSession::totalRefunds, totals.refunds)
                       .set(&CashSession::totalExpenses, totals.expenses)
                       .set(&CashSession::notes, trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed))
                       .set(&CashSession::closedAt, AppEnvironment::now()),
                   QStringLiteral("id = ?"), {sessionId});
}

std::vector<CashSession> CashSessionsDao::closedSessions(std::optional<std::int64_t> userId, int limit) {
    // The user filter and its parameter are added together, so the placeholder and the values
    // always match.
    const QString where = userId ? QStringLiteral("closed_at IS NOT NULL AND user_id = ?")
                                 : QStringLiteral("closed_at IS NOT NULL");
    db::SqlParams params;
    if (userId) params.push_back(*userId);
    // Ties on closed_at fall back to the higher id; limit caps how many rows come back.
    return db::selectRows<CashSession>(m_db.connection(), where, params, QStringLiteral("closed_at DESC, id DESC"),
                                       limit);
}

std::optional<CashSession> CashSessionsDao::getById(std::int64_t id) {
    return db::selectOne<CashSession>(m_db.connection(), QStringLiteral("id = ?"), {id});
}

}  // namespace ledgra
