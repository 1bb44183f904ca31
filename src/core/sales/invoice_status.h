#pragma once

#include <QString>

namespace ledgra {

// The status words an invoice row stores.
namespace invoice_status {
inline const QString paid = QStringLiteral("paid");
inline const QString credit = QStringLiteral("credit");
inline const QString pending = QStringLiteral("pending");
inline const QString refunded = QStringLiteral("refunded");
inline const QString cancelled = QStringLiteral("cancelled");

// SQL condition for an invoice settled in full when it was sold, refunded
// since or not: a refund keeps the payment columns, and a sale was left on
// credit exactly when its credit payment fell short of the total.
inline const QString soldPaidSql = QStringLiteral(
    "(status = 'paid' OR (status = 'refunded' AND NOT (payment_method = 'credit' AND paid_amount < total)))");
// SQL condition for an invoice that took money at the till (held ones took none).
inline const QString soldSql = QStringLiteral("status IN ('paid', 'credit', 'refunded')");
}  // namespace invoice_status

// "مدفوعة", "آجل", "مرتجع", "ملغاة", "معلقة"; any other status shows as itself.
QString invoiceStatusLabel(const QString& status);

// How a status is drawn: the list badge's icon and tone, and the tone of the
// details header. Tones name theme roles: success, info, danger, warning, primary.
struct InvoiceStatusLook {
    QString icon;
    QString tone;
    QString headerTone;
    bool operator==(const InvoiceStatusLook&) const = default;
};
InvoiceStatusLook invoiceStatusLook(const QString& status);

}  // namespace ledgra
