#pragma once

#include "auth_notifier.h"
#include "core/platform/app_environment.h"
#include "idle_lock.h"

#include <QObject>

namespace ledgra {

// Signs the user out after auto_lock_timeout idle minutes. Only the signed-in
// user goes: the cart stays as it was for the next sign-in. The timeout is
// read at every sign-in and after every committed change to the settings.
class AutoLock : public QObject {
    Q_OBJECT
public:
    AutoLock(AppDatabase& db, AuthNotifier& auth, IdleLock::Clock clock = &AppEnvironment::steadyMs,
             QObject* parent = nullptr);

    IdleLock& idle() { return m_idle; }

    // What the keypad says after the lock, so nobody takes it for a crash or
    // a sign-out by someone else: "قُفلت الجلسة تلقائيًا بعد 5 دقائق دون استخدام".
    static QString lockedNotice(int minutes);

signals:
    void locked();

private:
    void readTimeout();

    AppDatabase& m_db;
    AuthNotifier& m_auth;
    IdleLock m_idle;
    std::uint64_t m_settingsRevision = 0;  // of the settings the timeout was read from
};

}  // namespace ledgra
