/*
 * Reads and writes invoice rows and their item rows through the generic table helpers on the
 * shared connection. Deleting only sets the is_deleted flag, and every read here except getById
 * leaves flagged rows out. Lists run newest first on (created_at, id). cursorOf takes that pair
 * from a page's last invoice, and passing it back to listPage or heldPage starts the next page
 * strictly after that invoice.
 */
#include "invoices_dao.h"

#include "core/database/table_ops.h"
#include "core/formatting/money_math.h"
#include "invoice_status.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ledgra {

namespace {
// The id breaks ties between invoices created in the same second, which makes the order total so a
// cursor can resume it exactly.
const QString kNewestFirst = QStringLiteral("created_at DESC, id DESC");

// The range ends are bound as epoch seconds, the unit created_at is compared in, and the BETWEEN
// that uses them includes both ends.
db::SqlParams rangeParams(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    return {userId, static_cast<std::int64_t>(from.toSecsSinceEpoch()),
            static_cast<std::int64_t>(to.toSecsSinceEpoch())};
}
}  // namespace

std::int64_t InvoicesDao::insertInvoice(const InvoicesCompanion& invoice) {
    return db::insertRow(m_db.connection(), invoice);
}

std::optional<Invoice> InvoicesDao::getById(std::int64_t id) {
    // This read does not filter is_deleted, so a flagged invoice is still returned and callers
    // must check isDeleted.
    return db::selectOne<Invoice>(m_db.connection(), QStringLiteral("id = ?"), {id});
}

void InvoicesDao::updateInvoice(const Invoice& invoice) {
    db::replaceRow(m_db.connection(), invoice);
}

void InvoicesDao::softDeleteItems(std::int64_t invoiceId) {
    // Every item of the invoice is flagged, including ones already flagged. The rows themselves
    // stay in the table.
    db::updateRows(m_db.connection(), InvoiceItemsCompanion().set(&InvoiceItem::isDeleted, true),
                   QStringLiteral("invoice_id = ?"), {invoiceId});
}

void InvoicesDao::insertItems(const std::vector<InvoiceItemsCompanion>& items) {
    // An empty list writes nothing and opens no transaction.
    if (items.empty()) return;
    // Inside the caller's transaction (a sale, a hold) that transaction makes
    // them all or nothing; alone they get one of their own.
    if (m_db.connection().inTransaction())
        db::insertRows(m_db.connection(), items);
    else
        m_db.transaction([&] { db::insertRows(m_db.connection(), items); });
}

std::vector<InvoiceItem> InvoicesDao::getItems(std::int64_t invoiceId) {
    return db::selectRows<InvoiceItem>(m_db.connection(), QStringLiteral("invoice_id = ? AND is_deleted = 0"),
                                       {invoiceId}, QStringLiteral("id ASC"));
}

std::optional<Invoice> InvoicesDao::getByNumber(const QString& invoiceNumber) {
    // Because the order is newest first, a number shared by several rows yields the most recent of
    // them.
    return db::selectOne<Invoice>(m_db.connection(), QStringLiteral("invoice_number = ? AND is_deleted = 0"),
                                  {invoiceNumber}, kNewestFirst);
}

std::vector<Invoice> InvoicesDao::getByDateRange(const QDateTime& from, const QDateTime& to) {
    return db::selectRows<Invoice>(m_db.connection(), QStringLiteral("created_at BETWEEN ? AND ? AND is_deleted = 0"),
                                   {static_cast<std::int64_t>(from.toSecsSinceEpoch()),
                                    static_cast<std::int64_t>(to.toSecsSinceEpoch())},
                                   kNewestFirst);
}

InvoicePageCursor InvoicesDao::cursorOf(const Invoice& invoice) {
    // This is the same pair kNewestFirst sorts on, in the same seconds unit, so the strict row
    // comparison resumes right after this invoice.
    return {static_cast<std::int64_t>(invoice.createdAt.toSecsSinceEpoch()), invoice.id};
}

std::vector<Invoice> InvoicesDao::listPage(const InvoiceListFilter& filter,
                                           const std::optional<InvoicePageCursor>& after, int limit) {
    // The strict < against the cursor skips the cursor's own invoice and everything newer. The
    // limit is passed on unchanged.
    if (filter.all) {
        QString where = QStringLiteral("is_deleted = 0");
        db::SqlParams params;
        if (after) {
            where += QStringLiteral(" AND (created_at, id) < (?, ?)");
            params = {after->createdAt, after->id};
        }
        return db::selectRows<Invoice>(m_db.connection(), where, params, kNewestFirst, limit);
    }
    // A filter with neither numbers nor customers matches nothing, so no query runs. Unlike the
    // unfiltered path, a non-positive limit also gives an empty page.
    if ((filter.numbers.isEmpty() && filter.customerIds.empty()) || limit <= 0) return {};
    // Both lists travel as one bound JSON array each.
    QJsonArray numbers;
    for (const auto& n : filter.numbers) numbers.append(n);
    QJsonArray customers;
    for (auto id : filter.customerIds) customers.append(static_cast<qint64>(id));
    // Bound in this order, the arrays are ?1 (numbers) and ?2 (customer ids), and the cursor
    // becomes ?3 and ?4. That is why the placeholders are numbered.
    db::SqlParams params{QString::fromUtf8(QJsonDocument(numbers).toJson(QJsonDocument::Compact)),
                         QString::fromUtf8(QJsonDocument(customers).toJson(QJsonDocument::Compact))};
    // The same keyset test is spliced into both halves of the union, so each half is cut at the
    // cursor before the two are merged.
    const QString keyset = after ? QStringLiteral(" AND (created_at, id) < (?3, ?4)") : QString();
    if (after) {
        params.push_back(after->createdAt);
        params.push_back(after->id);
    }
    // The page's ids first, from the indexes alone: many customers can hold
    // thousands of invoices, and only the page's rows are read whole.
    const QString where =
        QStringLiteral(
            "id IN (SELECT id FROM ("
            "SELECT id, created_at FROM invoices WHERE customer_id IN (SELECT value FROM json_each(?2)) "
            "AND is_deleted = 0%1 "
            "UNION SELECT id, created_at FROM invoices WHERE invoice_number IN (SELECT value FROM json_each(?1)) "
            "AND is_deleted = 0%1 "
            "ORDER BY created_at DESC, id DESC LIMIT %2))")
            .arg(keyset)
            .arg(limit);
    // UNION drops an invoice that matches both by number and by customer. The outer read sorts
    // again because IN returns rows in no order.
    return db::selectRows<Invoice>(m_db.connection(), where, params, kNewestFirst);
}

