#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

namespace ledgra {

class CashSessionsDao {
public:
    explicit CashSessionsDao(AppDatabase& db) : m_db(db) {}

    // The user's newest session that is still open.
    std::optional<CashSession> getOpenSessionForUser(std::int64_t userId);
    // Any open session, newest first.
    std::optional<CashSession> getOpenSession();
    std::int64_t insertSession(const CashSessionsCompanion& companion);
    std::vector<CashSession> history();  // newest opened first

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
