#include "expense_form_view_model.h"

#include "core/auth/permissions.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/expenses/expenses_dao.h"
#include "core/formatting/amount_entry.h"
#include "core/navigation/route_access.h"

namespace ledgra {

void ExpenseFormViewModel::reset() {
    m_categoryError.clear();
    m_amountError.clear();
    m_error.clear();
    emit stateChanged();
}

bool ExpenseFormViewModel::save(const QString& category, const QString& amountText, const QString& description) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || m_saving) return false;
    m_error.clear();
    const auto role = m_auth ? m_auth->role() : std::nullopt;
    if (!roleMay(role, Permission::recordExpense)) {
        m_error = refusalText(Permission::recordExpense);
        emit stateChanged();
        return false;
    }
    // Amounts are read as every amount field reads them (AmountEntry).
    const AmountEntry amount(amountText);
    const std::int64_t cents = amount.cents();
    m_categoryError = ExpensesDao::categoryProblem(category);
    m_amountError = !amount.acceptable() ? amount.problem()
                    : cents > 0          ? QString()
                                         : QStringLiteral("أدخل مبلغًا أكبر من صفر");
    if (!m_categoryError.isEmpty() || !m_amountError.isEmpty()) {
        emit stateChanged();
        return false;
    }
    m_saving = true;
    emit stateChanged();
    const std::int64_t userId = m_auth && m_auth->userId() ? *m_auth->userId() : 0;
    const auto failure = failureOf([&] { db->expensesDao().recordExpense(category, cents, description, userId); },
                                   QStringLiteral("خطأ: "), "recording an expense");
    m_saving = false;
    if (failure) m_error = *failure;
    emit stateChanged();
    if (failure) return false;
    emit saved(QStringLiteral("تم حفظ المصروف"));
    return true;
}

}  // namespace ledgra
