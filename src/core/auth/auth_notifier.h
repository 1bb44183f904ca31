#pragma once

#include "auth_service.h"
#include "pin_lockout.h"

#include <QFutureWatcher>
#include <QObject>
#include <functional>

namespace ledgra {

// Holds the signed-in user for the run (memory only: every start is signed out)
// and the keypad's lockout after repeated wrong PINs. The lockout runs on the
// steady clock and is kept in the settings table (pin_lockout_state), so
// neither setting the clock nor restarting the application ends it.
class AuthNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY stateChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY stateChanged)
    Q_PROPERTY(QString roleLabel READ roleLabel NOTIFY stateChanged)
    Q_PROPERTY(QString roleName READ roleNameText NOTIFY stateChanged)
    Q_PROPERTY(QString signOutNotice READ signOutNotice NOTIFY stateChanged)
public:
    enum class LoginResult { success, wrongPin, failed, lockedOut };
    Q_ENUM(LoginResult)

    explicit AuthNotifier(AppDatabase& db, QObject* parent = nullptr);

    const AuthState& state() const { return m_state; }
    bool isAuthenticated() const { return m_state.isAuthenticated; }
    QString userName() const { return m_state.userName.value_or(QString()); }
    QString roleLabel() const { return m_state.roleLabel.value_or(QString()); }
    QString roleNameText() const { return m_state.role ? roleName(*m_state.role) : QString(); }
    std::optional<UserRole> role() const { return m_state.role; }
    std::optional<std::int64_t> userId() const { return m_state.userId; }

    // Checks the PIN on this thread. Never throws: a lookup failure or an
    // ambiguous PIN is `failed`; during a lockout nothing is checked.
    LoginResult login(const QString& pin);
    // Checks the PIN on a worker thread (the hashing takes a noticeable
    // moment); `loginFinished` brings the result back on this thread. Returns
    // false, and starts nothing, while another check runs.
    bool beginLogin(const QString& pin);
    bool checking() const { return m_checking; }
    Q_INVOKABLE void logout();
    // Signs out and leaves the keypad a reason to show (the automatic lock);
    // the next sign-in or plain sign-out forgets it.
    void logout(const QString& notice);
    QString signOutNotice() const { return m_signOutNotice; }
    // For screens and tests that only need to know whether it worked.
    Q_INVOKABLE bool signIn(const QString& pin) { return login(pin) == LoginResult::success; }

    // Checks someone's PIN without signing them in (a manager approving at the
    // counter). It meets the same lockout as the keypad, so approvals cannot be
    // used to guess PINs. The matching active user, or none (wrong, ambiguous,
    // locked out or unreadable).
    std::optional<User> verifyPin(const QString& pin);
    // verifyPin with the hashing on a worker thread: `done` gets the same
    // answer later, on this thread. Checks may overlap with each other and
    // with a sign-in; each counts towards the lockout when it ends.
    void beginVerifyPin(const QString& pin, std::function<void(std::optional<User>)> done);

    // Milliseconds before the keypad takes PINs again (0: it takes them now).
    qint64 lockoutRemainingMs() const;

    // Checks the PIN of one user (the signed-in user proving his current PIN)
    // on a worker thread; `done` gets success, wrongPin (counted towards the
    // keypad's lockout), lockedOut or failed on this thread. Signs nobody in.
    void beginCheckUserPin(std::int64_t userId, const QString& pin, std::function<void(LoginResult)> done);
    // A new PIN is refused when another user has it, so each new-PIN check
    // tells something about other users' PINs: they are counted apart from
    // wrong PINs (a right current PIN does not reset them) and slowed down the
    // same way. Milliseconds before the next one may run.
    qint64 newPinCheckWaitMs() const;
    void countNewPinCheck();

signals:
    void stateChanged();
    void loginFinished(ledgra::AuthNotifier::LoginResult result);

private:
    // Counts the PIN towards the lockout and stores an upgraded hash; signs nobody in.
    LoginResult settle(const PinCheck& check);
    // settle, then signs the user in on success.
    LoginResult apply(const PinCheck& check);
    void recordWrongPin();
    void loadLockout();
    void saveLockout();

    AppDatabase& m_db;
    AuthState m_state;
    QString m_signOutNotice;
    PinLockout m_lockout;
    PinLockout m_newPinChecks;  // only ever counts up, for the run
    bool m_checking = false;
    QFutureWatcher<PinCheck> m_worker;
};

}  // namespace ledgra
