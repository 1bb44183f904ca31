#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

#include <QMap>

namespace ledgra {

class InvoicesDao {
public:
    explicit InvoicesDao(AppDatabase& db) : m_db(db) {}

    std::int64_t insertInvoice(const InvoicesCompanion& invoice);
    std::optional<Invoice> getById(std::int64_t id);
    void updateInvoice(const Invoice& invoice);
    void softDeleteItems(std::int64_t invoiceId);
    void insertItems(const std::vector<InvoiceItemsCompanion>& items);
    std::vector<InvoiceItem> getItems(std::int64_t invoiceId);  // not deleted, in order
    // A customer's invoices not marked deleted, newest first; at most `limit` (-1: all).
    std::vector<Invoice> getByCustomer(std::int64_t customerId, int limit = -1);

    // Paid invoices of one user created between `from` and `to` (both included).
    std::int64_t getSalesTotalForUser(std::int64_t userId, const QDateTime& from, const QDateTime& to);
    std::int64_t getInvoiceCountForUser(std::int64_t userId, const QDateTime& from, const QDateTime& to);
    QMap<QString, std::int64_t> getPaymentMethodBreakdownForUser(std::int64_t userId, const QDateTime& from,
                                                                 const QDateTime& to);

    // Held invoices (status "pending"), read through their partial indexes.
    // Every held invoice not marked deleted, newest first.
    std::vector<Invoice> pendingInvoices();
    // The newest held invoice on a table, if any.
    std::optional<Invoice> getPendingByTable(std::int64_t tableId);
    // Held invoices on a table other than `exceptInvoiceId`.
    std::int64_t pendingCountOnTable(std::int64_t tableId, std::int64_t exceptInvoiceId);
    // Marks an invoice and its items deleted.
    void softDeleteInvoice(std::int64_t invoiceId);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
