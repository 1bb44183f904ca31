#include "cash_session_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"
#include "core/platform/app_environment.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/payment_method_labels.h"

#include <QVariantMap>

namespace ledgra {

void CashSessionViewModel::setAuth(AuthNotifier* auth) {
    if (m_auth == auth) return;
    m_auth = auth;
    refresh();
}

std::int64_t CashSessionViewModel::userId() const {
    return m_auth && m_auth->userId() ? *m_auth->userId() : 0;
}

QString CashSessionViewModel::userName() const {
    const QString name = m_auth ? m_auth->userName() : QString();
    return name.isEmpty() ? QStringLiteral("كاشير") : name;
}

// This screen always shows two decimals and the default symbol.
QString CashSessionViewModel::money(std::int64_t cents) {
    return CurrencyUtils::formatCents(cents);
}

QString CashSessionViewModel::headerLine() const {
    if (!m_session) return {};
    return userName() + QStringLiteral(" • ") + bidi::isolateLtr(DateExtensions::toDateTimeString(m_session->openedAt));
}

QString CashSessionViewModel::openingText() const {
    return m_session ? money(m_session->openingBalance) : QString();
}

QString CashSessionViewModel::expectedText() const {
    if (!m_session) return {};
    return money(m_totals ? m_totals->expected : m_session->openingBalance);
}

QVariantList CashSessionViewModel::stats() const {
    if (!m_session || !m_totals) return {};
    auto card = [](const QString& label, const QString& value, const QString& icon) {
        return QVariantMap{{"label", label}, {"value", value}, {"icon", icon}};
    };
    return {card(QStringLiteral("الفواتير"), QString::number(m_totals->invoiceCount), QStringLiteral("receipt_long")),
            card(QStringLiteral("المبيعات"), money(m_totals->sales), QStringLiteral("trending_up")),
            card(QStringLiteral("المرتجعات"), money(m_totals->refunds), QStringLiteral("undo")),
            card(QStringLiteral("المصروفات"), money(m_totals->expenses), QStringLiteral("money_off")),
            card(QStringLiteral("الرصيد المتوقع"), money(m_totals->expected), QStringLiteral("account_balance_wallet")),
            card(QStringLiteral("افتتاحي"), money(m_session->openingBalance), QStringLiteral("lock_open"))};
}

QVariantList CashSessionViewModel::breakdown() const {
    QVariantList rows;
    if (!m_totals) return rows;
    for (auto it = m_totals->byPaymentMethod.cbegin(); it != m_totals->byPaymentMethod.cend(); ++it)
        rows << QVariantMap{{"label", paymentMethodLabel(it.key(), PaymentLabelUse::cashSession)},
                            {"value", money(it.value())}};
    return rows;
}

void CashSessionViewModel::refresh() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    m_loading = true;
    emit changed();
    const auto failure = failureOf(
        [&] {
            m_session = db->cashSessionsDao().getOpenSessionForUser(userId());
            m_totals.reset();
            if (m_session) m_totals = CashSessionService(*db).totals(*m_session, AppEnvironment::now());
        },
        QStringLiteral("حدث خطأ: "), "loading the cash session");
    m_error = failure.value_or(QString());
    m_loading = false;
    emit changed();
}

bool CashSessionViewModel::runAndRefresh(const std::function<void(AppDatabase&)>& action, const QString& failurePrefix,
                                         const char* logContext) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || m_saving) return false;
    m_saving = true;
    emit changed();
    const auto failure = failureOf([&] { action(*db); }, failurePrefix, logContext);
    m_saving = false;
    refresh();
    // Reloading must not hide why the action failed.
    if (failure) {
        m_error = *failure;
        emit changed();
    }
    return !failure;
}

void CashSessionViewModel::openSession(const QString& openingAmountText) {
    if (runAndRefresh([&](AppDatabase& db) { CashSessionService(db).open(userId(), openingAmountText); },
                      QStringLiteral("تعذر فتح الوردية: "), "opening a cash session"))
        emit sessionOpened();
}

void CashSessionViewModel::closeSession(const QString& countedText, const QString& notes) {
    if (!m_session) return;
    const CashSession session = *m_session;
    if (runAndRefresh([&](AppDatabase& db) { CashSessionService(db).close(session, countedText, notes); },
                      QStringLiteral("تعذر إغلاق الوردية: "), "closing a cash session"))
        emit sessionClosed();
}

}  // namespace ledgra
