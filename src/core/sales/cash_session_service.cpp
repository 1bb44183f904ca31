#include "cash_session_service.h"

#include "cash_sessions_dao.h"
#include "core/expenses/expenses_dao.h"
#include "core/formatting/amount_entry.h"
#include "core/platform/app_environment.h"
#include "invoices_dao.h"
#include "refunds_dao.h"

namespace ledgra {

std::int64_t CashSessionService::open(std::int64_t userId, const QString& openingAmountText) {
    return m_db.cashSessionsDao().insertSession(
        CashSessionsCompanion()
            .set(&CashSession::userId, userId)
            .set(&CashSession::openingBalance,
                 AmountEntry(openingAmountText, AmountEntry::Sign::notNegative).require()));
}

SessionTotals CashSessionService::totals(const CashSession& session, const QDateTime& until) {
    SessionTotals t;
    const QDateTime from = session.openedAt;
    t.sales = m_db.invoicesDao().getSalesTotalForUser(session.userId, from, until);
    t.invoiceCount = m_db.invoicesDao().getInvoiceCountForUser(session.userId, from, until);
    t.refunds = m_db.refundsDao().getTotalByUserAndDateRange(session.userId, from, until);
    t.expenses = m_db.expensesDao().getTotalByUserAndDateRange(session.userId, from, until);
    t.byPaymentMethod = m_db.invoicesDao().getPaymentMethodBreakdownForUser(session.userId, from, until);
    t.expected = session.openingBalance + t.sales - t.refunds - t.expenses;
    return t;
}

SessionTotals CashSessionService::close(const CashSession& session, const QString& countedText, const QString& notes) {
    const std::int64_t counted = AmountEntry(countedText, AmountEntry::Sign::notNegative).require();
    const SessionTotals t = totals(session, AppEnvironment::now());
    m_db.cashSessionsDao().closeSession(session.id, t.expected, counted, t.sales,
                                        t.refunds, t.expenses, notes);
    return t;
}

}  // namespace ledgra
