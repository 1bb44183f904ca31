#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

#include <QDateTime>
#include <vector>

namespace ledgra {

class ExpensesDao {
public:
    explicit ExpensesDao(AppDatabase& db) : m_db(db) {}
    // Not deleted, newest first (ties: the later row first).
    std::vector<Expense> all();
    std::int64_t insertExpense(const ExpensesCompanion& companion);
    // Money paid out now by `userId` (0: nobody signed in). The category is
    // stored as typed (1 to 100 characters), the description as typed (empty
    // stays empty); the amount must be above 0. Throws ValidationError with the
    // Arabic reason, nothing written.
    std::int64_t recordExpense(const QString& category, std::int64_t amountCents, const QString& description,
                               std::int64_t userId);
    // Expenses of one user created between `from` and `to` (both included).
    std::int64_t getTotalByUserAndDateRange(std::int64_t userId, const QDateTime& from, const QDateTime& to);

    // Arabic reason the category cannot be stored; empty when it can.
    static QString categoryProblem(const QString& category);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
