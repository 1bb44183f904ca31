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

void RefundViewModel::setAuth(AuthNotifier* auth) {
    if (m_auth == auth) return;
    if (m_auth) disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    if (m_auth) connect(m_auth, &AuthNotifier::stateChanged, this, &RefundViewModel::changed);
    emit changed();
}

void RefundViewModel::setNumberText(const QString& text) {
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
    if (const QString problem = RefundService::statusProblem(m_invoice->status); !problem.isEmpty()) return problem;
    AppDatabase* db = DatabaseProvider::current();
    if (!db || !RefundService(*db).mayRefund(m_auth ? m_auth->userId() : std::nullopt))
        return RefundService::notAllowedMessage();
    return {};
}

QString RefundViewModel::settlementText() const {
    return m_invoice ? m_settlement : QString();
}

QString RefundViewModel::notFoundText() const {
    return m_searched && !m_invoice ? QStringLiteral("لا توجد فاتورة بهذا الرقم") : QString();
}

void RefundViewModel::search() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || m_busy) return;
    m_invoice.reset();
    const auto failure = failureOf(
        [&] {
            const auto settings = PosSaleService::loadSettings(*db);
            m_currency = settings.currencySymbol;
            m_invoice = db->invoicesDao().getByNumber(m_number);
            m_settlement.clear();
            if (m_invoice && RefundService::statusProblem(m_invoice->status).isEmpty())
                m_settlement = RefundService::settlementLines(RefundService(*db).settlementOf(*m_invoice), 2,
                                                              m_currency)
                                   .join(u'\n');
        },
        QStringLiteral("خطأ: "), "looking up an invoice to refund");
    m_searched = !failure;
    emit changed();
    if (failure) emit failed(*failure);
}

void RefundViewModel::confirm() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || !m_invoice || m_busy) return;
    m_busy = true;
    emit changed();
    const std::int64_t invoiceId = m_invoice->id;
    const auto failure = failureOf(
        [&] { RefundService(*db).refundInvoice(invoiceId, m_reason, m_auth ? m_auth->userId() : std::nullopt); },
        QStringLiteral("خطأ: "), "refunding an invoice");
    m_busy = false;
    if (failure) {
        emit changed();
        emit failed(*failure);
        return;
    }
    // The card shows the invoice as it is now: refunded.
    m_invoice = db->invoicesDao().getById(invoiceId);
    m_settlement.clear();
    m_reason.clear();
    emit changed();
    emit succeeded(QStringLiteral("تم المرتجع بنجاح"));
}

}  // namespace ledgra
