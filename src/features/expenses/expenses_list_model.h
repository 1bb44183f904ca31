/*
 * Declares the expenses list model, whose rows are the stored Expense records exposed to QML by
 * role name.
 */
#pragma once

#include "features/common/whole_list_model.h"
#include "core/database/tables/sales_tables.h"

namespace ledgra {

// The expenses, newest first, re-read after every committed change to them.
class ExpensesListModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
public:
    // Roles start above Qt::UserRole so they stay apart from Qt's built-in roles; roleNames maps
    // each to its QML name.
    enum Role { ExpenseIdRole = Qt::UserRole + 1, CategoryRole, DescriptionRole, AmountRole, DateRole };

    explicit ExpensesListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }

    std::vector<Expense> m_rows;
};

}  // namespace ledgra
