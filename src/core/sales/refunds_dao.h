#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

#include <QDateTime>

namespace ledgra {

class RefundsDao {
public:
    explicit RefundsDao(AppDatabase& db) : m_db(db) {}
    std::int64_t insertRefund(const RefundsCompanion& refund);
    // The refunds of one invoice not marked deleted, oldest first.
    std::vector<Refund> getByInvoice(std::int64_t invoiceId);
    // Refunds of one user created between `from` and `to` (both included):
    // what was given back, and of it what left the drawer.
    struct UserRefunds {
        std::int64_t amount = 0;
        std::int64_t cash = 0;
    };
    UserRefunds refundsOfUser(std::int64_t userId, const QDateTime& from, const QDateTime& to);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
