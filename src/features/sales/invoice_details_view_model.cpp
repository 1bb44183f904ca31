/*
 * Backs the invoice details screen: setting an invoice id loads the invoice, and the getters turn
 * it into display rows of label, value and emphasis. Every state, auth or data change is forwarded
 * to one changed signal that the bound properties all follow. Reprint plans a print from the
 * stored routing settings, runs it asynchronously, tracks it on an optional progress object and
 * reports success or failure through the form's messages.
 */
#include "invoice_details_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/printing/print_routing.h"
#include "core/sales/invoice_status.h"
#include "core/sales/refund_service.h"

#include <QFutureWatcher>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInvoiceDetails, "tallyra.invoices", QtInfoMsg)

namespace ledgra {

namespace {
QVariantMap row(const QString& label, const QString& value, bool strong = false) {
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}, {QStringLiteral("strong"), strong}};
}
}  // namespace

InvoiceDetailsViewModel::InvoiceDetailsViewModel(QObject* parent) : FormViewModel(parent) {
    // canRefund depends on the signed-in user, so auth changes must reach the bound properties
    // too.
    connect(this, &FormViewModel::stateChanged, this, &InvoiceDetailsViewModel::changed);
    connect(this, &FormViewModel::authChanged, this, &InvoiceDetailsViewModel::changed);  // canRefund
}

void InvoiceDetailsViewModel::setPrintProgress(PrintProgress* progress) {
    if (m_progress == progress) return;
    m_progress = progress;
    emit changed();
}

void InvoiceDetailsViewModel::setPrintingService(PrintingServiceHandle* printing) {
    if (m_printingService == printing) return;
    m_printingService = printing;
    emit changed();
}

// A service set directly takes precedence over the handle.
PrintingService* InvoiceDetailsViewModel::printer() const {
    if (m_printer) return m_printer;
    return m_printingService ? &m_printingService->service() : nullptr;
}

void InvoiceDetailsViewModel::setInvoiceId(qint64 id) {
    if (m_id == id) return;
    m_id = id;
    reload();
}

// The old details are dropped first, so a failed load shows nothing; with no database or an id of
// 0 or less there are no details and no error.
void InvoiceDetailsViewModel::reload() {
    m_details.reset();
    QString error;
    if (AppDatabase* db = DatabaseProvider::current(); db && m_id > 0) {
        const auto failure = failureOf([&] { m_details = InvoiceDetails::load(*db, m_id); }, "opening an invoice");
        error = failure.value_or(QString());
    }
    setErrorText(error);
    emit changed();
}

QString InvoiceDetailsViewModel::number() const {
    return m_details ? m_details->invoice.invoiceNumber : QString();
}

QString InvoiceDetailsViewModel::summary() const {
    return m_details ? m_details->summaryLine() : QString();
}

QString InvoiceDetailsViewModel::headerTone() const {
    return m_details ? invoiceStatusLook(m_details->invoice.status).headerTone : QStringLiteral("primary");
}

QString InvoiceDetailsViewModel::totalText() const {
    return m_details ? m_details->money(m_details->invoice.total) : QString();
}

QVariantList InvoiceDetailsViewModel::customerRows() const {
    if (!m_details) return {};
    const InvoiceDetails& d = *m_details;
    QVariantList rows{row(QStringLiteral("العميل"), d.customerName())};
    if (const QString phone = d.customerPhone(); !phone.isEmpty()) rows << row(QStringLiteral("التليفون"), phone);
    if (const QString address = d.deliveryAddress(); !address.isEmpty())
        rows << row(QStringLiteral("عنوان الشحن"), address);
    if (const QString table = d.tableText(); !table.isEmpty()) rows << row(QStringLiteral("الترابيزة"), table);
    if (const QString notes = InvoiceDetails::friendlyNotes(d.invoice.notes, d.settings.currencySymbol);
        !notes.isEmpty())
        rows << row(QStringLiteral("ملاحظات"), notes);
    return rows;
}

