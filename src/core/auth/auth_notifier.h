#pragma once

#include "auth_service.h"

#include <QObject>

namespace ledgra {

// Holds the signed-in user for the run (memory only: every start is signed out).
class AuthNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY stateChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY stateChanged)
    Q_PROPERTY(QString roleLabel READ roleLabel NOTIFY stateChanged)
    Q_PROPERTY(QString roleName READ roleNameText NOTIFY stateChanged)
public:
    enum class LoginResult { success, wrongPin, failed };

    explicit AuthNotifier(AppDatabase& db, QObject* parent = nullptr);

    const AuthState& state() const { return m_state; }
    bool isAuthenticated() const { return m_state.isAuthenticated; }
    QString userName() const { return m_state.userName.value_or(QString()); }
    QString roleLabel() const { return m_state.roleLabel.value_or(QString()); }
    QString roleNameText() const { return m_state.role ? roleName(*m_state.role) : QString(); }
    std::optional<UserRole> role() const { return m_state.role; }
    std::optional<std::int64_t> userId() const { return m_state.userId; }

    // Never throws: a lookup failure or an ambiguous PIN is `failed`.
    LoginResult login(const QString& pin);
    Q_INVOKABLE void logout();
    // For screens and tests that only need to know whether it worked.
    Q_INVOKABLE bool signIn(const QString& pin) { return login(pin) == LoginResult::success; }

signals:
    void stateChanged();

private:
    AppDatabase& m_db;
    AuthState m_state;
};

}  // namespace ledgra
