#pragma once

#include "core/database/app_database.h"

#include <QDateTime>

namespace ledgra {

class ExpensesDao {
public:
    explicit ExpensesDao(AppDatabase& db) : m_db(db) {}
    // Expenses of one user created between `from` and `to` (both included).
    std::int64_t getTotalByUserAndDateRange(std::int64_t userId, const QDateTime& from, const QDateTime& to);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
