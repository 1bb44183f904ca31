#include "invoices_dao.h"

#include "core/database/table_ops.h"

namespace ledgra {

namespace {
db::SqlParams rangeParams(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    return {userId, static_cast<std::int64_t>(from.toSecsSinceEpoch()),
            static_cast<std::int64_t>(to.toSecsSinceEpoch()), QStringLiteral("paid")};
}
}  // namespace

std::int64_t InvoicesDao::insertInvoice(const InvoicesCompanion& invoice) {
    return db::insertRow(m_db.connection(), invoice);
}

std::optional<Invoice> InvoicesDao::getById(std::int64_t id) {
    return db::selectOne<Invoice>(m_db.connection(), QStringLiteral("id = ?"), {id});
}

void InvoicesDao::updateInvoice(const Invoice& invoice) {
    db::replaceRow(m_db.connection(), invoice);
}

void InvoicesDao::softDeleteItems(std::int64_t invoiceId) {
    db::updateRows(m_db.connection(), InvoiceItemsCompanion().set(&InvoiceItem::isDeleted, true),
                   QStringLiteral("invoice_id = ?"), {invoiceId});
}

void InvoicesDao::insertItems(const std::vector<InvoiceItemsCompanion>& items) {
    m_db.transaction([&] {
        for (const auto& item : items) db::insertRow(m_db.connection(), item);
    });
}

std::vector<InvoiceItem> InvoicesDao::getItems(std::int64_t invoiceId) {
    return db::selectRows<InvoiceItem>(m_db.connection(), QStringLiteral("invoice_id = ? AND is_deleted = 0"),
                                       {invoiceId}, QStringLiteral("id ASC"));
}

std::vector<Invoice> InvoicesDao::getByCustomer(std::int64_t customerId, int limit) {
    return db::selectRows<Invoice>(m_db.connection(), QStringLiteral("customer_id = ? AND is_deleted = 0"),
                                   {customerId}, QStringLiteral("created_at DESC, id DESC"), limit);
}

std::int64_t InvoicesDao::getSalesTotalForUser(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    return m_db.connection().queryInt(
        QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM invoices WHERE user_id = ? AND created_at BETWEEN ? AND ? "
                       "AND status = ? AND is_deleted = 0"),
        rangeParams(userId, from, to));
}

std::int64_t InvoicesDao::getInvoiceCountForUser(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    return m_db.connection().queryInt(
        QStringLiteral("SELECT COUNT(*) FROM invoices WHERE user_id = ? AND created_at BETWEEN ? AND ? AND status = ? "
                       "AND is_deleted = 0"),
        rangeParams(userId, from, to));
}

QMap<QString, std::int64_t> InvoicesDao::getPaymentMethodBreakdownForUser(std::int64_t userId, const QDateTime& from,
                                                                          const QDateTime& to) {
    auto& st = m_db.connection().prepare(
        QStringLiteral("SELECT payment_method, COALESCE(SUM(total), 0) FROM invoices WHERE user_id = ? AND created_at "
                       "BETWEEN ? AND ? AND status = ? AND is_deleted = 0 GROUP BY payment_method"));
    st.bindAll(rangeParams(userId, from, to));
    QMap<QString, std::int64_t> out;
    while (st.step()) out.insert(st.textValue(0), st.intValue(1));
    st.reset();
    return out;
}

// ------------------------------------------------------------ held invoices
// The status is written into the SQL, not bound: only a literal term lets
// SQLite use the partial indexes on status = 'pending'.

std::vector<Invoice> InvoicesDao::pendingInvoices() {
    return db::selectRows<Invoice>(m_db.connection(), QStringLiteral("status = 'pending' AND is_deleted = 0"), {},
                                   QStringLiteral("created_at DESC, id DESC"));
}

std::optional<Invoice> InvoicesDao::getPendingByTable(std::int64_t tableId) {
    return db::selectOne<Invoice>(m_db.connection(),
                                  QStringLiteral("table_id = ? AND status = 'pending' AND is_deleted = 0"), {tableId},
                                  QStringLiteral("created_at DESC, id DESC"));
}

std::int64_t InvoicesDao::pendingCountOnTable(std::int64_t tableId, std::int64_t exceptInvoiceId) {
    return m_db.connection().queryInt(
        QStringLiteral("SELECT COUNT(*) FROM invoices WHERE table_id = ? AND status = 'pending' AND is_deleted = 0 "
                       "AND id <> ?"),
        {tableId, exceptInvoiceId});
}

void InvoicesDao::softDeleteInvoice(std::int64_t invoiceId) {
    m_db.transaction([&] {
        db::updateRows(m_db.connection(), InvoicesCompanion().set(&Invoice::isDeleted, true), QStringLiteral("id = ?"),
                       {invoiceId});
        softDeleteItems(invoiceId);
    });
}

}  // namespace ledgra
