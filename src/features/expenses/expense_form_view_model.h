#pragma once

#include "core/auth/auth_notifier.h"

#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// The "add expense" dialog: category, amount and description, recorded under
// the signed-in user (0 when nobody is signed in).
class ExpenseFormViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(QString categoryError READ categoryError NOTIFY stateChanged)
    Q_PROPERTY(QString amountError READ amountError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
public:
    explicit ExpenseFormViewModel(QObject* parent = nullptr) : QObject(parent) {}

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth) {
        m_auth = auth;
        emit stateChanged();
    }
    bool saving() const { return m_saving; }
    QString categoryError() const { return m_categoryError; }
    QString amountError() const { return m_amountError; }
    QString errorText() const { return m_error; }

    // Clears the messages of an earlier attempt (the dialog opens again).
    Q_INVOKABLE void reset();
    // Records the expense; true when stored (the dialog closes), otherwise the
    // reasons are shown and nothing is stored.
    Q_INVOKABLE bool save(const QString& category, const QString& amountText, const QString& description);

signals:
    void stateChanged();
    void saved(const QString& message);

private:
    AuthNotifier* m_auth = nullptr;
    bool m_saving = false;
    QString m_categoryError, m_amountError, m_error;
};

}  // namespace ledgra
