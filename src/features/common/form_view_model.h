#pragma once

#include "view_model_support.h"

#include <QObject>
#include <QQmlEngine>

namespace ledgra {

class AppDatabase;

// The base of every form, dialog and screen view model that acts for the
// signed-in user and reports how it went: the acting user (`auth`), the
// form's title, the failure shown on the form (`errorText`), whether a save
// runs (`saving`), and one outcome signal, `finished(succeeded, message)`.
//
// A save that ends — written, refused or failed — emits `finished` once;
// fields that refuse their text say so under themselves instead, and nothing
// is finished. What a caller needs besides the message (a saved record's id)
// is a property it reads when `finished` arrives.
//
// A new form derives from this class, checks its fields, then hands its write
// to `runSave` (features/expenses/expense_form_view_model is the smallest).
class FormViewModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // Who acts: the services check their stored role and name them in the audit log.
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    // The tone of the last outcome's message: "success", "warning" or "error".
    Q_PROPERTY(QString outcomeKind READ outcomeKind NOTIFY stateChanged)
public:
    AuthNotifier* auth() const { return m_user.notifier(); }
    void setAuth(AuthNotifier* auth);
    QString title() const { return m_title; }
    QString errorText() const { return m_error; }
    bool saving() const { return m_saving; }
    QString outcomeKind() const;

signals:
    // Another notifier, or its signed-in user changed.
    void authChanged();
    void titleChanged();
    void stateChanged();
    void finished(bool succeeded, const QString& message);

protected:
    explicit FormViewModel(QObject* parent = nullptr) : QObject(parent) {}

    const ActingUser& actingUser() const { return m_user; }
    void setTitle(const QString& title);
    void setErrorText(const QString& text);

    // Runs one write: `saving` while it runs; a failure becomes errorText
    // ("حدث خطأ: …", the cause logged under `logContext`); then stateChanged
    // and `finished`. True when written. A second save while one runs is
    // ignored (false, nothing finished).
    bool runSave(const std::function<void(AppDatabase&)>& write, const QString& doneMessage, const char* logContext);
    // The two halves of runSave, for a save that ends later (a worker):
    // beginSave clears errorText and sets `saving`, giving the database (none,
    // and nothing begun, while a save runs or without a database, which is
    // reported); endSave tells the outcome. Whatever set errorText in between
    // stays on success.
    AppDatabase* beginSave();
    bool endSave(const std::optional<QString>& failure, const QString& doneMessage);
    // The outcome without a write: a refusal (errorText, finished false) or a
    // success, plain or with a reservation (the warning tone). Both end a save.
    bool fail(const QString& message);
    bool succeed(const QString& message);
    bool succeedWithWarning(const QString& message);
    // A save the fields refused: the old failure goes, the fields say why. False.
    bool showFieldProblems();

private:
    enum class Outcome { none, success, warning, error };
    bool finish(Outcome outcome, const QString& message);

    ActingUser m_user;
    QString m_title;
    QString m_error;
    bool m_saving = false;
    Outcome m_outcome = Outcome::none;
};

}  // namespace ledgra
