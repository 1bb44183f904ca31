#include "auth_notifier.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAuth, "tallyra.auth", QtInfoMsg)

namespace ledgra {

AuthNotifier::AuthNotifier(AppDatabase& db, QObject* parent) : QObject(parent), m_db(db) {
    try {
        AuthService(m_db).ensureAdminExists();
    } catch (const std::exception& e) {
        // The start-up pass has already created the administrator.
        qCWarning(lcAuth) << "ensureAdminExists failed:" << e.what();
    }
}

AuthNotifier::LoginResult AuthNotifier::login(const QString& pin) {
    try {
        const PinCheck check = AuthService(m_db).checkPin(pin);
        switch (check.outcome) {
            case PinCheck::Outcome::wrongPin: return LoginResult::wrongPin;
            case PinCheck::Outcome::ambiguous:
                qCWarning(lcAuth) << "sign-in refused: the PIN matches more than one active user";
                return LoginResult::failed;
            case PinCheck::Outcome::success:
                m_state = AuthState::signedIn(*check.user);
                qCInfo(lcAuth) << "signed in: user" << *m_state.userId;
                emit stateChanged();
                return LoginResult::success;
        }
    } catch (const std::exception& e) {
        qCWarning(lcAuth) << "sign-in failed:" << e.what();
    }
    return LoginResult::failed;
}

void AuthNotifier::logout() {
    m_state = AuthState{};
    emit stateChanged();
}

}  // namespace ledgra
