#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/people_tables.h"

namespace ledgra {

class CustomersDao {
public:
    explicit CustomersDao(AppDatabase& db) : m_db(db) {}
    std::optional<Customer> getById(std::int64_t id);
    std::int64_t insertCustomer(const CustomersCompanion& customer);
    // A positive balance is money the customer owes. Returns the rows changed.
    int adjustBalance(std::int64_t customerId, std::int64_t amount);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
