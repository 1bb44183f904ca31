#include "expenses_dao.h"

namespace ledgra {

std::int64_t ExpensesDao::getTotalByUserAndDateRange(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    return m_db.connection().queryInt(
        QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM expenses WHERE user_id = ? AND created_at BETWEEN ? AND ? "
                       "AND is_deleted = 0"),
        {userId, static_cast<std::int64_t>(from.toSecsSinceEpoch()), static_cast<std::int64_t>(to.toSecsSinceEpoch())});
}

}  // namespace ledgra
