#pragma once

#include "core/auth/manager_approval.h"
#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"
#include "core/database/tables/service_tables.h"

namespace ledgra {

class CartNotifier;

// Bringing held orders back into the cart, and discarding them.
class HeldInvoices {
public:
    explicit HeldInvoices(AppDatabase& db) : m_db(db) {}

    // Replaces the cart with the held invoice: its lines rebuilt, its
    // customer (none when gone), phone, address and table. Returns the
    // cashier's message. Throws AppError when it is no longer held.
    QString resume(CartNotifier& cart, std::int64_t invoiceId);
    // A tap on the table map: the table's newest held order replaces the
    // cart; a table without one is attached to the cart as it is.
    void openTable(CartNotifier& cart, const DiningTable& table);
    // Marks the held invoice and its items deleted and frees its table, in
    // one transaction with the audit entry naming who deleted it and who
    // approved. A cashier needs a manager's approval. Throws AppError when it
    // is no longer held or the approval is missing; nothing is written then.
    void discard(std::int64_t invoiceId, std::optional<std::int64_t> userId,
                 const std::optional<ManagerApproval>& approval = std::nullopt);

private:
    void load(CartNotifier& cart, const Invoice& invoice, const std::optional<DiningTable>& table);
    Invoice requireHeld(std::int64_t invoiceId);

    AppDatabase& m_db;
};

}  // namespace ledgra
