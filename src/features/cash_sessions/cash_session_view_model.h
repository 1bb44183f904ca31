#pragma once

#include "core/auth/auth_notifier.h"
#include "core/database/tables/sales_tables.h"
#include "core/sales/cash_session_service.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace ledgra {

// The signed-in user's cash session: the opening form, or the running figures and closing.
class CashSessionViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasOpenSession READ hasOpenSession NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(QString openingText READ openingText NOTIFY changed)
    Q_PROPERTY(QString expectedText READ expectedText NOTIFY changed)
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
    Q_PROPERTY(QVariantList breakdown READ breakdown NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit CashSessionViewModel(QObject* parent = nullptr) : QObject(parent) {}

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    bool loading() const { return m_loading; }
    bool hasOpenSession() const { return m_session.has_value(); }
    bool saving() const { return m_saving; }
    QString userName() const;
    QString headerLine() const;
    QString openingText() const;
    QString expectedText() const;
    QVariantList stats() const;
    QVariantList breakdown() const;
    QString errorText() const { return m_error; }

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openSession(const QString& openingAmountText);
    Q_INVOKABLE void closeSession(const QString& countedText, const QString& notes);

signals:
    void changed();
    void sessionOpened();
    void sessionClosed();  // the opening form starts empty again

private:
    std::int64_t userId() const;
    // True when the action succeeded.
    bool runAndRefresh(const std::function<void(AppDatabase&)>& action, const QString& failurePrefix,
                       const char* logContext);
    static QString money(std::int64_t cents);

    AuthNotifier* m_auth = nullptr;
    bool m_loading = false;
    bool m_saving = false;
    std::optional<CashSession> m_session;
    std::optional<SessionTotals> m_totals;
    QString m_error;
};

}  // namespace ledgra
