#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/service_tables.h"

namespace ledgra {

// Dining tables of a restaurant.
class OrdersDao {
public:
    explicit OrdersDao(AppDatabase& db) : m_db(db) {}

    std::vector<DiningTable> allTables();  // not deleted
    std::int64_t insertTable(const DiningTablesCompanion& companion);
    void updateTableStatus(std::int64_t tableId, const QString& status);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
