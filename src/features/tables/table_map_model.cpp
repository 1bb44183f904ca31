#include "table_map_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/pos/held_invoices.h"
#include "core/sales/dining_tables.h"
#include "core/sales/orders_dao.h"

namespace ledgra {

TableMapModel::TableMapModel(QObject* parent) : QAbstractListModel(parent) {
    if (AppDatabase* db = DatabaseProvider::current())
        m_watch = db->watch({QStringLiteral("dining_tables")}, [this] { reload(); });
    reload();
}

int TableMapModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TableMapModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const DiningTable& table = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case TableIdRole: return QVariant::fromValue<qint64>(table.id);
        case Qt::DisplayRole:
        case NameRole: return table.name;
        case SeatsRole: return QStringLiteral("%1 مقاعد").arg(table.capacity);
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
    if (m_cart == cart) return;
    m_cart = cart;
    emit cartChanged();
}

void TableMapModel::reload() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    std::vector<DiningTable> rows;
    const auto failure = failureOf([&] { rows = db->ordersDao().allTables(); }, QStringLiteral("حدث خطأ: "),
                                   "reading the dining tables");
    beginResetModel();
    m_rows = std::move(rows);
    m_error = failure.value_or(QString());
    endResetModel();
    emit countChanged();
}

int TableMapModel::columnsFor(double width) const {
    return dining_tables::gridColumns(width);
}

void TableMapModel::open(qint64 tableId) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || !m_cart) return;
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const DiningTable& t) { return t.id == tableId; });
    if (it == m_rows.end()) return;
    const DiningTable table = *it;
    const auto failure = failureOf([&] { HeldInvoices(*db).openTable(*m_cart, table); }, QStringLiteral("حدث خطأ: "),
                                   "opening a table");
    if (failure) emit failed(*failure);
    else emit opened();
}

QString TableMapModel::addTable(const QString& name, const QString& capacityText) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return QStringLiteral("حدث خطأ غير متوقع");
    const auto failure = failureOf([&] { dining_tables::addTable(*db, name, capacityText); }, QString(),
                                   "adding a table");
    return failure.value_or(QString());
}

}  // namespace ledgra
