/*
 * Lists the expenses for QML. The base class reads again when the expenses table changes, calling
 * readRows, which replaces m_rows with every stored expense; data formats one row per role.
 */
#include "expenses_list_model.h"

#include "core/expenses/expenses_dao.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"

namespace ledgra {

ExpensesListModel::ExpensesListModel(QObject* parent)
    : WholeListModel({QStringLiteral("expenses")}, QStringLiteral("لا توجد مصروفات"), "reading expenses", parent) {
    // Reads once at construction so the list is filled before the view asks.
    reload();
}

int ExpensesListModel::readRows(AppDatabase& db) {
    m_rows = db.expensesDao().all();
    return static_cast<int>(m_rows.size());
}

QVariant ExpensesListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Expense& e = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case ExpenseIdRole: return QVariant::fromValue<qint64>(e.id);
        case Qt::DisplayRole:
        case CategoryRole: return e.category;
        case DescriptionRole: return e.description.value_or(QString());
        case AmountRole: return CurrencyUtils::formatCents(e.amount);
        // The date is isolated left-to-right so it keeps its order inside Arabic text.
        case DateRole: return bidi::isolateLtr(DateExtensions::toDateTimeString(e.createdAt));
        default: return {};
    }
}

QHash<int, QByteArray> ExpensesListModel::roleNames() const {
    return {{ExpenseIdRole, "expenseId"},
            {CategoryRole, "category"},
            {DescriptionRole, "description"},
            {AmountRole, "amount"},
            {DateRole, "date"}};
}

}  // namespace ledgra
