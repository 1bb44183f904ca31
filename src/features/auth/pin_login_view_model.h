#pragma once

#include "core/auth/auth_notifier.h"

#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// The PIN keypad's state: four digits, an attempt at the fourth.
class PinLoginViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(int digitCount READ digitCount NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool attempting READ attempting NOTIFY changed)
public:
    static constexpr int kPinLength = 4;

    explicit PinLoginViewModel(QObject* parent = nullptr) : QObject(parent) {}

    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth);
    int digitCount() const { return static_cast<int>(m_pin.size()); }
    QString errorText() const { return m_error; }
    bool attempting() const { return m_attempting; }

    Q_INVOKABLE void digit(const QString& d);
    Q_INVOKABLE void backspace();

signals:
    void authChanged();
    void changed();
    void signedIn();

private:
    void attempt();

    AuthNotifier* m_auth = nullptr;
    QString m_pin;  // never logged or shown
    QString m_error;
    bool m_attempting = false;
};

}  // namespace ledgra
