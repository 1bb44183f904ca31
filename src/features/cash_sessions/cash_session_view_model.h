#pragma once

#include "core/database/tables/sales_tables.h"
#include "core/sales/cash_session_service.h"
#include "features/common/form_view_model.h"

#include <QVariantList>

namespace ledgra {

// The signed-in user's cash session: the opening form, or the running figures
// and closing. Opening and closing end with `finished`.
class CashSessionViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasOpenSession READ hasOpenSession NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(QString openingText READ openingText NOTIFY changed)
    Q_PROPERTY(QString expectedText READ expectedText NOTIFY changed)
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
    Q_PROPERTY(QVariantList breakdown READ breakdown NOTIFY changed)
    Q_PROPERTY(QString expectedCashText READ expectedCashText NOTIFY changed)
    Q_PROPERTY(QVariantList drawerRows READ drawerRows NOTIFY changed)
    Q_PROPERTY(bool showingSummary READ showingSummary NOTIFY changed)
    Q_PROPERTY(QVariantList summaryRows READ summaryRows NOTIFY changed)
    Q_PROPERTY(QString summaryDifference READ summaryDifference NOTIFY changed)
    Q_PROPERTY(bool summaryShort READ summaryShort NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
public:
    explicit CashSessionViewModel(QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool hasOpenSession() const { return m_session.has_value(); }
    QString userName() const;
    QString headerLine() const;
    QString openingText() const;
    QString expectedText() const;
    QVariantList stats() const;
    QVariantList breakdown() const;
    // What the drawer itself should hold, and how that figure is made up.
    QString expectedCashText() const;
    QVariantList drawerRows() const;
    // After a close, its figures stay on screen until dismissed.
    bool showingSummary() const { return m_summary.has_value(); }
    QVariantList summaryRows() const;
    QString summaryDifference() const;
    bool summaryShort() const;  // the drawer held less than it should
    // Recent closed sessions: the user's own, or everyone's for a manager.
    QVariantList history() const { return m_history; }

    Q_INVOKABLE void refresh();
    // "الفرق: عجز 12.50 ج.م" for a count being typed; empty while unreadable.
    Q_INVOKABLE QString differenceFor(const QString& countedText) const;
    Q_INVOKABLE bool countIsShort(const QString& countedText) const;
    // Whether a count was written and can be stored: Enter in the count field
    // closes only then, so a stray Enter on the empty field records no count of 0.
    Q_INVOKABLE bool countWritten(const QString& countedText) const { return differenceOf(countedText).has_value(); }
    Q_INVOKABLE void dismissSummary();
    Q_INVOKABLE void openSession(const QString& openingAmountText);
    Q_INVOKABLE void closeSession(const QString& countedText, const QString& notes);

signals:
    void changed();

private:
    std::int64_t userId() const;
    // Reads the session, its figures and the history; the Arabic message when that failed.
    std::optional<QString> read(AppDatabase& db);
    // Runs an opening or closing, then reads everything again before telling how it went.
    bool act(const std::function<void(AppDatabase&)>& action, const QString& doneMessage, const char* logContext);
    static QString money(std::int64_t cents);
    void loadHistory(AppDatabase& db);
    // Counted minus expected cash for a count being typed; none while unreadable.
    std::optional<std::int64_t> differenceOf(const QString& countedText) const;

    bool m_loading = false;
    std::optional<CashSession> m_session;
    std::optional<SessionTotals> m_totals;
    std::optional<CashSession> m_summary;
    QVariantList m_history;
};

}  // namespace ledgra
