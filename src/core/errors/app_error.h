#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ledgra {

// A failure the user must read. `userMessage` is Arabic and goes to the message bar;
// `what()` carries the precise developer-facing cause.
class AppError : public std::runtime_error {
public:
    AppError(QString userMessage, const QString& developerDetail)
        : std::runtime_error(developerDetail.toStdString()), m_userMessage(std::move(userMessage)) {}
    explicit AppError(const QString& userMessage) : AppError(userMessage, userMessage) {}

    const QString& userMessage() const noexcept { return m_userMessage; }
    QString detail() const { return QString::fromStdString(what()); }

private:
    QString m_userMessage;
};

// A write refused by the table definition (length limit, missing required value).
class ValidationError : public AppError {
public:
    using AppError::AppError;
};

// SQLite reported an error; carries the result code and SQLite's own message.
class DatabaseError : public AppError {
public:
    DatabaseError(int code, const QString& sqliteMessage, const QString& sql = {})
        : AppError(QStringLiteral("تعذر تنفيذ العملية على قاعدة البيانات"),
                   QStringLiteral("SQLite error %1: %2%3")
                       .arg(code)
                       .arg(sqliteMessage, sql.isEmpty() ? QString() : QStringLiteral(" [") + sql + u']')),
          m_code(code) {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

// The Arabic text to show for any failure: an AppError's own message. Any
// other exception's what() is English developer text (often SQL or a library's
// wording): users get a short Arabic sentence, the cause belongs in the log.
inline QString userMessageOf(const std::exception& e) {
    if (const auto* app = dynamic_cast<const AppError*>(&e)) return app->userMessage();
    return QStringLiteral("حدث خطأ غير متوقع");
}

// The one way a failure's message begins: "حدث خطأ: " and then its reason.
inline QString errorPrefix() {
    return QStringLiteral("حدث خطأ: ");
}

// Runs a user action. On failure the developer cause is logged under
// `logContext` and the Arabic message, after errorPrefix(), is returned.
std::optional<QString> failureOf(const std::function<void()>& action, const char* logContext);
// The same with another beginning: an empty one where the message is a
// refusal of what was typed (its reason alone), not a fault.
std::optional<QString> failureOf(const std::function<void()>& action, const QString& prefix, const char* logContext);

}  // namespace ledgra
