/*
 * Drives PIN sign-in and PIN checks for the UI. Each check reads the candidate users on the
 * calling thread, runs AuthService::matchPin either inline or on a QtConcurrent worker, and hands
 * the PinCheck to settle() on this object's thread. settle() feeds wrong PINs into a PinLockout
 * kept in the settings table and clears the misses on success; apply() also records the signed-in
 * user and emits stateChanged. beginLogin() allows one check at a time through m_worker and
 * m_checking and reports through loginFinished, while the other begin calls use a watcher per call
 * and a callback.
 */
#include "auth_notifier.h"

#include "core/audit/audit_log_dao.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "users_dao.h"

#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcAuth, "tallyra.auth", QtInfoMsg)

namespace ledgra {

AuthNotifier::AuthNotifier(AppDatabase& db, QObject* parent) : QObject(parent), m_db(db) {
    try {
        // A failure is logged, not thrown, so the notifier is still built.
        AuthService(m_db).ensureAdminExists();
    } catch (const std::exception& e) {
        // The start-up pass has already created the administrator.
        qCWarning(lcAuth) << "ensureAdminExists failed:" << e.what();
    }
    // The saved lockout is restored before any check can run, so the first check already sees it.
    loadLockout();
    connect(&m_worker, &QFutureWatcherBase::finished, this, [this] {
        // The flag is cleared before loginFinished is emitted, so a handler may start the next
        // sign-in at once. An exception from apply() still yields failed.
        m_checking = false;
        LoginResult result = LoginResult::failed;
        try {
            result = apply(m_worker.result());
        } catch (const std::exception& e) {
            qCWarning(lcAuth) << "sign-in failed:" << e.what();
        }
        emit loginFinished(result);
    });
}

qint64 AuthNotifier::lockoutRemainingMs() const {
    return m_lockout.remainingMs(AppEnvironment::steadyMs());
}

void AuthNotifier::loadLockout() {
    try {
        // A missing setting leaves the lockout as constructed; any exception is logged and leaves
        // it that way too.
        if (const auto text = m_db.settingsDao().getValue(keys::pinLockoutState))
            m_lockout.restore(PinLockout::Saved::fromText(*text), AppEnvironment::steadyMs(), AppEnvironment::bootId(),
                              AppEnvironment::now());
    } catch (const std::exception& e) {
        qCWarning(lcAuth) << "the keypad's lockout could not be read:" << e.what();
    }
}

void AuthNotifier::saveLockout() {
    try {
        m_db.settingsDao().setValue(
            keys::pinLockoutState,
            m_lockout.save(AppEnvironment::steadyMs(), AppEnvironment::bootId(), AppEnvironment::now()).toText());
    } catch (const std::exception& e) {
        // The lockout holds for this run even when it cannot be written down.
        qCWarning(lcAuth) << "the keypad's lockout could not be saved:" << e.what();
    }
}

AuthNotifier::LoginResult AuthNotifier::login(const QString& pin) {
    // The synchronous variant: matching runs on the caller's thread and, on success, signs the
    // user in.
    if (lockoutRemainingMs() > 0) return LoginResult::lockedOut;
    try {
        AuthService service(m_db);
        return apply(AuthService::matchPin(pin, service.candidates()));
    } catch (const std::exception& e) {
        qCWarning(lcAuth) << "sign-in failed:" << e.what();
    }
    return LoginResult::failed;
}

std::optional<User> AuthNotifier::verifyPin(const QString& pin) {
    // Checks a PIN without changing who is signed in (settle, not apply), yet a wrong PIN still
    // counts toward the keypad lockout.
    if (lockoutRemainingMs() > 0) return std::nullopt;
    try {
        const PinCheck check = AuthService::matchPin(pin, AuthService(m_db).candidates());
        if (settle(check) == LoginResult::success) return check.user;
    } catch (const std::exception& e) {
        qCWarning(lcAuth) << "PIN check failed:" << e.what();
    }
    return std::nullopt;
}

void AuthNotifier::beginVerifyPin(const QString& pin, std::function<void(std::optional<User>)> done) {
    std::vector<User> candidates;
    bool usable = lockoutRemainingMs() <= 0;
    if (usable) {
        try {
            candidates = AuthService(m_db).candidates();  // the connection stays on this thread
        } catch (const std::exception& e) {
            qCWarning(lcAuth) << "PIN check failed:" << e.what();
            usable = false;
        }
    }
    if (!usable) {
        // Same order of events as a real check: the answer arrives later, from the event loop.
        QMetaObject::invokeMethod(this, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    // The watcher is a child of this object and deletes itself after its one answer; done is
    // called exactly once on every path.
    auto* watcher = new QFutureWatcher<PinCheck>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done = std::move(done)] {
        watcher->deleteLater();
        std::optional<User> user;
        try {
            const PinCheck check = watcher->result();
            if (settle(check) == LoginResult::success) user = check.user;
        } catch (const std::exception& e) {
            qCWarning(lcAuth) << "PIN check failed:" << e.what();
        }
        done(user);
    });
    watcher->setFuture(QtConcurrent::run(
        [pin, candidates = std::move(candidates)] { return AuthService::matchPin(pin, candidates); }));
}

void AuthNotifier::beginCheckUserPin(std::int64_t userId, const QString& pin, std::function<void(LoginResult)> done) {
    auto answerLater = [this](std::function<void(LoginResult)> done, LoginResult result) {
        QMetaObject::invokeMethod(this, [done = std::move(done), result] { done(result); }, Qt::QueuedConnection);
    };
    if (lockoutRemainingMs() > 0) return answerLater(std::move(done), LoginResult::lockedOut);
    std::vector<User> candidates;
    try {
        // An inactive or deleted account has no PIN that works.
        if (const auto user = m_db.usersDao().getById(userId); user && user->isActive && !user->isDeleted)
            candidates.push_back(*user);
    } catch (const std::exception& e) {
        qCWarning(lcAuth) << "PIN check failed:" << e.what();
        return answerLater(std::move(done), LoginResult::failed);
    }
    auto* watcher = new QFutureWatcher<PinCheck>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, done = std::move(done)] {
        watcher->deleteLater();
        LoginResult result = LoginResult::failed;
        try {
            result = settle(watcher->result());
        } catch (const std::exception& e) {
            qCWarning(lcAuth) << "PIN check failed:" << e.what();
        }
        done(result);
    });
    watcher->setFuture(QtConcurrent::run(
        [pin, candidates = std::move(candidates)] { return AuthService::matchPin(pin, candidates); }));
}

