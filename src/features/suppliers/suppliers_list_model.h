/*
 * Declares the supplier list model; rows are kept as Supplier records and turned into roles when
 * asked.
 */
#pragma once

#include "features/common/whole_list_model.h"
#include "core/database/tables/people_tables.h"

namespace ledgra {

// The suppliers list, re-read after every committed change to suppliers.
class SuppliersListModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
public:
    enum Role { SupplierIdRole = Qt::UserRole + 1, NameRole, InitialRole, PhoneRole };

    explicit SuppliersListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Replaces m_rows with every supplier and returns the row count to the base.
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }

    std::vector<Supplier> m_rows;
};

}  // namespace ledgra
