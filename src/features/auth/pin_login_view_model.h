#pragma once

#include "features/common/form_view_model.h"

#include <QTimer>

namespace ledgra {

// The PIN keypad's state: the shop's PIN length (pin_length, 4 to 8), an
// attempt at the last digit; a PIN set before the length was raised is sent
// with the confirm key. The check runs
// off the UI thread; digits typed meanwhile are kept for the next PIN, and the
// keypad counts down while it is locked after repeated wrong PINs. Each
// checked PIN ends with `finished` (signed in, or why not); errorText shows
// the lockout's countdown while it lasts.
class PinLoginViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int digitCount READ digitCount NOTIFY changed)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY changed)
    Q_PROPERTY(bool attempting READ attempting NOTIFY changed)
    Q_PROPERTY(bool lockedOut READ lockedOut NOTIFY changed)
    Q_PROPERTY(int pinLength READ pinLength CONSTANT)
    Q_PROPERTY(bool canConfirm READ canConfirm CONSTANT)
public:

    explicit PinLoginViewModel(QObject* parent = nullptr);

    // While a PIN is checked the dots stay full; digits typed meanwhile wait.
    int digitCount() const { return static_cast<int>(m_attempting ? m_pinLength : m_pin.size()); }
    int pinLength() const { return m_pinLength; }
    // A longer length than the shortest: older, shorter PINs need the confirm key.
    bool canConfirm() const;
    // Why the keypad is showing (the automatic lock), until a digit is typed;
    // an error or a lockout takes its place.
    QString noticeText() const { return errorText().isEmpty() ? m_notice : QString(); }
    bool attempting() const { return m_attempting; }
    bool lockedOut() const { return m_lockoutMs > 0; }

    Q_INVOKABLE void digit(const QString& d);
    Q_INVOKABLE void backspace();
    // Sends a PIN shorter than the shop's length (at least four digits).
    Q_INVOKABLE void confirm();
    // Reads the lockout's remaining time again (the countdown timer calls it each second).
    Q_INVOKABLE void updateLockout();

    // "محاولات خاطئة كثيرة، حاول مرة أخرى بعد 0:30" (minutes:seconds, rounded up).
    static QString lockoutMessage(qint64 remainingMs);

signals:
    void changed();

private:
    void followAuth();
    void append(const QString& d, bool clearsError);
    void takeNotice();
    void attempt();
    void onLoginFinished(AuthNotifier::LoginResult result);
    // The keypad's message, or the lockout's countdown while it lasts.
    void setMessage(const QString& text);
    static void wipe(QString& text);

    QPointer<AuthNotifier> m_followed;
    QMetaObject::Connection m_loginWatch;
    QMetaObject::Connection m_stateWatch;
    int m_pinLength = 4;
    QString m_pin;      // never logged or shown
    QString m_pending;  // digits typed while the previous PIN was checked
    QString m_message;
    QString m_notice;
    bool m_attempting = false;
    qint64 m_lockoutMs = 0;
    QTimer m_countdown;
};

}  // namespace ledgra
