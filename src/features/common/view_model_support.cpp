/*
 * Keeps the notifier of the user a view model acts for, and runs database steps with their
 * failures turned into messages.
 */
#include "view_model_support.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

namespace ledgra {

void ActingUser::follow(AuthNotifier* auth, QObject* receiver, const std::function<void()>& changed) {
    if (m_auth == auth) return;
    // The old connection is dropped before a new one is made, so the receiver never hears two
    // notifiers; changed runs even when the new notifier is null.
    QObject::disconnect(m_watch);
    m_auth = auth;
    if (auth) m_watch = QObject::connect(auth, &AuthNotifier::stateChanged, receiver, changed);
    changed();
}

QString databaseMissingText() {
    return errorPrefix() + QStringLiteral("قاعدة البيانات غير جاهزة");
}

std::optional<QString> failureOnDatabase(const std::function<void(AppDatabase&)>& step, const char* logContext) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return databaseMissingText();
    return failureOf([&] { step(*db); }, logContext);
}

}  // namespace ledgra
