/*
 * Lists, adds and updates dining-table rows on the shared connection. Each call is a single
 * statement.
 */
#include "orders_dao.h"

#include "core/database/table_ops.h"

namespace ledgra {

std::vector<DiningTable> OrdersDao::allTables() {
    return db::selectRows<DiningTable>(m_db.connection(), QStringLiteral("is_deleted = 0"));
}

std::int64_t OrdersDao::insertTable(const DiningTablesCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

// Only the status column is set. An unknown id changes no row.
void OrdersDao::updateTableStatus(std::int64_t tableId, const QString& status) {
    db::updateRows(m_db.connection(), DiningTablesCompanion().set(&DiningTable::status, status),
                   QStringLiteral("id = ?"), {tableId});
}

}  // namespace ledgra
