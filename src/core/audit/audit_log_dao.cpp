/*
 * Keeps the audit vocabulary and writes it. The helpers in audit build the label and detail text
 * for an entry, and AuditLogDao inserts rows into the audit table through the generic row helpers
 * and reads back the newest ones. withApprover is the only helper that queries the database.
 */
#include "audit_log_dao.h"

#include "core/database/table_ops.h"
#include "core/formatting/currency_utils.h"

namespace ledgra {

namespace audit {

QString displayName(const QString& action) {
    // Built once, on the first call; the keys are the stored action strings.
    static const QMap<QString, QString> names{
        {QStringLiteral("sale_completed"), QStringLiteral("تم بيع فاتورة")},
        {QStringLiteral("customer_payment"), QStringLiteral("تسديد دفعة عميل")},
        {QStringLiteral("login"), QStringLiteral("تسجيل دخول")},
        {QStringLiteral("logout"), QStringLiteral("تسجيل خروج")},
        {QStringLiteral("refund_created"), QStringLiteral("تم تسجيل مرتجع")},
        {pinLockout, QStringLiteral("إيقاف مؤقت لإدخال الرمز السري")},
        {stockCorrected, QStringLiteral("تعديل المخزون يدويًا")},
        {heldInvoiceDeleted, QStringLiteral("حذف فاتورة معلقة")},
        {discountApproved, QStringLiteral("موافقة على خصم")},
        {userCreated, QStringLiteral("إضافة مستخدم")},
        {userUpdated, QStringLiteral("تعديل مستخدم")},
        {pinChanged, QStringLiteral("تغيير رمز سري")},
        {settingsChanged, QStringLiteral("تعديل الإعدادات")},
        {backupCreated, QStringLiteral("نسخة احتياطية")},
        {restoreCompleted, QStringLiteral("استعادة نسخة احتياطية")},
        {catalogImported, QStringLiteral("استيراد منتجات")},
    };
    if (auto it = names.constFind(action); it != names.cend()) return *it;
    // For actions missing from the map, underscores become spaces and outer spaces are trimmed, so
    // "price_changed" shows as "price changed".
    QString words = action;
    return words.replace(u'_', u' ').trimmed();
}

QString customerPaymentDetails(const QString& customerName, std::int64_t amountCents) {
    // Always two decimals and the default symbol, whatever the shop's display settings.
    return QStringLiteral("سداد من %1: %2").arg(customerName, CurrencyUtils::formatCents(amountCents));
}

QString withApprover(AppDatabase& db, const QString& details, std::optional<std::int64_t> approverId) {
    if (!approverId) return details;
    // The statement comes from the connection by reference and is reset after one step, so it is
    // ready for its next use.
    auto& st = db.connection().prepare(QStringLiteral("SELECT name FROM users WHERE id = ?"));
    st.bindAll({*approverId});
    const QString name = st.step() ? st.textValue(0) : QString();
    st.reset();
    // With no matching row or an empty name, the approver id itself is shown, for example the
    // number 7 for id 7.
    return details + QStringLiteral(" - بموافقة: ") + (name.isEmpty() ? QString::number(*approverId) : name);
}

QString pinLockoutDetails(int misses, int waitSeconds) {
    return QStringLiteral("%1 محاولات خاطئة متتالية، إيقاف الإدخال %2 ثانية").arg(misses).arg(waitSeconds);
}

}  // namespace audit

std::int64_t AuditLogDao::log(const QString& action, const QString& entityType, std::int64_t entityId,
                              const std::optional<QString>& details, const std::optional<std::int64_t>& userId) {
    AuditLogCompanion row;
    // Details and userId left as std::nullopt are passed through empty; created_at is not set
    // here.
    row.set(&AuditLogData::action, action)
        .set(&AuditLogData::entityType, entityType)
        .set(&AuditLogData::entityId, entityId)
        .set(&AuditLogData::details, details)
        .set(&AuditLogData::userId, userId);
    // Returns what db::insertRow reports for the new row.
    return db::insertRow(m_db.connection(), row);
}

std::vector<AuditLogData> AuditLogDao::recent() {
    // id breaks ties between entries of the same second, newest first.
    return db::selectRows<AuditLogData>(m_db.connection(), {}, {}, QStringLiteral("created_at DESC, id DESC"), 100);
}

}  // namespace ledgra
