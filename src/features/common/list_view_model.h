#pragma once

#include "view_model_support.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace ledgra {

// The base of the list models that act for the signed-in user: the acting
// user (`auth`) and the outcome of a write on a row (a delete, a resume), told
// once as `finished(succeeded, message)` — the signal forms send too.
class ListViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    // Who acts: the services check their stored role and name them in the audit log.
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
public:
    AuthNotifier* auth() const { return m_user.notifier(); }
    void setAuth(AuthNotifier* auth);

signals:
    // Another notifier, or its signed-in user changed.
    void authChanged();
    void finished(bool succeeded, const QString& message);

protected:
    using QAbstractListModel::QAbstractListModel;

    const ActingUser& actingUser() const { return m_user; }
    // Runs one write (a failure: "حدث خطأ: …", the cause logged under
    // `logContext`) and tells the outcome. True when written.
    bool runWrite(const std::function<void(AppDatabase&)>& write, const QString& doneMessage, const char* logContext);
    // Tells an outcome (a refusal, or a success without a write) and returns it.
    bool report(bool succeeded, const QString& message);

private:
    ActingUser m_user;
};

}  // namespace ledgra
