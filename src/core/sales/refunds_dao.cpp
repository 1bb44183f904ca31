/*
 * Writes refund rows and reads them back, either by invoice or summed for one user over a time
 * range.
 */
#include "refunds_dao.h"

#include "core/database/table_ops.h"

namespace ledgra {

std::int64_t RefundsDao::insertRefund(const RefundsCompanion& refund) {
    return db::insertRow(m_db.connection(), refund);
}

std::vector<Refund> RefundsDao::getByInvoice(std::int64_t invoiceId) {
    // Ordering by ascending id returns the oldest first.
    return db::selectRows<Refund>(m_db.connection(), QStringLiteral("invoice_id = ? AND is_deleted = 0"), {invoiceId},
                                  QStringLiteral("id"));
}

RefundsDao::UserRefunds RefundsDao::refundsOfUser(std::int64_t userId, const QDateTime& from, const QDateTime& to) {
    // COALESCE turns the NULL sums of a user with no refunds in the range into 0.
    auto& st = m_db.connection().prepare(
        QStringLiteral("SELECT COALESCE(SUM(amount), 0), COALESCE(SUM(cash_amount), 0) FROM refunds "
                       "WHERE user_id = ? AND created_at BETWEEN ? AND ? AND is_deleted = 0"));
    // The ends are epoch seconds, the unit created_at is compared in.
    st.bindAll(
        {userId, static_cast<std::int64_t>(from.toSecsSinceEpoch()), static_cast<std::int64_t>(to.toSecsSinceEpoch())});
    UserRefunds out;
    if (st.step()) out = {st.intValue(0), st.intValue(1)};
    st.reset();
    return out;
}

}  // namespace ledgra
