/*
 * Gives list models the acting user and a single finished signal for writes on rows; runWrite
 * turns a write's failure, or its absence, into one report call.
 */
#include "list_view_model.h"

namespace ledgra {

void ListViewModel::setAuth(AuthNotifier* auth) {
    m_user.follow(auth, this, [this] { emit authChanged(); });
}

bool ListViewModel::runWrite(const std::function<void(AppDatabase&)>& write, const QString& doneMessage,
                             const char* logContext) {
    const auto failure = failureOnDatabase(write, logContext);
    return report(!failure, failure.value_or(doneMessage));
}

bool ListViewModel::report(bool succeeded, const QString& message) {
    emit finished(succeeded, message);
    return succeeded;
}

}  // namespace ledgra
