#include "customers_dao.h"

#include "core/database/table_ops.h"

namespace ledgra {

std::optional<Customer> CustomersDao::getById(std::int64_t id) {
    return db::selectOne<Customer>(m_db.connection(), QStringLiteral("id = ?"), {id});
}

std::int64_t CustomersDao::insertCustomer(const CustomersCompanion& customer) {
    return db::insertRow(m_db.connection(), customer);
}

int CustomersDao::adjustBalance(std::int64_t customerId, std::int64_t amount) {
    return m_db.connection().execute(QStringLiteral("UPDATE customers SET balance = balance + ? WHERE id = ?"),
                                     {amount, customerId});
}

}  // namespace ledgra
