#pragma once

#include "core/auth/auth_notifier.h"
#include "core/auth/permissions.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace ledgra {

class AppDatabase;

// The signed-in user a view model acts for, as QML hands it over
// (`auth: Bootstrap.auth`). The services check the user's stored role again
// and name them in the audit log; screens read `may` to show what is allowed.
class ActingUser {
public:
    AuthNotifier* notifier() const { return m_auth; }
    // Follows `auth`: `changed` runs now when it is another notifier than
    // before, and later whenever its signed-in user changes.
    void follow(AuthNotifier* auth, QObject* receiver, const std::function<void()>& changed);

    std::optional<std::int64_t> id() const { return m_auth ? m_auth->userId() : std::nullopt; }
    std::optional<UserRole> role() const { return m_auth ? m_auth->role() : std::nullopt; }
    bool may(Permission permission) const { return roleMay(role(), permission); }

private:
    QPointer<AuthNotifier> m_auth;
    QMetaObject::Connection m_watch;
};

// "حدث خطأ: قاعدة البيانات غير جاهزة": an action with no database installed.
QString databaseMissingText();

// Runs one step (a read or a write) on the run's database. On failure the
// cause is logged under `logContext` and the Arabic message ("حدث خطأ: …")
// returned; without a database it says so.
std::optional<QString> failureOnDatabase(const std::function<void(AppDatabase&)>& step, const char* logContext);

}  // namespace ledgra
