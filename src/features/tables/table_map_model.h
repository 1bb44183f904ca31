#pragma once

#include "core/database/tables/service_tables.h"
#include "core/pos/cart_notifier.h"
#include "features/common/whole_list_model.h"

#include <QPointer>

namespace ledgra {

// The table map: the shop's dining tables with their status label and
// colour, the grid's columns by width, opening a table into the cart and
// adding a table. Re-read after each committed change to the tables.
class TableMapModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
public:
    enum Role { TableIdRole = Qt::UserRole + 1, NameRole, SeatsRole, StatusLabelRole, StatusColorRole };

    explicit TableMapModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);

    Q_INVOKABLE int columnsFor(double width) const;
    // The table's held order replaces the cart, or the table is attached to
    // the cart as it is; `finished` tells how it went (the screen then goes
    // to the sales screen).
    Q_INVOKABLE void open(qint64 tableId);
    // Stores a new table; returns the Arabic reason it was refused, or "" when stored.
    Q_INVOKABLE QString addTable(const QString& name, const QString& capacityText);

signals:
    void cartChanged();

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }

    std::vector<DiningTable> m_rows;
    QPointer<CartNotifier> m_cart;
};

}  // namespace ledgra
