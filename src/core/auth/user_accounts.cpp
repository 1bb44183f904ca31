/*
 * Validates and writes staff accounts and PIN changes. A caller reads pinRivals, hashes the typed
 * PIN with preparePin off the database thread, then calls save or changePin. These rerun the
 * checks inside one transaction: permission, draft rules, whether the rivals read earlier still
 * match the rivals now, and only then the taken flag. Each write goes with its audit-log entry in
 * the same transaction, so a refused check leaves nothing written.
 */
#include "user_accounts.h"

#include "core/audit/audit_log_dao.h"
#include "core/errors/app_error.h"
#include "permissions.h"
#include "core/settings/settings_dao.h"
#include "pin_hasher.h"
#include "pin_rules.h"
#include "users_dao.h"

namespace ledgra {

namespace {
// Deactivated or deleted administrators do not count toward keeping one administrator.
bool isActiveAdmin(const User& user) {
    return user.isActive && !user.isDeleted && user.role == roleName(UserRole::admin);
}
}  // namespace

QString UserAccounts::nameProblem(const QString& name) {
    return name.trimmed().isEmpty() ? QStringLiteral("الاسم مطلوب") : QString();
}

int UserAccounts::pinLength() {
    return pin_rules::lengthOf(SettingsReader(m_db.settingsDao().getAll()));
}

// These are the active users in activeUsers' id order without the account itself, so a user
// keeping their own PIN is not a clash.
std::vector<User> UserAccounts::pinRivals(std::int64_t userId) {
    std::vector<User> rivals = m_db.usersDao().activeUsers();
    std::erase_if(rivals, [userId](const User& u) { return u.id == userId; });
    return rivals;
}

PreparedPin UserAccounts::preparePin(const QString& pin, const std::vector<User>& rivals) {
    PreparedPin prepared;
    // Every rival is checked (no early exit), as at sign-in.
    for (const auto& user : rivals) prepared.m_taken = PinHasher::verify(pin, user.pinCode) || prepared.m_taken;
    prepared.m_pinCode = PinHasher::hash(pin);
    return prepared;
}

QString UserAccounts::draftProblem(const UserDraft& draft) {
    if (auto problem = nameProblem(draft.name); !problem.isEmpty()) return problem;
    std::optional<User> stored;
    if (draft.id > 0) {
        stored = m_db.usersDao().getById(draft.id);
        if (!stored || stored->isDeleted) return QStringLiteral("المستخدم غير موجود");
    }
    // An empty PIN skips the rules only for an existing account. A new one (no stored row) always
    // goes through them, and an empty PIN fails the length check there, so each new account that
    // passes has a PIN.
    if (!draft.pin.isEmpty() || !stored) {
        if (auto problem = pin_rules::problem(draft.pin, pinLength()); !problem.isEmpty()) return problem;
    }
    // A deactivated account's PIN may meanwhile belong to someone else; it
    // comes back only with a PIN checked now.
    if (stored && !stored->isActive && draft.active && draft.pin.isEmpty())
        return QStringLiteral("أدخل رمزاً سرياً جديداً لإعادة تفعيل الحساب");
    // Demoting or deactivating an active administrator is refused unless another active, undeleted
    // administrator exists. Edits that keep such an account an active administrator skip the
    // lookup.
    if (stored && isActiveAdmin(*stored) && (draft.role != UserRole::admin || !draft.active)) {
        const auto active = m_db.usersDao().activeUsers();
        const bool anotherAdmin = std::any_of(active.begin(), active.end(), [&](const User& u) {
            return u.id != stored->id && isActiveAdmin(u);
        });
        if (!anotherAdmin) return QStringLiteral("لا يمكن إيقاف آخر مدير نظام نشط أو تغيير دوره");
    }
    return {};
}

void UserAccounts::checkRivalsUnchanged(std::int64_t userId, const std::vector<User>& rivalsSeen) {
    const auto now = pinRivals(userId);
    // Both lists come from activeUsers sorted by id, so a pairwise comparison in order catches any
    // user added, removed, deactivated or given a new hash since the PIN was prepared. For
    // example, seen [(2,h2),(5,h5)] against now [(2,h2),(5,h5')] fails at the second pair.
    auto sameSignIn = [](const User& a, const User& b) { return a.id == b.id && a.pinCode == b.pinCode; };
    if (!std::equal(now.begin(), now.end(), rivalsSeen.begin(), rivalsSeen.end(), sameSignIn))
        throw AppError(QStringLiteral("تغيرت بيانات المستخدمين أثناء الحفظ، حاول مرة أخرى"),
                       QStringLiteral("the active users changed while a PIN was being checked"));
}

std::int64_t UserAccounts::save(const UserDraft& draft, const std::optional<PreparedPin>& pin,
                                const std::vector<User>& rivalsSeen, std::optional<std::int64_t> actingUserId) {
    return m_db.transaction([&]() -> std::int64_t {
        requirePermission(m_db, actingUserId, Permission::manageUsers);
        if (auto problem = draftProblem(draft); !problem.isEmpty()) throw AppError(problem);
        const bool newPin = !draft.pin.isEmpty();
        // draftProblem has already required a PIN for a new account, so for id 0 newPin is true
        // and pin is checked here before the insert dereferences it.
        if (newPin && (!pin || !pin->ready()))
            throw AppError(QStringLiteral("حدث خطأ أثناء تجهيز الرمز السري"), QStringLiteral("PIN not prepared"));
        // A PIN for an account left inactive is not compared with rivals. Reactivation without a
        // new PIN fails in draftProblem, so an account turns active only with a PIN checked here.
        if (newPin && draft.active) {
            checkRivalsUnchanged(draft.id, rivalsSeen);
            if (pin->taken()) throw AppError(QStringLiteral("الرمز السري مستخدم لحساب آخر، اختر رمزاً غيره"));
        }
        auto& auditLog = m_db.auditLogDao();
        if (draft.id == 0) {
            const auto id = m_db.usersDao().insertUser(UsersCompanion()
                                                           .set(&User::name, draft.name.trimmed())
                                                           .set(&User::pinCode, pin->m_pinCode)
                                                           .set(&User::role, roleName(draft.role))
                                                           .set(&User::isActive, draft.active)
                                                           .set(&User::isDeleted, false));
            auditLog.log(audit::userCreated, QStringLiteral("user"), id,
                      draft.name.trimmed() + QStringLiteral(" - ") + roleLabel(draft.role), actingUserId);
            return id;
        }
        // draftProblem above found this row, not deleted, in the same transaction.
        User user = *m_db.usersDao().getById(draft.id);
        const User before = user;
        user.name = draft.name.trimmed();
        user.role = roleName(draft.role);
        user.isActive = draft.active;
        if (newPin) user.pinCode = pin->m_pinCode;
        m_db.usersDao().updateUser(user);
        QStringList changes;
        if (before.name != user.name) changes << QStringLiteral("الاسم: %1 ← %2").arg(before.name, user.name);
        if (before.role != user.role)
            changes << QStringLiteral("الدور: %1 ← %2")
                           .arg(roleLabel(roleFromText(before.role)), roleLabel(roleFromText(user.role)));
        if (before.isActive != user.isActive)
            changes << (user.isActive ? QStringLiteral("تفعيل الحساب") : QStringLiteral("إيقاف الحساب"));
        if (newPin) changes << QStringLiteral("رمز سري جديد");
        // A save that changes nothing still rewrites the row but adds no audit entry.
        if (!changes.isEmpty())
            auditLog.log(audit::userUpdated, QStringLiteral("user"), user.id,
                      user.name + QStringLiteral(": ") + changes.join(QStringLiteral("، ")), actingUserId);
        return user.id;
    });
}

void UserAccounts::changePin(std::int64_t userId, const PreparedPin& pin, const std::vector<User>& rivalsSeen,
                             std::optional<std::int64_t> actingUserId) {
    m_db.transaction([&] {
        // Someone else's PIN is an administrator's to replace; one's own needs
        // only to be signed in (the screen asked for the current PIN).
        if (actingUserId != userId || !storedRole(m_db, actingUserId))
            requirePermission(m_db, actingUserId, Permission::manageUsers);
        // The user must exist and not be deleted. Unlike save, the rivals check runs whether or
        // not the account is active.
        const auto user = m_db.usersDao().getById(userId);
        if (!user || user->isDeleted) throw AppError(QStringLiteral("المستخدم غير موجود"));
        if (!pin.ready()) throw AppError(QStringLiteral("حدث خطأ أثناء تجهيز الرمز السري"), QStringLiteral("PIN not prepared"));
        checkRivalsUnchanged(userId, rivalsSeen);
        if (pin.taken()) throw AppError(QStringLiteral("الرمز السري مستخدم لحساب آخر، اختر رمزاً غيره"));
        m_db.usersDao().setPinCode(userId, pin.m_pinCode);
        m_db.auditLogDao().log(audit::pinChanged, QStringLiteral("user"), userId, user->name, actingUserId);
    });
}

}  // namespace ledgra