QVariantList InvoiceDetailsViewModel::items() const {
    if (!m_details) return {};
    QVariantList out;
    for (const auto& item : m_details->items)
        out << QVariantMap{{QStringLiteral("name"), item.productNameSnapshot},
                           {QStringLiteral("qtyText"),
                            QString::number(item.qty) + QStringLiteral(" × ") + m_details->money(item.unitPrice)},
                           {QStringLiteral("totalText"), m_details->money(item.total)}};
    return out;
}

QVariantList InvoiceDetailsViewModel::totalRows() const {
    if (!m_details) return {};
    const InvoiceDetails& d = *m_details;
    const Invoice& inv = d.invoice;
    QVariantList rows{row(QStringLiteral("المجموع الفرعي"), d.money(inv.subtotal))};
    // A discount under 1 is not shown; the amount is passed negated so the sign is formatted with
    // the money.
    if (inv.discountAmount >= 1) rows << row(QStringLiteral("الخصم"), d.money(-inv.discountAmount));  // the minus kept beside the digits
    if (inv.taxAmount > 0) rows << row(QStringLiteral("الضريبة"), d.money(inv.taxAmount));
    rows << row(QStringLiteral("الإجمالي"), d.money(inv.total), true);
    rows << row(QStringLiteral("المدفوع"), d.money(inv.paidAmount));
    if (inv.changeAmount > 0) rows << row(QStringLiteral("الباقي"), d.money(inv.changeAmount));
    return rows;
}

// Refund needs loaded details, a database, an auth object, an invoice status with no problem and
// the acting user's permission.
bool InvoiceDetailsViewModel::canRefund() const {
    AppDatabase* db = DatabaseProvider::current();
    if (!m_details || !db || !auth()) return false;
    // A held or already refunded invoice has nothing to give back.
    return RefundService::statusProblem(m_details->invoice.status).isEmpty() &&
           RefundService(*db).mayRefund(actingUser().id());
}

void InvoiceDetailsViewModel::reprint() {
    AppDatabase* db = DatabaseProvider::current();
    // m_busy keeps one reprint at a time; a call without details or a database does nothing.
    if (!m_details || !db || m_busy) return;
    PrintingService* const printing = printer();
    if (!printing) {
        qCWarning(lcInvoiceDetails) << "reprint refused: no printing service was given";
        fail(QStringLiteral("تعذر الطباعة: خدمة الطباعة غير متاحة"));
        return;
    }
    QFuture<PrintOutcome> future;
    // Planning can throw, for example while loading routing settings; that failure is reported
    // before the busy flag is set.
    const auto failure = failureOf(
        [&] {
            future = printing->start(
                PrintingService::planReprint(PrintRoutingSettings::load(*db), m_details->toReceiptData()));
        },
        QString(), "reprinting an invoice");
    if (failure) {
        fail(QStringLiteral("تعذر الطباعة: ") + *failure);
        return;
    }
    m_busy = true;
    emit changed();
    // The progress object, when given, follows the same future as the watcher below.
    if (m_progress) m_progress->track(future);
    auto* watcher = new QFutureWatcher<PrintOutcome>(this);
    connect(watcher, &QFutureWatcher<PrintOutcome>::finished, this, [this, watcher] {
        const QFuture<PrintOutcome> done = watcher->future();
        watcher->deleteLater();
        m_busy = false;
        emit changed();
        const PrintOutcome outcome =
            done.resultCount() > 0 ? done.result() : PrintOutcome{false, QStringLiteral("توقفت الطباعة قبل أن تكتمل")};
        if (outcome.ok) {
            succeed(QStringLiteral("تم إرسال الفاتورة للطباعة"));
        } else {
            qCWarning(lcInvoiceDetails) << "reprint of" << number() << "failed";
            fail(QStringLiteral("تعذر الطباعة: ") + outcome.errorText);
        }
    });
    // Connected before the future is set, so an already-finished print still reaches the handler.
    watcher->setFuture(future);
}

}  // namespace ledgra
