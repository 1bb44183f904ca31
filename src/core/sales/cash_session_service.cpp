/*
 * Opens and closes cash-drawer sessions and works out their figures from the sales, refunds,
 * expenses and customer payments recorded by the session's user since it opened. close parses the
 * counted cash first, then reads the session again inside a transaction, computes totals up to now
 * and hands them to CashSessionsDao::closeSession, so the stored figures match the moment of
 * closing. The static helpers read a closed session's stored count and word a drawer difference
 * for display.
 */
#include "cash_session_service.h"

#include "cash_sessions_dao.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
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
    // Only the session user's own sales and refunds within the range count, not those of other
    // users working at the same time.
    const auto sales = m_db.invoicesDao().salesOfUser(session.userId, from, until);
    const auto refunds = m_db.refundsDao().refundsOfUser(session.userId, from, until);
    t.sales = sales.total;
    t.invoiceCount = sales.count;
    t.byPaymentMethod = sales.byPaymentMethod;
    t.refunds = refunds.amount;
    t.expenses = m_db.expensesDao().getTotalByUserAndDateRange(session.userId, from, until);
    // expected = opening + sales − (refunds + expenses), with each addition going through
    // checkedSum. Example: 10000 + 50000 − (2000 + 3000) = 55000.
    t.expected = checkedSum(checkedSum(session.openingBalance, t.sales), -checkedSum(t.refunds, t.expenses));
    t.cashSales = sales.cashTaken;
    t.cashRefunds = refunds.cash;
    t.customerPayments = m_db.customersDao().paymentsTakenBy(session.userId, from, until);
    // expectedCash counts money in the drawer only: opening + cash taken on sales + customer
    // payments − cash refunds − expenses. Example: 10000 + (30000 + 4000) − (1000 + 3000) = 40000.
    t.expectedCash = checkedSum(checkedSum(session.openingBalance, checkedSum(t.cashSales, t.customerPayments)),
                                -checkedSum(t.cashRefunds, t.expenses));
    return t;
}

SessionTotals CashSessionService::close(const CashSession& session, const QString& countedText, const QString& notes) {
    // The counted amount is parsed before the transaction opens, so a bad entry stops the close
    // without touching the database.
    const std::int64_t counted = AmountEntry(countedText, AmountEntry::Sign::notNegative).require();
    return m_db.transaction([&] {
        // The row is read again inside the transaction, so a session that was closed elsewhere
        // after the caller loaded it is refused rather than closed twice.
        const auto current = m_db.cashSessionsDao().getById(session.id);
        if (!current || current->closedAt)
            throw AppError(QStringLiteral("هذه الوردية أُغلقت من قبل"),
                           QStringLiteral("cash session %1 is already closed").arg(session.id));
        const SessionTotals t = totals(*current, AppEnvironment::now());
        m_db.cashSessionsDao().closeSession(session.id, t, counted, notes);
        return t;
    });
}

std::optional<DrawerCount> CashSessionService::drawerCountOf(const CashSession& session) {
    if (!session.closedAt || !session.expectedCash) return std::nullopt;
    // A closed session with expected cash but no stored count reads its count as 0.
    return DrawerCount{*session.expectedCash, session.actualCount.value_or(0)};
}

QString CashSessionService::differenceText(std::int64_t difference) {
    // A negative difference is worded as a shortage and a positive one as an excess, each followed
    // by the size of the difference. Example: −1250 gives the shortage word and 1250 formatted.
    if (difference == 0) return QStringLiteral("مطابق");
    return (difference < 0 ? QStringLiteral("عجز ") : QStringLiteral("زيادة ")) +
           CurrencyUtils::formatCents(difference < 0 ? -difference : difference);
}

}  // namespace ledgra
