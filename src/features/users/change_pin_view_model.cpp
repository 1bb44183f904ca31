#include "change_pin_view_model.h"

#include "core/auth/pin_rules.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "features/auth/pin_login_view_model.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ledgra {

namespace {
const QString kFailurePrefix = QStringLiteral("خطأ: ");

void wipe(QString& text) {
    text.fill(u'0');
    text.clear();
}
}  // namespace

ChangePinViewModel::ChangePinViewModel(QObject* parent) : QObject(parent) {
    if (AppDatabase* db = DatabaseProvider::current())
        failureOf([&] { m_pinLength = UserAccounts(*db).pinLength(); }, kFailurePrefix, "reading pin_length");
    connect(&m_worker, &QFutureWatcherBase::finished, this, [this] {
        try {
            commit(m_worker.result());
        } catch (const std::exception& e) {
            qWarning("preparing a PIN failed: %s", e.what());
            fail(QStringLiteral("حدث خطأ أثناء تجهيز الرمز السري"));
        }
    });
}

void ChangePinViewModel::setAuth(AuthNotifier* auth) {
    if (m_auth == auth) return;
    if (m_auth) disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    if (m_auth) connect(m_auth, &AuthNotifier::stateChanged, this, &ChangePinViewModel::authChanged);
    emit authChanged();
}

QString ChangePinViewModel::userName() const {
    const QString name = m_auth ? m_auth->userName() : QString();
    return name.isEmpty() ? QStringLiteral("مستخدم") : name;
}

QString ChangePinViewModel::roleText() const {
    const QString label = m_auth ? m_auth->roleLabel() : QString();
    return label.isEmpty() ? QStringLiteral("جلسة نشطة") : label;
}

bool ChangePinViewModel::validate() {
    m_currentError = m_current.trimmed().size() < pin_rules::kShortest ? QStringLiteral("أدخل الرمز الحالي") : QString();
    m_newError = pin_rules::problem(m_new.trimmed(), m_pinLength);
    if (m_newError.isEmpty() && m_new.trimmed() == m_current.trimmed())
        m_newError = QStringLiteral("اختار رمزاً مختلفاً عن الحالي");
    m_confirmError = m_confirm != m_new ? QStringLiteral("التأكيد غير مطابق") : QString();
    return m_currentError.isEmpty() && m_newError.isEmpty() && m_confirmError.isEmpty();
}

void ChangePinViewModel::fail(const QString& message) {
    m_saving = false;
    m_error = kFailurePrefix + message;
    wipe(m_pending);
    emit stateChanged();
}

bool ChangePinViewModel::save() {
    if (m_saving) return false;
    m_error.clear();
    const bool valid = validate();
    emit stateChanged();
    if (!valid) return false;
    if (!m_auth || !m_auth->userId()) {
        fail(QStringLiteral("لا توجد جلسة مستخدم نشطة"));
        return false;
    }
    if (const qint64 wait = std::max(m_auth->lockoutRemainingMs(), m_auth->newPinCheckWaitMs()); wait > 0) {
        fail(PinLoginViewModel::lockoutMessage(wait));
        return false;
    }
    m_saving = true;
    m_userId = *m_auth->userId();
    m_pending = m_new.trimmed();
    emit stateChanged();
    m_auth->beginCheckUserPin(m_userId, m_current.trimmed(),
                              [self = QPointer<ChangePinViewModel>(this)](AuthNotifier::LoginResult result) {
                                  if (self) self->onCurrentChecked(result);
                              });
    return true;
}

void ChangePinViewModel::onCurrentChecked(AuthNotifier::LoginResult result) {
    switch (result) {
        case AuthNotifier::LoginResult::success: break;
        case AuthNotifier::LoginResult::wrongPin: return fail(QStringLiteral("كلمة السر الحالية غير صحيحة"));
        case AuthNotifier::LoginResult::lockedOut:
            return fail(PinLoginViewModel::lockoutMessage(m_auth ? m_auth->lockoutRemainingMs() : 0));
        case AuthNotifier::LoginResult::failed: return fail(QStringLiteral("المستخدم غير موجود"));
    }
    AppDatabase* db = DatabaseProvider::current();
    if (!db || !m_auth) return fail(QStringLiteral("قاعدة البيانات غير متاحة"));
    // The answer to this check says whether someone else has the new PIN: counted.
    m_auth->countNewPinCheck();
    const auto failure = failureOf([&] { m_rivals = UserAccounts(*db).pinRivals(m_userId); }, QString(),
                                   "reading active users for a PIN change");
    if (failure) return fail(*failure);
    m_worker.setFuture(QtConcurrent::run(
        [pin = m_pending, rivals = m_rivals] { return UserAccounts::preparePin(pin, rivals); }));
}

void ChangePinViewModel::commit(const PreparedPin& pin) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return fail(QStringLiteral("قاعدة البيانات غير متاحة"));
    const auto failure =
        failureOf([&] { UserAccounts(*db).changePin(m_userId, pin, m_rivals, m_auth ? m_auth->userId() : std::nullopt); },
                  QString(), "changing a PIN");
    if (failure) return fail(*failure);
    m_saving = false;
    wipe(m_pending);
    wipeFields();
    emit stateChanged();
    emit changed(QStringLiteral("تم تغيير كلمة السر"));
}

void ChangePinViewModel::wipeFields() {
    wipe(m_current);
    wipe(m_new);
    wipe(m_confirm);
    emit fieldsChanged();
}

}  // namespace ledgra
