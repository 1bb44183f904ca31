/*
 * Reads and writes expense rows through AppDatabase. recordExpense checks the category and the
 * amount before anything touches the database. It then runs the permission check and the insert
 * inside one transaction, so a refused input writes nothing. Totals are summed in SQL over rows
 * not marked deleted.
 */
#include "expenses_dao.h"

#include "core/auth/permissions.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/formatting/amount_entry.h"
#include "core/platform/app_environment.h"

namespace ledgra {

std::vector<Expense> ExpensesDao::all() {
    return db::selectRows<Expense>(m_db.connection(), QStringLiteral("is_deleted = 0"), {},
                                   QStringLiteral("created_at DESC, id DESC"));
}

std::int64_t ExpensesDao::insertExpense(const ExpensesCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

QString ExpensesDao::categoryProblem(const QString& category) {
    if (category.trimmed().isEmpty()) return QStringLiteral("الفئة مطلوبة");
    const db::ColumnInfo* column = db::tableFor<Expense>().find(QStringLiteral("category"));
    // The limit comes from the table description of the category column, so it follows that
    // definition; with no such column, or a negative maxLength, no length check runs. A category
    // of only spaces is refused as missing, but a valid one is stored untrimmed.
    const int max = column ? column->options.maxLength : -1;
    if (max >= 0 && db::characterCount(category) > max) return QStringLiteral("الفئة أطول من %1 حرفاً").arg(max);
    return {};
}

std::int64_t ExpensesDao::recordExpense(const QString& category, std::int64_t amountCents,
                                        const QString& description, std::int64_t userId) {
    if (const QString problem = categoryProblem(category); !problem.isEmpty())
        throw ValidationError(problem, QStringLiteral("expense category refused: %1").arg(problem));
    // Zero and negative amounts are refused here, and amounts above limits::kMaxAmountCents just
    // below; for example, 150 cents (1.50) passes both checks.
    if (amountCents <= 0)
        throw ValidationError(QStringLiteral("أدخل مبلغًا أكبر من صفر"),
                              QStringLiteral("expense amount refused: %1 cents").arg(amountCents));
    if (amountCents > limits::kMaxAmountCents)
        throw ValidationError(AmountEntry::tooLargeRefusal(),
                              QStringLiteral("expense amount above the ceiling: %1 cents").arg(amountCents));
    return m_db.transaction([&] {
        requirePermission(m_db, userId, Permission::recordExpense);
        return insertExpense(ExpensesCompanion()
                                 .set(&Expense::category, category)
                                 .set(&Expense::amount, amountCents)
                                 .set(&Expense::description, description)
                                 .set(&Expense::userId, userId)
                                 .set(&Expense::isDeleted, false)
                                 .set(&Expense::createdAt, AppEnvironment::now()));
    });
}

std::int64_t ExpensesDao::getTotalByUserAndDateRange(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    // BETWEEN includes both ends; the bounds are bound as whole seconds, so milliseconds are
    // dropped, and COALESCE gives 0 when no row matches.
    return m_db.connection().queryInt(
        QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM expenses WHERE user_id = ? AND created_at BETWEEN ? AND ? "
                       "AND is_deleted = 0"),
        {userId, static_cast<std::int64_t>(from.toSecsSinceEpoch()), static_cast<std::int64_t>(to.toSecsSinceEpoch())});
}

}  // namespace ledgra
