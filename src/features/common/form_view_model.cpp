/*
 * Carries the save lifecycle shared by form view models. beginSave marks a save as running and
 * hands out the current database. Once the write ends, endSave or one of fail, succeed and
 * succeedWithWarning leads into finish, which clears saving, records the outcome tone and emits
 * stateChanged, then finished. runSave chains these steps for a write that completes at once.
 */
#include "form_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

namespace ledgra {

void FormViewModel::setAuth(AuthNotifier* auth) {
    m_user.follow(auth, this, [this] { emit authChanged(); });
}

QString FormViewModel::outcomeKind() const {
    // Outcome::none, before any save has finished, gives an empty string.
    switch (m_outcome) {
        case Outcome::success: return QStringLiteral("success");
        case Outcome::warning: return QStringLiteral("warning");
        case Outcome::error: return QStringLiteral("error");
        case Outcome::none: break;
    }
    return {};
}

void FormViewModel::setTitle(const QString& title) {
    if (m_title == title) return;
    m_title = title;
    emit titleChanged();
}

void FormViewModel::setErrorText(const QString& text) {
    if (m_error == text) return;
    m_error = text;
    emit stateChanged();
}

AppDatabase* FormViewModel::beginSave() {
    if (m_saving) return nullptr;
    AppDatabase* db = DatabaseProvider::current();
    // fail also resets saving and emits finished(false), so a missing database still ends the
    // attempt visibly.
    if (!db) {
        fail(databaseMissingText());
        return nullptr;
    }
    m_saving = true;
    m_error.clear();
    emit stateChanged();
    return db;
}

bool FormViewModel::endSave(const std::optional<QString>& failure, const QString& doneMessage) {
    return failure ? fail(*failure) : succeed(doneMessage);
}

bool FormViewModel::runSave(const std::function<void(AppDatabase&)>& write, const QString& doneMessage,
                            const char* logContext) {
    AppDatabase* db = beginSave();
    if (!db) return false;
    // The write runs under failureOf, so a thrown error becomes the message handed to endSave
    // instead of escaping to QML.
    return endSave(failureOf([&] { write(*db); }, logContext), doneMessage);
}

bool FormViewModel::fail(const QString& message) {
    m_error = message;
    return finish(Outcome::error, message);
}

bool FormViewModel::succeed(const QString& message) {
    return finish(Outcome::success, message);
}

bool FormViewModel::succeedWithWarning(const QString& message) {
    return finish(Outcome::warning, message);
}

bool FormViewModel::showFieldProblems() {
    m_error.clear();
    emit stateChanged();
    return false;
}

bool FormViewModel::finish(Outcome outcome, const QString& message) {
    m_saving = false;
    m_outcome = outcome;
    emit stateChanged();
    // stateChanged comes before finished, so a handler of finished already sees saving false and
    // the new outcomeKind.
    emit finished(outcome != Outcome::error, message);
    return outcome != Outcome::error;
}

}  // namespace ledgra
