/*
 * Backs the account form. setUserId either loads an existing account or resets the form for a new
 * one. save checks the fields and the account rules on the calling thread. It then prepares the
 * PIN with QtConcurrent, and the watcher's finished signal leads to commit, which writes the
 * account and wipes the PIN copies. m_draft and m_rivals are captured at save time, so the
 * worker's result is applied to the same draft and the same rival list it was computed for. When
 * an edit leaves the PIN empty, the worker is skipped and commit runs at once.
 */
#include "user_form_view_model.h"

#include "core/auth/pin_rules.h"
#include "core/auth/users_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ledgra {

UserFormViewModel::UserFormViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(QStringLiteral("إضافة كاشير أو مستخدم"));
    // The returned failure is not used, so if the read fails m_pinLength keeps its default of 4.
    failureOnDatabase([&](AppDatabase& db) { m_pinLength = UserAccounts(db).pinLength(); }, "reading pin_length");
    connect(&m_worker, &QFutureWatcherBase::finished, this, [this] {
        std::optional<PreparedPin> prepared;
        try {
            // An exception thrown by preparePin reaches this point through result(); it leaves
            // prepared empty, and the save then ends as a failure.
            prepared = m_worker.result();
        } catch (const std::exception& e) {
            qWarning("preparing a PIN failed: %s", e.what());
        }
        if (!prepared) {
            fail(errorPrefix() + QStringLiteral("تعذر تجهيز الرمز السري"));
            return;
        }
        // The rivals are the ones read in save, not read again, so the hash is checked against the
        // same set it was compared with.
        commit(prepared, m_rivals);
    });
}

// Every field and error is reset before loading, so switching to another account, or to 0, leaves
// no name, PIN or error behind.
void UserFormViewModel::setUserId(qint64 id) {
    m_id = id;
    m_name.clear();
    m_pin.clear();
    m_role = UserRole::cashier;
    m_active = true;
    m_nameError.clear();
    m_pinError.clear();
    QString error;
    AppDatabase* db = DatabaseProvider::current();
    // An id of 0 or below means a new account, and nothing is read.
    if (id > 0 && db) {
        std::optional<User> user;
        const auto failure = failureOf([&] { user = db->usersDao().getById(id); }, "loading a user");
        if (failure) {
            error = *failure;
        } else if (!user || user->isDeleted) {
            error = QStringLiteral("المستخدم غير موجود");
        } else {
            m_name = user->name;
            m_role = roleFromText(user->role);
            m_active = user->isActive;
        }
    }
    setTitle(editing() ? QStringLiteral("تعديل مستخدم") : QStringLiteral("إضافة كاشير أو مستخدم"));
    setErrorText(error);
    emit loaded();
    // roleChanged is needed because role and active were changed here without their setters.
    emit roleChanged();
    emit stateChanged();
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
    // active shares the roleChanged notification with role and activeSubtitle.
    emit roleChanged();
}

QString UserFormViewModel::activeSubtitle() const {
    return m_role == UserRole::cashier ? QStringLiteral("الكاشير يستطيع تسجيل الدخول وفتح وردية خاصة به")
                                       : roleLabel(m_role);
}

QVariantList UserFormViewModel::roleOptions() {
    QVariantList options;
    // The options are listed admin, manager, cashier, and each option's value is the stored role
    // name.
    const std::pair<UserRole, const char*> roles[] = {
        {UserRole::admin, "admin_panel_settings"}, {UserRole::manager, "manage_accounts"}, {UserRole::cashier, "point_of_sale"}};
    for (const auto& [role, icon] : roles)
        options << QVariantMap{{QStringLiteral("value"), roleName(role)},
                               {QStringLiteral("label"), roleLabel(role)},
                               {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    return options;
}

bool UserFormViewModel::save() {
    if (saving()) return false;
    if (actingUser().role() != UserRole::admin) return fail(QStringLiteral("إدارة المستخدمين لمدير النظام فقط"));
    m_nameError = UserAccounts::nameProblem(m_name);
    // An edit with an empty PIN keeps the old PIN and is not checked; a new account always has its
    // PIN checked against the length.
    m_pinError = editing() && m_pin.isEmpty() ? QString() : pin_rules::problem(m_pin, m_pinLength);
    if (!m_nameError.isEmpty() || !m_pinError.isEmpty()) return showFieldProblems();
    // The snapshot means edits made to the fields while the worker runs do not change what gets
    // written.
    m_draft = UserDraft{m_id, m_name, m_pin, m_role, m_active};  // what the worker's PIN belongs to
    QString problem;
    if (const auto failure = failureOnDatabase(
            [&](AppDatabase& db) {
                problem = UserAccounts(db).draftProblem(m_draft);
                // Rivals are read only when a PIN is being set and the draft has passed the rules.
                if (problem.isEmpty() && !m_pin.isEmpty()) m_rivals = UserAccounts(db).pinRivals(m_id);
            },
            "checking a user before saving"))
        return fail(*failure);
    if (!problem.isEmpty()) return fail(errorPrefix() + problem);
    // beginSave is reached only after every check has passed, so an early refusal never enters the
    // saving state.
    if (!beginSave()) return false;
    if (m_pin.isEmpty()) {
        // Without a PIN, commit runs synchronously with no prepared PIN and no rivals, and save
        // still reports that it started.
        commit(std::nullopt, {});
        return true;
    }
    m_worker.setFuture(QtConcurrent::run(
        [pin = m_draft.pin, rivals = m_rivals] { return UserAccounts::preparePin(pin, rivals); }));
    return true;
}

void UserFormViewModel::commit(const std::optional<PreparedPin>& pin, const std::vector<User>& rivals) {
    const bool wasEditing = m_draft.id > 0;
    const auto failure = failureOnDatabase(
        [&](AppDatabase& db) { UserAccounts(db).save(m_draft, pin, rivals, actingUser().id()); }, "saving a user");
    // The draft's PIN is overwritten with zeros before being cleared, whether or not the write
    // failed.
    m_draft.pin.fill(u'0');
    m_draft.pin.clear();
    // The typed PIN is wiped only on success, so a failed save can be retried without typing it
    // again.
    if (!failure) {
        m_pin.fill(u'0');
        m_pin.clear();
    }
    endSave(failure, wasEditing ? QStringLiteral("تم تحديث المستخدم") : QStringLiteral("تم إضافة المستخدم"));
}

}  // namespace ledgra
