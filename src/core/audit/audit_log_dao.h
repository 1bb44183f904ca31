#pragma once

#include "core/database/app_database.h"

#include <optional>
#include "core/database/tables/service_tables.h"

namespace ledgra {

// The actions the system writes to the audit log.
namespace audit {
inline const QString saleCompleted = QStringLiteral("sale_completed");
inline const QString refundCompleted = QStringLiteral("refund_completed");
inline const QString customerPayment = QStringLiteral("customer_payment");
// The PIN keypad stopped taking PINs after repeated wrong ones (no PIN is recorded).
inline const QString pinLockout = QStringLiteral("pin_lockout");
// A product's stock figure typed over the stored one.
inline const QString stockCorrected = QStringLiteral("stock_corrected");
inline const QString heldInvoiceDeleted = QStringLiteral("held_invoice_deleted");
inline const QString discountApproved = QStringLiteral("discount_approved");
inline const QString userCreated = QStringLiteral("user_created");
inline const QString userUpdated = QStringLiteral("user_updated");
inline const QString pinChanged = QStringLiteral("pin_changed");  // never the PIN itself
inline const QString settingsChanged = QStringLiteral("settings_changed");
inline const QString backupCreated = QStringLiteral("backup_created");
inline const QString restoreCompleted = QStringLiteral("restore_completed");
inline const QString catalogImported = QStringLiteral("catalog_imported");

// Arabic label shown for an action; unknown actions show their words.
QString displayName(const QString& action);
// "سداد من <name>: 150.00 ج.م"
QString customerPaymentDetails(const QString& customerName, std::int64_t amountCents);
// "5 محاولات خاطئة متتالية، إيقاف الإدخال 30 ثانية"
QString pinLockoutDetails(int misses, int waitSeconds);
// `details`, followed by " - بموافقة: <name>" when someone approved.
QString withApprover(AppDatabase& db, const QString& details, std::optional<std::int64_t> approverId);
}  // namespace audit

// Append-only log of notable business events.
class AuditLogDao {
public:
    explicit AuditLogDao(AppDatabase& db) : m_db(db) {}

    std::int64_t log(const QString& action, const QString& entityType, std::int64_t entityId,
                     const std::optional<QString>& details = std::nullopt,
                     const std::optional<std::int64_t>& userId = std::nullopt);
    // The 100 newest entries, newest first.
    std::vector<AuditLogData> recent();

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
