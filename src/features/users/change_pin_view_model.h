#pragma once

#include "core/auth/auth_notifier.h"
#include "core/auth/user_accounts.h"

#include <QFutureWatcher>
#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// The signed-in user replaces his own PIN. The current PIN is checked against
// his stored hash on a worker (a wrong one counts towards the keypad's
// lockout); the new one obeys the shop's length, the keypad's digits and may
// not be another active user's PIN. The user stays signed in.
class ChangePinViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY authChanged)
    Q_PROPERTY(QString roleText READ roleText NOTIFY authChanged)
    Q_PROPERTY(int pinLength READ pinLength CONSTANT)
    Q_PROPERTY(QString currentPin READ currentPin WRITE setCurrentPin NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPin READ newPin WRITE setNewPin NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPin READ confirmPin WRITE setConfirmPin NOTIFY fieldsChanged)
    Q_PROPERTY(QString currentError READ currentError NOTIFY stateChanged)
    Q_PROPERTY(QString newError READ newError NOTIFY stateChanged)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
public:
    explicit ChangePinViewModel(QObject* parent = nullptr);

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    QString userName() const;
    QString roleText() const;
    int pinLength() const { return m_pinLength; }
    // The typed PINs: never logged or shown back.
    QString currentPin() const { return m_current; }
    void setCurrentPin(const QString& pin) { m_current = pin; }
    QString newPin() const { return m_new; }
    void setNewPin(const QString& pin) { m_new = pin; }
    QString confirmPin() const { return m_confirm; }
    void setConfirmPin(const QString& pin) { m_confirm = pin; }
    QString currentError() const { return m_currentError; }
    QString newError() const { return m_newError; }
    QString confirmError() const { return m_confirmError; }
    QString errorText() const { return m_error; }
    bool saving() const { return m_saving; }

    // Starts the change; false when refused before any PIN was checked. The
    // outcome arrives as `changed` or as errorText ("خطأ: …").
    Q_INVOKABLE bool save();

signals:
    void authChanged();
    void fieldsChanged();
    void stateChanged();
    void changed(const QString& message);

private:
    bool validate();
    void onCurrentChecked(AuthNotifier::LoginResult result);
    void commit(const PreparedPin& pin);
    void fail(const QString& message);
    void wipeFields();

    AuthNotifier* m_auth = nullptr;
    int m_pinLength = 4;
    QString m_current, m_new, m_confirm;
    QString m_currentError, m_newError, m_confirmError, m_error;
    bool m_saving = false;
    std::int64_t m_userId = 0;
    QString m_pending;  // the new PIN being checked
    std::vector<User> m_rivals;
    QFutureWatcher<PreparedPin> m_worker;
};

}  // namespace ledgra
