#pragma once

#include "core/auth/user_accounts.h"
#include "features/common/form_view_model.h"

#include <QFutureWatcher>

namespace ledgra {

// The signed-in user replaces his own PIN. The current PIN is checked against
// his stored hash on a worker (a wrong one counts towards the keypad's
// lockout); the new one obeys the shop's length, the keypad's digits and may
// not be another active user's PIN. The user stays signed in.
class ChangePinViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userName READ userName NOTIFY authChanged)
    Q_PROPERTY(QString roleText READ roleText NOTIFY authChanged)
    Q_PROPERTY(int pinLength READ pinLength CONSTANT)
    Q_PROPERTY(QString currentPin READ currentPin WRITE setCurrentPin NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPin READ newPin WRITE setNewPin NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPin READ confirmPin WRITE setConfirmPin NOTIFY fieldsChanged)
    Q_PROPERTY(QString currentError READ currentError NOTIFY stateChanged)
    Q_PROPERTY(QString newError READ newError NOTIFY stateChanged)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY stateChanged)
public:
    explicit ChangePinViewModel(QObject* parent = nullptr);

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

    // Starts the change; false when refused before any PIN was checked. The
    // outcome arrives as `finished` (a failure: "حدث خطأ: …").
    Q_INVOKABLE bool save();

signals:
    void fieldsChanged();

private:
    bool validate();
    void onCurrentChecked(AuthNotifier::LoginResult result);
    void commit(const PreparedPin& pin);
    // Ends the change with the reason, the pending PIN wiped.
    void refuse(const QString& reason);
    void wipeFields();

    int m_pinLength = 4;
    QString m_current, m_new, m_confirm;
    QString m_currentError, m_newError, m_confirmError;
    std::int64_t m_userId = 0;
    QString m_pending;  // the new PIN being checked
    std::vector<User> m_rivals;
    QFutureWatcher<PreparedPin> m_worker;
};

}  // namespace ledgra
