#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"

#include <QMap>
#include <QStringList>

namespace ledgra {

// Where a page of the newest-first invoice list ends: the next page starts
// after this invoice.
struct InvoicePageCursor {
    std::int64_t createdAt = 0;  // seconds since the epoch
    std::int64_t id = 0;
    bool operator==(const InvoicePageCursor&) const = default;
};

// Which invoices a list page holds. No condition: every invoice. Otherwise
// the invoices whose number is one of `numbers` or whose customer is one of
// `customerIds`.
struct InvoiceListFilter {
    bool all = true;
    QStringList numbers;
    std::vector<std::int64_t> customerIds;
};

class InvoicesDao {
public:
    explicit InvoicesDao(AppDatabase& db) : m_db(db) {}

    std::int64_t insertInvoice(const InvoicesCompanion& invoice);
    std::optional<Invoice> getById(std::int64_t id);
    void updateInvoice(const Invoice& invoice);
    void softDeleteItems(std::int64_t invoiceId);
    void insertItems(const std::vector<InvoiceItemsCompanion>& items);
    std::vector<InvoiceItem> getItems(std::int64_t invoiceId);  // not deleted, in order
    // The newest invoice not marked deleted with exactly this number.
    std::optional<Invoice> getByNumber(const QString& invoiceNumber);
    // Invoices not marked deleted created between `from` and `to` (both included), newest first.
    std::vector<Invoice> getByDateRange(const QDateTime& from, const QDateTime& to);
    // One page of the invoices not marked deleted, newest first (creation
    // time, then id), after `after` when given. Each page is one indexed
    // range read, whatever the page's depth in the history; a filter's page
    // takes its ids from the indexes before it reads the page's rows.
    std::vector<Invoice> listPage(const InvoiceListFilter& filter, const std::optional<InvoicePageCursor>& after,
                                  int limit);
    static InvoicePageCursor cursorOf(const Invoice& invoice);
    // A customer's invoices not marked deleted, newest first; at most `limit` (-1: all).
    std::vector<Invoice> getByCustomer(std::int64_t customerId, int limit = -1);

    // One user's sales created between `from` and `to` (both included).
    struct UserSales {
        std::int64_t count = 0;  // sales settled in full, refunded since or not
        std::int64_t total = 0;  // their totals
        QMap<QString, std::int64_t> byPaymentMethod;
        std::int64_t cashTaken = 0;  // cash every sale left in the drawer, credit ones included
    };
    UserSales salesOfUser(std::int64_t userId, const QDateTime& from, const QDateTime& to);

    // Held invoices (status "pending"), read through their partial indexes.
    // Every held invoice not marked deleted, newest first.
    std::vector<Invoice> pendingInvoices();
    // How many there are, counted in the index alone.
    std::int64_t heldCount();
    // One page of them, newest first, after `after` when given.
    std::vector<Invoice> heldPage(const std::optional<InvoicePageCursor>& after, int limit);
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