std::vector<Invoice> InvoicesDao::getByCustomer(std::int64_t customerId, int limit) {
    return db::selectRows<Invoice>(m_db.connection(), QStringLiteral("customer_id = ? AND is_deleted = 0"),
                                   {customerId}, kNewestFirst, limit);
}

// Rows are grouped by method and by the settled flag. Example: a credit sale of 1000 with 300 in
// cash is unsettled, so it adds 300 to cashTaken and nothing to count, total or the method map.
InvoicesDao::UserSales InvoicesDao::salesOfUser(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    UserSales out;
    // One indexed pass over the user's invoices in the range: the credit
    // sales count only for their cash, everything else per method.
    auto& st = m_db.connection().prepare(
        QStringLiteral("SELECT payment_method, %1 AS settled, COUNT(*), SUM(total), SUM(cash_amount) FROM invoices "
                       "WHERE user_id = ? AND created_at BETWEEN ? AND ? AND %2 AND is_deleted = 0 "
                       "GROUP BY payment_method, settled")
            .arg(invoice_status::soldPaidSql, invoice_status::soldSql));
    st.bindAll(rangeParams(userId, from, to));
    while (st.step()) {
        // Every group adds its cash, settled or not.
        out.cashTaken = checkedSum(out.cashTaken, st.intValue(4));
        // Column 1 is the settled flag. Unsettled groups stop here.
        if (st.intValue(1) == 0) continue;
        out.count += st.intValue(2);
        out.total = checkedSum(out.total, st.intValue(3));
        // value() gives 0 for a method not yet in the map, so the first group starts from its own
        // total.
        out.byPaymentMethod[st.textValue(0)] = checkedSum(out.byPaymentMethod.value(st.textValue(0)), st.intValue(3));
    }
    st.reset();
    return out;
}

// ------------------------------------------------------------ held invoices
// The status is written into the SQL, not bound: only a literal term lets
// SQLite use the partial indexes on status = 'pending'.

std::vector<Invoice> InvoicesDao::pendingInvoices() {
    return db::selectRows<Invoice>(m_db.connection(), QStringLiteral("status = 'pending' AND is_deleted = 0"), {},
                                   kNewestFirst);
}

std::int64_t InvoicesDao::heldCount() {
    return m_db.connection().queryInt(
        QStringLiteral("SELECT COUNT(*) FROM invoices WHERE status = 'pending' AND is_deleted = 0"));
}

std::vector<Invoice> InvoicesDao::heldPage(const std::optional<InvoicePageCursor>& after, int limit) {
    QString where = QStringLiteral("status = 'pending' AND is_deleted = 0");
    db::SqlParams params;
    if (after) {
        where += QStringLiteral(" AND (created_at, id) < (?, ?)");
        params = {after->createdAt, after->id};
    }
    // A negative limit is raised to 0 rather than passed on.
    return db::selectRows<Invoice>(m_db.connection(), where, params, kNewestFirst, std::max(limit, 0));
}

std::optional<Invoice> InvoicesDao::getPendingByTable(std::int64_t tableId) {
    return db::selectOne<Invoice>(m_db.connection(),
                                  QStringLiteral("table_id = ? AND status = 'pending' AND is_deleted = 0"), {tableId},
                                  QStringLiteral("created_at DESC, id DESC"));
}

std::int64_t InvoicesDao::pendingCountOnTable(std::int64_t tableId, std::int64_t exceptInvoiceId) {
    // The invoice whose id is passed is left out of the count, so only the other held invoices on
    // the table are counted.
    return m_db.connection().queryInt(
        QStringLiteral("SELECT COUNT(*) FROM invoices WHERE table_id = ? AND status = 'pending' AND is_deleted = 0 "
                       "AND id <> ?"),
        {tableId, exceptInvoiceId});
}

void InvoicesDao::softDeleteInvoice(std::int64_t invoiceId) {
    // The invoice and its items are flagged in one transaction, so both change or neither does.
    m_db.transaction([&] {
        db::updateRows(m_db.connection(), InvoicesCompanion().set(&Invoice::isDeleted, true), QStringLiteral("id = ?"),
                       {invoiceId});
        softDeleteItems(invoiceId);
    });
}

}  // namespace ledgra
