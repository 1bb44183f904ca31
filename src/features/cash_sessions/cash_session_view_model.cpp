/*
 * Backs the cash-drawer screen for the acting user. refresh() and read() load the user's open
 * session, its running totals from CashSessionService and a history of closed sessions, and the
 * getters turn these into display rows. Opening and closing go through act(), which runs the
 * change with runSave and re-reads the drawer whether or not it succeeded. Closing also keeps the
 * closed session as m_summary until dismissSummary(). A count typed into the closing form is
 * compared live with the expected cash through differenceOf.
 */
#include "cash_session_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/auth/users_dao.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"
#include "core/platform/app_environment.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/sales/payment_method_labels.h"

#include <QHash>
#include <QVariantMap>

namespace ledgra {

CashSessionViewModel::CashSessionViewModel(QObject* parent) : FormViewModel(parent) {
    // Form state changes are republished as changed() so every property bound to that signal
    // re-reads.
    connect(this, &FormViewModel::stateChanged, this, &CashSessionViewModel::changed);
    // Another user signed in: their own drawer.
    connect(this, &FormViewModel::authChanged, this, &CashSessionViewModel::refresh);
}

std::int64_t CashSessionViewModel::userId() const {
    // Falls back to 0 when no user acts, and the queries then use id 0.
    return actingUser().id().value_or(0);
}

QString CashSessionViewModel::userName() const {
    const QString name = auth() ? auth()->userName() : QString();
    return name.isEmpty() ? QStringLiteral("كاشير") : name;
}

// This screen always shows two decimals and the default symbol.
QString CashSessionViewModel::money(std::int64_t cents) {
    return CurrencyUtils::formatCents(cents);
}

QString CashSessionViewModel::headerLine() const {
    if (!m_session) return {};
    // The date is isolated so its digits keep their order next to the name in a right-to-left
    // line.
    return userName() + QStringLiteral(" • ") + bidi::isolateLtr(DateExtensions::toDateTimeString(m_session->openedAt));
}

QString CashSessionViewModel::openingText() const {
    return m_session ? money(m_session->openingBalance) : QString();
}

QString CashSessionViewModel::expectedText() const {
    if (!m_session) return {};
    // When the totals could not be computed, the expected balance falls back to the opening
    // balance.
    return money(m_totals ? m_totals->expected : m_session->openingBalance);
}

QVariantList CashSessionViewModel::stats() const {
    // Empty without both a session and its totals, so the cards disappear instead of showing
    // zeros.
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

QString CashSessionViewModel::expectedCashText() const {
    if (!m_session) return {};
    return money(m_totals ? m_totals->expectedCash : m_session->openingBalance);
}

QVariantList CashSessionViewModel::drawerRows() const {
    if (!m_session || !m_totals) return {};
    auto row = [](const QString& label, std::int64_t cents, bool out) {
        // The sign comes from `out`, not from the value, so outflows are passed as stored and
        // shown with a minus.
        return QVariantMap{{"label", label}, {"value", (out ? QStringLiteral("− ") : QStringLiteral("+ ")) + money(cents)}};
    };
    QVariantList rows{row(QStringLiteral("افتتاحي"), m_session->openingBalance, false),
                      row(QStringLiteral("مبيعات نقدية"), m_totals->cashSales, false)};
    // Customer payments appear only when non-zero; every other row is always listed.
    if (m_totals->customerPayments != 0) rows << row(QStringLiteral("سداد عملاء"), m_totals->customerPayments, false);
    rows << row(QStringLiteral("مرتجعات نقدية"), m_totals->cashRefunds, true)
         << row(QStringLiteral("مصروفات"), m_totals->expenses, true);
    return rows;
}

QVariantList CashSessionViewModel::summaryRows() const {
    if (!m_summary) return {};
    auto row = [](const QString& label, const QString& value) { return QVariantMap{{"label", label}, {"value", value}}; };
    // drawerCountOf may yield nothing; then the expected-cash row is left out here and
    // summaryDifference is empty.
    const auto count = CashSessionService::drawerCountOf(*m_summary);
    QVariantList rows{row(QStringLiteral("المبيعات"), money(m_summary->totalSales.value_or(0))),
                      row(QStringLiteral("المرتجعات"), money(m_summary->totalRefunds.value_or(0))),
                      row(QStringLiteral("المصروفات"), money(m_summary->totalExpenses.value_or(0))),
                      row(QStringLiteral("الرصيد المتوقع"), money(m_summary->closingBalance.value_or(0)))};
    if (count) rows << row(QStringLiteral("النقدية المتوقعة في الدرج"), money(count->expectedCash));
    rows << row(QStringLiteral("النقدية المعدودة"), money(m_summary->actualCount.value_or(0)));
    return rows;
}

QString CashSessionViewModel::summaryDifference() const {
    if (!m_summary) return {};
    const auto count = CashSessionService::drawerCountOf(*m_summary);
    return count ? QStringLiteral("الفرق: ") + CashSessionService::differenceText(count->difference()) : QString();
}

std::optional<std::int64_t> CashSessionViewModel::differenceOf(const QString& countedText) const {
    // Gives no difference for an empty or unacceptable entry, or without a session and totals.
    // Example: a count worth 9500 cents against 10000 expected cash gives −500, which countIsShort
    // reports as short.
    if (!m_session || !m_totals || countedText.trimmed().isEmpty()) return std::nullopt;
    const AmountEntry counted(countedText, AmountEntry::Sign::notNegative);
    if (!counted.acceptable()) return std::nullopt;
    return counted.cents() - m_totals->expectedCash;
}

QString CashSessionViewModel::differenceFor(const QString& countedText) const {
    const auto difference = differenceOf(countedText);
    return difference ? QStringLiteral("الفرق: ") + CashSessionService::differenceText(*difference) : QString();
}

bool CashSessionViewModel::countIsShort(const QString& countedText) const {
    // A count that cannot be read is treated as not short.
    return differenceOf(countedText).value_or(0) < 0;
}

bool CashSessionViewModel::summaryShort() const {
    const auto count = m_summary ? CashSessionService::drawerCountOf(*m_summary) : std::nullopt;
    return count && count->difference() < 0;
}

void CashSessionViewModel::dismissSummary() {
    if (!m_summary) return;
    m_summary.reset();
    emit changed();
}

void CashSessionViewModel::loadHistory(AppDatabase& db) {
    m_history.clear();
    const auto role = actingUser().role();
    // A manager looks after every drawer; a cashier sees their own.
    const bool everyone = role == UserRole::admin || role == UserRole::manager;
    // Admins and managers get every user's closed sessions, cashiers only their own, at most 30
    // either way.
    const auto sessions = db.cashSessionsDao().closedSessions(everyone ? std::nullopt : std::optional(userId()), 30);
    QHash<std::int64_t, QString> names;
    for (const auto& s : sessions) {
        // Each user's name is looked up once per load and cached; a user not found shows the
        // default name.
        if (everyone && !names.contains(s.userId)) {
            const auto user = db.usersDao().getById(s.userId);
            names.insert(s.userId, user ? user->name : QStringLiteral("كاشير"));
        }
        const auto count = CashSessionService::drawerCountOf(s);
        QString when = bidi::isolateLtr(DateExtensions::toDateTimeString(s.openedAt));
        if (everyone) when = names.value(s.userId) + QStringLiteral(" • ") + when;
        m_history << QVariantMap{
            {"title", when},
            {"expected", count ? money(count->expectedCash) : money(s.closingBalance.value_or(0))},
            {"counted", money(s.actualCount.value_or(0))},
            {"difference", count ? CashSessionService::differenceText(count->difference()) : QString()},
            {"short", count && count->difference() < 0}};
    }
}

QVariantList CashSessionViewModel::breakdown() const {
    QVariantList rows;
    if (!m_totals) return rows;
    // One row per payment method in the totals, labelled for the cash-session screen.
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
    const auto failure = read(*db);
    m_loading = false;
    // Any earlier error text is replaced by this read's outcome, which is empty on success.
    setErrorText(failure.value_or(QString()));
    emit changed();
}

std::optional<QString> CashSessionViewModel::read(AppDatabase& db) {
    return failureOf(
        [&] {
            m_session = db.cashSessionsDao().getOpenSessionForUser(userId());
            // Reset first so a failed totals computation, or no open session, never leaves totals
            // from an earlier session.
            m_totals.reset();
            if (m_session) m_totals = CashSessionService(db).totals(*m_session, AppEnvironment::now());
            loadHistory(db);
        },
        "loading the cash session");
}

bool CashSessionViewModel::act(const std::function<void(AppDatabase&)>& action, const QString& doneMessage,
                               const char* logContext) {
    // A failed re-read after a successful action sets the error text but does not make the action
    // count as failed.
    const bool done = runSave(
        [&](AppDatabase& db) {
            action(db);
            if (const auto failure = read(db)) setErrorText(*failure);
        },
        doneMessage, logContext);
    // A refused action changed nothing, but the drawer may have changed elsewhere;
    // the refusal stays what the screen shows.
    if (AppDatabase* db = DatabaseProvider::current(); !done && db) {
        // read's result is ignored here so the refusal's text is not replaced.
        read(*db);
        emit changed();
    }
    return done;
}

void CashSessionViewModel::openSession(const QString& openingAmountText) {
    act([&](AppDatabase& db) { CashSessionService(db).open(userId(), openingAmountText); },
        QStringLiteral("تم فتح الوردية"), "opening a cash session");
}

void CashSessionViewModel::closeSession(const QString& countedText, const QString& notes) {
    if (!m_session) return;
    // Copied because act's re-read reassigns m_session while the action still needs the session's
    // id.
    const CashSession session = *m_session;
    act(
        [&](AppDatabase& db) {
            CashSessionService(db).close(session, countedText, notes);
            // The closed session is read back by id so the summary shows the stored totals and
            // count.
            m_summary = db.cashSessionsDao().getById(session.id);
        },
        QStringLiteral("تم إغلاق الوردية"), "closing a cash session");
}

}  // namespace ledgra
