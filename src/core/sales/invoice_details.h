#pragma once

#include "core/customers/customer_contact_bundle.h"
#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"
#include "core/pos/pos_sale_settings.h"
#include "core/printing/receipt_data.h"

namespace ledgra {

// One stored invoice as the details screen shows it and a reprint prints it:
// the row, its items, the customer with contacts, who sold it, and today's
// sale settings (shop name, receipt options).
struct InvoiceDetails {
    Invoice invoice;
    std::vector<InvoiceItem> items;
    std::optional<CustomerContactBundle> customer;
    std::optional<QString> userName;
    PosSaleSettings settings;

    // Throws AppError "الفاتورة غير موجودة" for an unknown id.
    static InvoiceDetails load(AppDatabase& db, std::int64_t invoiceId);

    // The customer's name, or "عميل عابر".
    QString customerName() const;
    // The phone stored on the invoice, else the customer's primary one; empty when blank.
    QString customerPhone() const;
    // The delivery address stored on the invoice, else the customer's primary one; empty when blank.
    QString deliveryAddress() const;
    // The stored table id as a number; empty when none.
    QString tableText() const;
    QString notesText() const { return friendlyNotes(invoice.notes); }
    // "مدفوعة • نقدي • 2025/03/07 09:05"
    QString summaryLine() const;
    QString money(std::int64_t cents) const;

    // The receipt of the stored sale, with today's shop details and options.
    ReceiptData toReceiptData() const;

    // What the notes column means to a reader: plain text as it is; a JSON
    // map with a "payments" list as "دفع مقسم: نقدي 50.00 ج.م + …"; any
    // other JSON or broken JSON as nothing.
    static QString friendlyNotes(const std::optional<QString>& notes,
                                 const QString& currencySymbol = kDefaultCurrencySymbol);
};

}  // namespace ledgra
