/*
 * Maps a stored invoice status word to its Arabic label and to the icon and theme tones used to
 * draw it. Both functions compare against the invoice_status constants in turn and have a fallback
 * for any other word.
 */
#include "invoice_status.h"

namespace ledgra {

// The comparison is exact and case-sensitive, so "Paid" matches no constant and is returned
// unchanged.
QString invoiceStatusLabel(const QString& status) {
    if (status == invoice_status::paid) return QStringLiteral("مدفوعة");
    if (status == invoice_status::credit) return QStringLiteral("آجل");
    if (status == invoice_status::refunded) return QStringLiteral("مرتجع");
    if (status == invoice_status::cancelled) return QStringLiteral("ملغاة");
    if (status == invoice_status::pending) return QStringLiteral("معلقة");
    return status;
}

InvoiceStatusLook invoiceStatusLook(const QString& status) {
    if (status == invoice_status::paid) return {QStringLiteral("check"), QStringLiteral("success"), QStringLiteral("success")};
    if (status == invoice_status::credit)
        return {QStringLiteral("account_balance_wallet"), QStringLiteral("info"), QStringLiteral("primary")};
    if (status == invoice_status::refunded) return {QStringLiteral("undo"), QStringLiteral("danger"), QStringLiteral("danger")};
    if (status == invoice_status::cancelled)
        return {QStringLiteral("pending"), QStringLiteral("warning"), QStringLiteral("warning")};
    // Pending and every unknown status end here: a warning-toned badge with a primary-toned
    // details header.
    return {QStringLiteral("pending"), QStringLiteral("warning"), QStringLiteral("primary")};
}

}  // namespace ledgra
