#pragma once

#include "core/database/app_database.h"

namespace ledgra::test {

// A paid invoice row written directly, by the first user: enough to tell one
// copy of the data from another.
inline void addPlainInvoice(AppDatabase& db, const QString& number) {
    const auto user = db.connection().queryInt(QStringLiteral("SELECT id FROM users ORDER BY id LIMIT 1"));
    db.connection().execute(
        QStringLiteral("INSERT INTO invoices (invoice_number, user_id, subtotal, total, paid_amount, payment_method, "
                       "status, created_at) VALUES (?, ?, 2500, 2500, 2500, 'cash', 'paid', 1773000000)"),
        {number, user});
}

inline std::int64_t invoiceCount(AppDatabase& db) {
    return db.connection().queryInt(QStringLiteral("SELECT COUNT(*) FROM invoices"));
}

}  // namespace ledgra::test
