#pragma once

#include "core/auth/auth_notifier.h"

#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// The security settings form: PIN length, automatic lock minutes and whether
// a discount above the cashier's limit needs a manager. Saved as a whole.
class SecuritySettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Who saves: the core checks their stored role and names them in the audit log.
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(QString pinLengthText READ pinLengthText WRITE setPinLengthText NOTIFY loaded)
    Q_PROPERTY(QString autoLockText READ autoLockText WRITE setAutoLockText NOTIFY loaded)
    Q_PROPERTY(bool requireManager READ requireManager WRITE setRequireManager NOTIFY loaded)
    Q_PROPERTY(QString pinLengthHelp READ pinLengthHelp NOTIFY loaded)
    Q_PROPERTY(QString autoLockHelp READ autoLockHelp CONSTANT)
    Q_PROPERTY(QString pinLengthError READ pinLengthError NOTIFY stateChanged)
    Q_PROPERTY(QString autoLockError READ autoLockError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
public:
    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth) {
        if (m_auth == auth) return;
        m_auth = auth;
        emit authChanged();
    }
    explicit SecuritySettingsViewModel(QObject* parent = nullptr);

    QString pinLengthText() const { return m_pinLengthText; }
    void setPinLengthText(const QString& text) { m_pinLengthText = text; }
    QString autoLockText() const { return m_autoLockText; }
    void setAutoLockText(const QString& text) { m_autoLockText = text; }
    bool requireManager() const { return m_requireManager; }
    void setRequireManager(bool on) { m_requireManager = on; }
    QString pinLengthHelp() const;
    QString autoLockHelp() const;
    QString pinLengthError() const { return m_pinLengthError; }
    QString autoLockError() const { return m_autoLockError; }
    QString errorText() const { return m_error; }
    bool saving() const { return m_saving; }

    // Reads the stored values into the fields.
    Q_INVOKABLE void load();
    // Checks the fields and writes the three keys in one transaction; `saved`
    // on success, errorText ("حدث خطأ: …") when the write fails.
    Q_INVOKABLE bool save();

signals:
    void authChanged();
    void loaded();
    void stateChanged();
    void saved(const QString& message);

private:
    AuthNotifier* m_auth = nullptr;
    QString m_pinLengthText;
    QString m_autoLockText;
    bool m_requireManager = false;
    int m_storedPinLength = 4;
    QString m_pinLengthError;
    QString m_autoLockError;
    QString m_error;
    bool m_saving = false;
};

}  // namespace ledgra
