/*
 * Loads one stored invoice with its items, customer contacts, seller name and current sale
 * settings, then derives display texts and a receipt from them. load fills every field; the other
 * members only read what it loaded. A phone or address stored on the invoice always wins over the
 * customer's primary one. friendlyNotes turns the notes column, which may hold a split-payment
 * JSON map, into a line a reader can follow.
 */
#include "invoice_details.h"

#include "core/auth/users_dao.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"
#include "core/pos/pos_sale_service.h"
#include "invoice_status.h"
#include "invoices_dao.h"
#include "payment_method_labels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ledgra {

namespace {
// Text made only of whitespace counts as absent, but text that is kept comes back untrimmed.
QString nonBlank(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? *text : QString();
}

// A payment entry's amount: whole hundredths, or text holding them; anything else is 0.
std::int64_t centsOf(const QJsonValue& value) {
    // JSON numbers arrive as doubles: 5000.0 gives 5000, while 50.5 has a fraction and gives 0.
    if (value.isDouble()) {
        const double d = value.toDouble();
        return d == static_cast<double>(static_cast<std::int64_t>(d)) ? static_cast<std::int64_t>(d) : 0;
    }
    if (value.isString()) {
        bool ok = false;
        // "1200" gives 1200; "12.00" does not parse as a whole number and gives 0.
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}
}  // namespace

InvoiceDetails InvoiceDetails::load(AppDatabase& db, std::int64_t invoiceId) {
    InvoiceDetails d;
    auto invoice = db.invoicesDao().getById(invoiceId);
    if (!invoice) throw AppError(QStringLiteral("الفاتورة غير موجودة"), QStringLiteral("no invoice %1").arg(invoiceId));
    d.invoice = std::move(*invoice);
    d.items = db.invoicesDao().getItems(invoiceId);
    // Contacts are read only when the invoice names a customer.
    if (d.invoice.customerId) d.customer = db.customersDao().getContactBundle(*d.invoice.customerId);
    // If the seller's user row no longer exists, userName stays empty.
    if (const auto user = db.usersDao().getById(d.invoice.userId)) d.userName = user->name;
    // The settings are read now, not as they were at the time of sale, so a reprint shows the
    // current shop details and options.
    d.settings = PosSaleService::loadSettings(db);
    return d;
}

QString InvoiceDetails::customerName() const {
    return customer ? customer->customer.name : QStringLiteral("عميل عابر");
}

QString InvoiceDetails::customerPhone() const {
    const QString own = nonBlank(invoice.customerPhone);
    // The customer's primary phone is used only when the invoice's own phone is blank and a
    // customer was loaded.
    if (!own.isEmpty() || !customer) return own;
    return nonBlank(customer->primaryPhone());
}

QString InvoiceDetails::deliveryAddress() const {
    const QString own = nonBlank(invoice.deliveryAddress);
    if (!own.isEmpty() || !customer) return own;
    return nonBlank(customer->primaryAddress());
}

QString InvoiceDetails::tableText() const {
    // The table is shown by its stored id number, not by a table name.
    return invoice.tableId ? QString::number(*invoice.tableId) : QString();
}

QString InvoiceDetails::summaryLine() const {
    return invoiceStatusLabel(invoice.status) + QStringLiteral(" • ") +
           paymentMethodLabel(invoice.paymentMethod, PaymentLabelUse::invoiceDetails) + QStringLiteral(" • ") +
           // The date and time never part at a line end.
           bidi::isolateLtr(DateExtensions::toDateTimeString(invoice.createdAt).replace(u' ', QChar(0x00A0)));
}

QString InvoiceDetails::money(std::int64_t cents) const {
    return CurrencyUtils::formatCents(cents, 2, settings.currencySymbol);
}

QString InvoiceDetails::friendlyNotes(const std::optional<QString>& notes, const QString& currencySymbol) {
    const QString text = notes.value_or(QString());
    if (text.trimmed().isEmpty()) return {};
    // The check looks at the untrimmed text, so notes that begin with a space are returned as
    // plain text even if JSON follows.
    if (!text.startsWith(u'{') && !text.startsWith(u'[')) return text;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // A top-level JSON array, like any other JSON that is not a map, yields nothing.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return {};
    const QJsonValue payments = doc.object().value(QStringLiteral("payments"));
    if (!payments.isArray()) return {};
    const QJsonArray list = payments.toArray();
    // An empty payments list still marks the sale as split, without amounts.
    if (list.isEmpty()) return QStringLiteral("دفع مقسم");
    QStringList parts;
    for (const auto& entry : list) {
        const QJsonObject o = entry.toObject();
        // Each entry becomes a method label and an amount. A missing method is labelled from an
        // empty string, and a missing or unreadable amount shows as 0.
        parts << paymentMethodLabel(o.value(QStringLiteral("method")).toString(), PaymentLabelUse::invoiceDetails) +
                     u' ' + CurrencyUtils::formatCents(centsOf(o.value(QStringLiteral("amount"))), 2, currencySymbol);
    }
    return QStringLiteral("دفع مقسم: ") + parts.join(QStringLiteral(" + "));
}

ReceiptData InvoiceDetails::toReceiptData() const {
    // Starts from the shop part of today's settings, then overwrites every sale field from the
    // stored invoice.
    ReceiptData r = settings.receiptWithShop();
    r.invoiceNumber = invoice.invoiceNumber;
    r.date = invoice.createdAt;
    r.cashierName = userName;
    if (customer) r.customerName = customer->customer.name;
    // Empty texts become no value, so the receipt leaves those rows out instead of printing them
    // blank.
    auto present = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
    r.customerPhone = present(customerPhone());
    r.deliveryAddress = present(deliveryAddress());
    r.tableName = present(tableText());
    for (const auto& item : items) r.items.push_back({item.productNameSnapshot, item.qty, item.unitPrice, item.total});
    r.subtotal = invoice.subtotal;
    r.discount = invoice.discountAmount;
    r.tax = invoice.taxAmount;
    r.total = invoice.total;
    r.paymentMethod = invoice.paymentMethod;
    r.paidAmount = invoice.paidAmount;
    r.changeAmount = invoice.changeAmount;
    // Tax is shown only when this invoice carried tax.
    r.showTax = invoice.taxAmount > 0;
    r.showBarcode = true;
    return r;
}

}  // namespace ledgra
