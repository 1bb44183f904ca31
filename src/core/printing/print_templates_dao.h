#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/service_tables.h"

namespace ledgra {

class PrintTemplatesDao {
public:
    explicit PrintTemplatesDao(AppDatabase& db) : m_db(db) {}

    std::vector<PrintTemplate> all();
    std::int64_t insertTemplate(const PrintTemplatesCompanion& companion);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
