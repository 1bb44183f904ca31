#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/service_tables.h"
#include "core/pos/cart_notifier.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

namespace ledgra {

// The table map: the shop's dining tables with their status label and
// colour, the grid's columns by width, opening a table into the cart and
// adding a table. Re-read after each committed change to the tables.
class TableMapModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    enum Role { TableIdRole = Qt::UserRole + 1, NameRole, SeatsRole, StatusLabelRole, StatusColorRole };

    explicit TableMapModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    int count() const { return static_cast<int>(m_rows.size()); }
    QString errorText() const { return m_error; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE int columnsFor(double width) const;
    // The table's held order replaces the cart, or the table is attached to
    // the cart as it is: `opened` (the screen goes to the sales screen) or `failed`.
    Q_INVOKABLE void open(qint64 tableId);
    // Stores a new table; returns the Arabic reason it was refused, or "" when stored.
    Q_INVOKABLE QString addTable(const QString& name, const QString& capacityText);

signals:
    void cartChanged();
    void countChanged();
    void opened();
    void failed(const QString& message);

private:
    std::vector<DiningTable> m_rows;
    QPointer<CartNotifier> m_cart;
    QString m_error;
    Subscription m_watch;
};

}  // namespace ledgra