qint64 AuthNotifier::newPinCheckWaitMs() const {
    // This counter is separate from the keypad lockout, and this code never saves or restores it.
    return m_newPinChecks.remainingMs(AppEnvironment::steadyMs());
}

void AuthNotifier::countNewPinCheck() {
    // recordWrongPin returns a wait only when a pause begins, and that is the only case logged.
    if (const auto wait = m_newPinChecks.recordWrongPin(AppEnvironment::steadyMs()))
        qCWarning(lcAuth) << "new-PIN checks paused for" << wait->count() << "s after" << m_newPinChecks.misses();
}

bool AuthNotifier::beginLogin(const QString& pin) {
    // A second call while a check runs is refused with false and gets no loginFinished. A return
    // of true means exactly one loginFinished follows.
    if (m_checking) return false;
    m_checking = true;
    auto finishNow = [this](LoginResult result) {
        // Same order of events as a real check: the result arrives later, from the event loop.
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                // m_checking stays set until the queued result is delivered, so no second sign-in
                // can start in between.
                m_checking = false;
                emit loginFinished(result);
            },
            Qt::QueuedConnection);
    };
    if (lockoutRemainingMs() > 0) {
        finishNow(LoginResult::lockedOut);
        return true;
    }
    std::vector<User> candidates;
    try {
        candidates = AuthService(m_db).candidates();  // the connection stays on this thread
    } catch (const std::exception& e) {
        qCWarning(lcAuth) << "sign-in failed:" << e.what();
        finishNow(LoginResult::failed);
        return true;
    }
    m_worker.setFuture(QtConcurrent::run(
        [pin, candidates = std::move(candidates)] { return AuthService::matchPin(pin, candidates); }));
    return true;
}

AuthNotifier::LoginResult AuthNotifier::settle(const PinCheck& check) {
    switch (check.outcome) {
        // Only a wrong PIN counts toward the lockout; an ambiguous match is refused without
        // counting a miss.
        case PinCheck::Outcome::wrongPin: recordWrongPin(); return LoginResult::wrongPin;
        case PinCheck::Outcome::ambiguous:
            qCWarning(lcAuth) << "PIN refused: it matches more than one active user";
            return LoginResult::failed;
        case PinCheck::Outcome::success:
            AuthService(m_db).finish(check);
            // The setting is rewritten only when there are misses to clear, so ordinary sign-ins
            // do not write it.
            if (m_lockout.misses() > 0) {
                m_lockout.recordRightPin();
                saveLockout();
            }
            return LoginResult::success;
    }
    // Reached only for an outcome value outside the listed enumerators.
    return LoginResult::failed;
}

AuthNotifier::LoginResult AuthNotifier::apply(const PinCheck& check) {
    const LoginResult result = settle(check);
    if (result != LoginResult::success) return result;
    // check.user is read only on success, after settle() has accepted the check.
    m_state = AuthState::signedIn(*check.user);
    m_signOutNotice.clear();
    qCInfo(lcAuth) << "signed in: user" << *m_state.userId;
    emit stateChanged();
    return result;
}

void AuthNotifier::recordWrongPin() {
    const auto wait = m_lockout.recordWrongPin(AppEnvironment::steadyMs());
    saveLockout();  // every miss: killing the application does not start the count again
    // No wait means this miss did not start a pause. Only the miss that does start one gets an
    // audit entry, with entity id 0.
    if (!wait) return;
    const int misses = m_lockout.misses();
    qCWarning(lcAuth) << "PIN keypad locked for" << wait->count() << "s after" << misses << "wrong PINs in a row";
    try {
        m_db.auditLogDao().log(audit::pinLockout, QStringLiteral("login"), 0,
                               audit::pinLockoutDetails(misses, static_cast<int>(wait->count())));
    } catch (const std::exception& e) {
        // The lockout holds even when it cannot be written down.
        qCWarning(lcAuth) << "the lockout could not be written to the audit log:" << e.what();
    }
}

void AuthNotifier::logout() {
    logout(QString());
}

void AuthNotifier::logout(const QString& notice) {
    // Resetting to a default AuthState signs out. stateChanged fires even when no one was signed
    // in, and the notice stays until the next successful sign-in clears it.
    m_state = AuthState{};
    m_signOutNotice = notice;
    emit stateChanged();
}

}  // namespace ledgra
