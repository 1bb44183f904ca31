#include "cash_sessions_dao.h"

#include "core/database/table_ops.h"

namespace ledgra {

namespace {
const QString kNewestFirst = QStringLiteral("opened_at DESC, id DESC");
}

std::optional<CashSession> CashSessionsDao::getOpenSessionForUser(std::int64_t userId) {
    return db::selectOne<CashSession>(m_db.connection(), QStringLiteral("user_id = ? AND closed_at IS NULL"), {userId},
                                      kNewestFirst);
}

std::optional<CashSession> CashSessionsDao::getOpenSession() {
    return db::selectOne<CashSession>(m_db.connection(), QStringLiteral("closed_at IS NULL"), {}, kNewestFirst);
}

std::int64_t CashSessionsDao::insertSession(const CashSessionsCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

std::vector<CashSession> CashSessionsDao::history() {
    return db::selectRows<CashSession>(m_db.connection(), {}, {}, kNewestFirst);
}

}  // namespace ledgra
