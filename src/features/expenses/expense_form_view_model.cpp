/*
 * Validates and records an expense from the dialog's raw text. Permission is checked first; then
 * category and amount each set their own field message, and only when both pass does runSave store
 * the expense.
 */
#include "expense_form_view_model.h"

#include "core/expenses/expenses_dao.h"
#include "core/formatting/amount_entry.h"

namespace ledgra {

void ExpenseFormViewModel::reset() {
    m_categoryError.clear();
    m_amountError.clear();
    setErrorText({});
    emit stateChanged();
}

bool ExpenseFormViewModel::save(const QString& category, const QString& amountText, const QString& description) {
    if (saving()) return false;
    if (!actingUser().may(Permission::recordExpense)) return fail(refusalText(Permission::recordExpense));
    // Amounts are read as every amount field reads them (AmountEntry).
    const AmountEntry amount(amountText);
    const std::int64_t cents = amount.cents();
    m_categoryError = ExpensesDao::categoryProblem(category);
    // Unreadable text shows AmountEntry's own problem; a readable zero or negative amount gets the
    // greater-than-zero message.
    m_amountError = !amount.acceptable() ? amount.problem()
                    : cents > 0          ? QString()
                                         : QStringLiteral("أدخل مبلغًا أكبر من صفر");
    if (!m_categoryError.isEmpty() || !m_amountError.isEmpty()) return showFieldProblems();
    const std::int64_t userId = actingUser().id().value_or(0);
    return runSave([&](AppDatabase& db) { db.expensesDao().recordExpense(category, cents, description, userId); },
                   QStringLiteral("تم حفظ المصروف"), "recording an expense");
}

}  // namespace ledgra
