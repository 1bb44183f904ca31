/*
 * Lists the shop's dining tables and acts on them. Rows come from the orders DAO through the
 * WholeListModel base. open() hands a listed table and the current cart to HeldInvoices, and
 * addTable stores a new table and returns any refusal as text. A cart must be set before open()
 * does anything.
 */
#include "table_map_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/pos/held_invoices.h"
#include "core/sales/dining_tables.h"
#include "core/sales/orders_dao.h"

namespace ledgra {

TableMapModel::TableMapModel(QObject* parent)
    : WholeListModel({QStringLiteral("dining_tables")}, QStringLiteral("لا توجد طاولات"), "reading the dining tables",
                     parent) {
    reload();
}

int TableMapModel::readRows(AppDatabase& db) {
    m_rows = db.ordersDao().allTables();
    return static_cast<int>(m_rows.size());
}

QVariant TableMapModel::data(const QModelIndex& index, int role) const {
    // Bounds are checked against count(); a row past the end gives an empty value.
    if (!index.isValid() || index.row() >= count()) return {};
    const DiningTable& table = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case TableIdRole: return QVariant::fromValue<qint64>(table.id);
        case Qt::DisplayRole:
        case NameRole: return table.name;
        // Capacity fills the placeholder, so a capacity of 4 puts 4 into the seats text.
        case SeatsRole: return QStringLiteral("%1 مقاعد").arg(table.capacity);
        // The label and the colour role both come from the same status look for the table's
        // status.
        case StatusLabelRole: return dining_tables::statusLook(table.status).label;
        case StatusColorRole: return dining_tables::statusLook(table.status).colorRole;
        default: return {};
    }
}

QHash<int, QByteArray> TableMapModel::roleNames() const {
    return {{TableIdRole, "tableId"},
            {NameRole, "name"},
            {SeatsRole, "seats"},
            {StatusLabelRole, "statusLabel"},
            {StatusColorRole, "statusColor"}};
}

void TableMapModel::setCart(CartNotifier* cart) {
    // The same cart is a no-op, so no signal is sent.
    if (m_cart == cart) return;
    m_cart = cart;
    emit cartChanged();
}

int TableMapModel::columnsFor(double width) const {
    return dining_tables::gridColumns(width);
}

void TableMapModel::open(qint64 tableId) {
    // Without a cart or a matching row, nothing happens and no result is reported.
    if (!m_cart) return;
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const DiningTable& t) { return t.id == tableId; });
    if (it == m_rows.end()) return;
    // A copy is taken so that the write and the success text do not depend on m_rows staying as it
    // is.
    const DiningTable table = *it;
    runWrite([&](AppDatabase& db) { HeldInvoices(db).openTable(*m_cart, table); },
             QStringLiteral("تم فتح ") + table.name, "opening a table");
}

QString TableMapModel::addTable(const QString& name, const QString& capacityText) {
    // A refusal names its reason alone: it is what was typed, not a fault.
    AppDatabase* db = DatabaseProvider::current();
    // With no database, the missing-database text is returned directly.
    if (!db) return databaseMissingText();
    const auto refusal = failureOf([&] { dining_tables::addTable(*db, name, capacityText); }, QString(),
                                   "adding a table");
    // An empty string means addTable finished without a refusal.
    return refusal.value_or(QString());
}

}  // namespace ledgra
