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
