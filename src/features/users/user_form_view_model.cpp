#include "user_form_view_model.h"

#include "core/auth/pin_rules.h"
#include "core/auth/users_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ledgra {

namespace {
const QString kFailurePrefix = QStringLiteral("خطأ: ");
}

UserFormViewModel::UserFormViewModel(QObject* parent) : QObject(parent) {
    if (AppDatabase* db = DatabaseProvider::current()) {
        failureOf([&] { m_pinLength = UserAccounts(*db).pinLength(); }, kFailurePrefix, "reading pin_length");
    }
    connect(&m_worker, &QFutureWatcherBase::finished, this, [this] {
        std::optional<PreparedPin> prepared;
        try {
            prepared = m_worker.result();
        } catch (const std::exception& e) {
            qWarning("preparing a PIN failed: %s", e.what());
        }
        if (!prepared) return fail(kFailurePrefix + QStringLiteral("حدث خطأ أثناء تجهيز الرمز السري"));
        commit(prepared, m_rivals);
    });
}

void UserFormViewModel::setUserId(qint64 id) {
    m_id = id;
    m_name.clear();
    m_pin.clear();
    m_role = UserRole::cashier;
    m_active = true;
    m_error.clear();
    m_nameError.clear();
    m_pinError.clear();
    AppDatabase* db = DatabaseProvider::current();
    if (id > 0 && db) {
        std::optional<User> user;
        const auto failure =
            failureOf([&] { user = db->usersDao().getById(id); }, QStringLiteral("حدث خطأ: "), "loading a user");
        if (failure) {
            m_error = *failure;
        } else if (!user || user->isDeleted) {
            m_error = QStringLiteral("المستخدم غير موجود");
        } else {
            m_name = user->name;
            m_role = roleFromText(user->role);
            m_active = user->isActive;
        }
    }
    emit loaded();
    emit roleChanged();
    emit stateChanged();
}

QString UserFormViewModel::title() const {
    return editing() ? QStringLiteral("تعديل مستخدم") : QStringLiteral("إضافة كاشير أو مستخدم");
}

QString UserFormViewModel::saveText() const {
    return editing() ? QStringLiteral("حفظ التعديلات") : QStringLiteral("إضافة المستخدم");
}

QString UserFormViewModel::saveIcon() const {
    return editing() ? QStringLiteral("save") : QStringLiteral("person_add");
}

QString UserFormViewModel::pinLabel() const {
    return editing() ? QStringLiteral("رمز سري جديد (اتركه فارغاً بدون تغيير)") : QStringLiteral("الرمز السري");
}

void UserFormViewModel::setRole(const QString& role) {
    const UserRole next = roleFromText(role);
    if (next == m_role) return;
    m_role = next;
    emit roleChanged();
}

void UserFormViewModel::setActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    emit roleChanged();
}

QString UserFormViewModel::activeSubtitle() const {
    return m_role == UserRole::cashier ? QStringLiteral("الكاشير يستطيع تسجيل الدخول وفتح وردية خاصة به")
                                       : roleLabel(m_role);
}

QVariantList UserFormViewModel::roleOptions() {
    QVariantList options;
    const std::pair<UserRole, const char*> roles[] = {
        {UserRole::admin, "admin_panel_settings"}, {UserRole::manager, "manage_accounts"}, {UserRole::cashier, "point_of_sale"}};
    for (const auto& [role, icon] : roles)
        options << QVariantMap{{QStringLiteral("value"), roleName(role)},
                               {QStringLiteral("label"), roleLabel(role)},
                               {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    return options;
}

void UserFormViewModel::fail(const QString& text) {
    m_saving = false;
    m_error = text;
    emit stateChanged();
}

bool UserFormViewModel::save() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || m_saving) return false;
    m_error.clear();
    if (!m_auth || m_auth->role() != UserRole::admin) {
        fail(QStringLiteral("إدارة المستخدمين لمدير النظام فقط"));
        return false;
    }
    m_nameError = UserAccounts::nameProblem(m_name);
    m_pinError = editing() && m_pin.isEmpty() ? QString() : pin_rules::problem(m_pin, m_pinLength);
    if (!m_nameError.isEmpty() || !m_pinError.isEmpty()) {
        emit stateChanged();
        return false;
    }
    m_draft = UserDraft{m_id, m_name, m_pin, m_role, m_active};  // what the worker's PIN belongs to
    const UserDraft& draft = m_draft;
    QString problem;
    if (const auto failure = failureOf([&] { problem = UserAccounts(*db).draftProblem(draft); }, kFailurePrefix,
                                       "checking a user before saving")) {
        fail(*failure);
        return false;
    }
    if (!problem.isEmpty()) {
        fail(kFailurePrefix + problem);
        return false;
    }
    m_saving = true;
    emit stateChanged();
    if (m_pin.isEmpty()) {
        commit(std::nullopt, {});
        return true;
    }
    if (const auto failure =
            failureOf([&] { m_rivals = UserAccounts(*db).pinRivals(m_id); }, kFailurePrefix, "reading active users")) {
        fail(*failure);
        return false;
    }
    m_worker.setFuture(QtConcurrent::run(
        [pin = m_draft.pin, rivals = m_rivals] { return UserAccounts::preparePin(pin, rivals); }));
    return true;
}

void UserFormViewModel::commit(const std::optional<PreparedPin>& pin, const std::vector<User>& rivals) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return fail(kFailurePrefix + QStringLiteral("قاعدة البيانات غير متاحة"));
    const bool wasEditing = m_draft.id > 0;
    const auto failure =
        failureOf([&] { UserAccounts(*db).save(m_draft, pin, rivals, m_auth ? m_auth->userId() : std::nullopt); },
                  kFailurePrefix, "saving a user");
    m_draft.pin.fill(u'0');
    m_draft.pin.clear();
    m_saving = false;
    if (failure) return fail(*failure);
    m_pin.fill(u'0');
    m_pin.clear();
    emit stateChanged();
    emit saved(wasEditing ? QStringLiteral("تم تحديث المستخدم") : QStringLiteral("تم إضافة المستخدم"));
}

}  // namespace ledgra
