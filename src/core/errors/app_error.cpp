/*
 * Runs an action and turns any std::exception it throws into a log line plus a prefixed Arabic
 * message; success gives no message.
 */
#include "app_error.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcActions, "tallyra.actions", QtInfoMsg)

namespace ledgra {

std::optional<QString> failureOf(const std::function<void()>& action, const QString& prefix, const char* logContext) {
    try {
        action();
        return std::nullopt;
    } catch (const std::exception& e) {
        qCWarning(lcActions) << logContext << "failed:" << e.what();
        return prefix + userMessageOf(e);
    }
}

std::optional<QString> failureOf(const std::function<void()>& action, const char* logContext) {
    return failureOf(action, errorPrefix(), logContext);
}

}  // namespace ledgra
