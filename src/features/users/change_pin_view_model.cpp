/*
 * Changes the signed-in user's PIN in three stages. save() validates the fields and asks the auth
 * notifier to check the current PIN asynchronously. onCurrentChecked then reads the other users'
 * PIN data and prepares the new PIN on a worker thread, and commit writes it once the worker
 * finishes. m_pending, m_userId and m_rivals carry state between these stages, and every exit from
 * the stages wipes m_pending. The typed fields are wiped only after a successful change.
 */
#include "change_pin_view_model.h"

#include "core/auth/pin_rules.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "features/auth/pin_login_view_model.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ledgra {

namespace {
// Overwrites the characters before clearing: fill keeps the size and replaces each character, then
// clear empties the text.
void wipe(QString& text) {
    text.fill(u'0');
    text.clear();
}
}  // namespace

ChangePinViewModel::ChangePinViewModel(QObject* parent) : FormViewModel(parent) {
    // The returned failure is not checked here, so a failed read leaves m_pinLength at its
    // default.
    failureOnDatabase([&](AppDatabase& db) { m_pinLength = UserAccounts(db).pinLength(); }, "reading pin_length");
    // Runs on the GUI thread when the worker's future completes. An exception from preparing the
    // PIN becomes a refusal, which still wipes m_pending.
    connect(&m_worker, &QFutureWatcherBase::finished, this, [this] {
        try {
            commit(m_worker.result());
        } catch (const std::exception& e) {
            qWarning("preparing a PIN failed: %s", e.what());
            refuse(QStringLiteral("تعذر تجهيز الرمز السري"));
        }
    });
}

QString ChangePinViewModel::userName() const {
    const QString name = auth() ? auth()->userName() : QString();
    return name.isEmpty() ? QStringLiteral("مستخدم") : name;
}

QString ChangePinViewModel::roleText() const {
    const QString label = auth() ? auth()->roleLabel() : QString();
    return label.isEmpty() ? QStringLiteral("جلسة نشطة") : label;
}

bool ChangePinViewModel::validate() {
    // Only the length of the trimmed current PIN is checked here; whether it is correct is checked
    // later by the notifier.
    m_currentError = m_current.trimmed().size() < pin_rules::kShortest ? QStringLiteral("أدخل الرمز الحالي") : QString();
    m_newError = pin_rules::problem(m_new.trimmed(), m_pinLength);
    // The new PIN must also differ from the current one, compared after trimming.
    if (m_newError.isEmpty() && m_new.trimmed() == m_current.trimmed())
        m_newError = QStringLiteral("اختار رمزاً مختلفاً عن الحالي");
    // Confirmation is compared untrimmed, so "1234 " does not match "1234".
    m_confirmError = m_confirm != m_new ? QStringLiteral("التأكيد غير مطابق") : QString();
    return m_currentError.isEmpty() && m_newError.isEmpty() && m_confirmError.isEmpty();
}

void ChangePinViewModel::refuse(const QString& reason) {
    wipe(m_pending);
    fail(errorPrefix() + reason);
}

bool ChangePinViewModel::save() {
    if (saving()) return false;
    if (!validate()) return showFieldProblems();
    AuthNotifier* const notifier = auth();
    if (!notifier || !notifier->userId()) {
        refuse(QStringLiteral("لا توجد جلسة مستخدم نشطة"));
        return false;
    }
    // The longer of the two waits is used. For example, a lockout of 0 and a new-PIN check wait of
    // 30000 ms gives the message for 30000 ms.
    if (const qint64 wait = std::max(notifier->lockoutRemainingMs(), notifier->newPinCheckWaitMs()); wait > 0) {
        refuse(PinLoginViewModel::lockoutMessage(wait));
        return false;
    }
    if (!beginSave()) return false;
    m_userId = *notifier->userId();
    // The trimmed new PIN is kept in m_pending for the later stages, which do not read the fields
    // again.
    m_pending = m_new.trimmed();
    notifier->beginCheckUserPin(m_userId, m_current.trimmed(),
                                [self = QPointer<ChangePinViewModel>(this)](AuthNotifier::LoginResult result) {
                                    if (self) self->onCurrentChecked(result);
                                });
    return true;
}

void ChangePinViewModel::onCurrentChecked(AuthNotifier::LoginResult result) {
    switch (result) {
        case AuthNotifier::LoginResult::success: break;
        case AuthNotifier::LoginResult::wrongPin: return refuse(QStringLiteral("كلمة السر الحالية غير صحيحة"));
        case AuthNotifier::LoginResult::lockedOut:
            return refuse(PinLoginViewModel::lockoutMessage(auth() ? auth()->lockoutRemainingMs() : 0));
        case AuthNotifier::LoginResult::failed: return refuse(QStringLiteral("المستخدم غير موجود"));
    }
    // The notifier is checked again because it may have gone while the check ran.
    if (!auth()) return refuse(QStringLiteral("لا توجد جلسة مستخدم نشطة"));
    // The answer to this check says whether someone else has the new PIN: counted.
    auth()->countNewPinCheck();
    const auto failure = failureOnDatabase([&](AppDatabase& db) { m_rivals = UserAccounts(db).pinRivals(m_userId); },
                                           "reading active users for a PIN change");
    if (failure) {
        wipe(m_pending);
        fail(*failure);
        return;
    }
    // The pin and rivals are copied into the worker lambda, so it touches no members while it
    // runs.
    m_worker.setFuture(QtConcurrent::run(
        [pin = m_pending, rivals = m_rivals] { return UserAccounts::preparePin(pin, rivals); }));
}

void ChangePinViewModel::commit(const PreparedPin& pin) {
    const auto failure = failureOnDatabase(
        [&](AppDatabase& db) { UserAccounts(db).changePin(m_userId, pin, m_rivals, actingUser().id()); },
        "changing a PIN");
    wipe(m_pending);
    // On failure the typed fields stay, so the user can try again.
    if (!failure) wipeFields();
    endSave(failure, QStringLiteral("تم تغيير كلمة السر"));
}

void ChangePinViewModel::wipeFields() {
    wipe(m_current);
    wipe(m_new);
    wipe(m_confirm);
    emit fieldsChanged();
}

}  // namespace ledgra
