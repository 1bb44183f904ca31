/*
 * Drives the refund screen. search finds an invoice by the typed number and works out what a
 * refund would give back, and the line getters format that invoice. confirm runs the refund
 * through runSave. Each display getter returns an empty string while m_invoice is unset. Every
 * property notifies through the one changed signal, and the base class's state and sign-in signals
 * are forwarded to it.
 */
#include "refund_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"
#include "core/pos/pos_sale_service.h"
#include "core/sales/invoice_status.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/payment_method_labels.h"
#include "core/sales/refund_service.h"

namespace ledgra {

RefundViewModel::RefundViewModel(QObject* parent) : FormViewModel(parent) {
    // Forwarding stateChanged lets busy and canConfirm, which read saving(), follow the save as it
    // starts and ends.
    connect(this, &FormViewModel::stateChanged, this, &RefundViewModel::changed);
    connect(this, &FormViewModel::authChanged, this, &RefundViewModel::changed);  // blockedText
}

void RefundViewModel::setNumberText(const QString& text) {
    // An unchanged value emits nothing, so a repeated assignment from the view does not
    // re-evaluate every property.
    if (m_number == text) return;
    m_number = text;
    emit changed();
}

void RefundViewModel::setReasonText(const QString& text) {
    if (m_reason == text) return;
    m_reason = text;
    emit changed();
}

QString RefundViewModel::numberLine() const {
    return m_invoice ? QStringLiteral("رقم الفاتورة: ") + m_invoice->invoiceNumber : QString();
}

QString RefundViewModel::totalLine() const {
    return m_invoice ? QStringLiteral("الإجمالي: ") + CurrencyUtils::formatCents(m_invoice->total, 2, m_currency)
                     : QString();
}

QString RefundViewModel::paymentLine() const {
    return m_invoice ? QStringLiteral("طريقة الدفع: ") +
                           paymentMethodLabel(m_invoice->paymentMethod, PaymentLabelUse::invoiceDetails)
                     : QString();
}

QString RefundViewModel::statusLine() const {
    return m_invoice ? QStringLiteral("الحالة: ") + invoiceStatusLabel(m_invoice->status) : QString();
}

QString RefundViewModel::blockedText() const {
    if (!m_invoice) return {};
    // Status is checked before the role, so an invoice that cannot be refunded shows its status
    // problem to every user.
    if (const QString problem = RefundService::statusProblem(m_invoice->status); !problem.isEmpty()) return problem;
    AppDatabase* db = DatabaseProvider::current();
    // No database counts as not allowed, so canConfirm stays false.
    if (!db || !RefundService(*db).mayRefund(actingUser().id()))
        return RefundService::notAllowedMessage();
    return {};
}

QString RefundViewModel::settlementText() const {
    return m_invoice ? m_settlement : QString();
}

QString RefundViewModel::notFoundText() const {
    // Shown only after a look-up that ran and found nothing. A failed look-up leaves m_searched
    // false, so its error shows instead of this.
    return m_searched && !m_invoice ? QStringLiteral("لا توجد فاتورة بهذا الرقم") : QString();
}

void RefundViewModel::search() {
    AppDatabase* db = DatabaseProvider::current();
    // Ignored while a save runs, so the shown invoice cannot change during a refund.
    if (!db || busy()) return;
    // Cleared before the look-up, so a failed or empty look-up never leaves the previous invoice
    // on screen.
    m_invoice.reset();
    const auto failure = failureOf(
        [&] {
            const auto settings = PosSaleService::loadSettings(*db);
            m_currency = settings.currencySymbol;
            m_invoice = db->invoicesDao().getByNumber(m_number);
            m_settlement.clear();
            // A settlement is worked out only for a refundable status; otherwise blockedText gives
            // the reason. Its lines are joined with newlines and use 2 decimals.
            if (m_invoice && RefundService::statusProblem(m_invoice->status).isEmpty())
                m_settlement = RefundService::settlementLines(RefundService(*db).settlementOf(*m_invoice), 2,
                                                              m_currency)
                                   .join(u'\n');
        },
        "looking up an invoice to refund");
    // A failed look-up counts as not searched, so notFoundText stays empty.
    m_searched = !failure;
    emit changed();
    // The failure is reported after changed, once the invoice has been cleared.
    if (failure) fail(*failure);
}

void RefundViewModel::confirm() {
    if (!m_invoice || busy()) return;
    // The id is copied first because the save replaces m_invoice while it runs.
    const std::int64_t invoiceId = m_invoice->id;
    runSave(
        [&](AppDatabase& db) {
            RefundService(db).refundInvoice(invoiceId, m_reason, actingUser().id());
            // The card shows the invoice as it is now: refunded (a failed re-read is only logged:
            // the refund itself is done).
            failureOf([&] { m_invoice = db.invoicesDao().getById(invoiceId); }, "reading a refunded invoice");
            // Clearing the settlement stops the old amounts showing next to the refunded invoice,
            // and clearing the reason keeps it from carrying over to the next refund.
            m_settlement.clear();
            m_reason.clear();
        },
        QStringLiteral("تم المرتجع بنجاح"), "refunding an invoice");
}

}  // namespace ledgra
