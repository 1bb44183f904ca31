/*
 * Refunds a whole invoice in one transaction. It checks permission and status, works out how the
 * money goes back, writes the refund row, returns the stock, cancels remaining debt, marks the
 * invoice refunded and logs it. settlementOf writes nothing, so it can also be called on its own,
 * and settlementLines turns its result into confirmation text.
 */
#include "refund_service.h"

#include "core/audit/audit_log_dao.h"
#include "core/auth/permissions.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"
#include "core/json/ordered_json.h"
#include "core/pos/stock_movement.h"
#include "invoice_status.h"
#include "invoices_dao.h"
#include "refunds_dao.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRefund, "tallyra.refund", QtInfoMsg)

namespace ledgra {

namespace {
// Keeps the bare message and builds a second text that also names the invoice id.
AppError refusal(const QString& message, std::int64_t invoiceId) {
    return AppError(message, QStringLiteral("refund of invoice %1 refused: %2").arg(invoiceId).arg(message));
}

// A missing id becomes JSON null rather than 0, so the stored lines can tell an absent product
// from id 0.
QJsonValue optionalId(const std::optional<std::int64_t>& id) {
    return id ? QJsonValue(static_cast<qint64>(*id)) : QJsonValue(QJsonValue::Null);
}
}  // namespace

QString RefundService::notAllowedMessage() {
    return refusalText(Permission::refund);
}

QString RefundService::statusProblem(const QString& status) {
    // Only paid and credit invoices can be refunded. The empty string means there is no problem.
    if (status == invoice_status::paid || status == invoice_status::credit) return {};
    if (status == invoice_status::refunded) return QStringLiteral("تم عمل مرتجع لهذه الفاتورة من قبل");
    // A held invoice took no money and moved no stock: there is nothing to give back.
    if (status == invoice_status::pending) return QStringLiteral("لا يمكن عمل مرتجع لفاتورة معلقة");
    // Any other status, cancelled for one, gets a generic message followed by that status's label.
    return QStringLiteral("لا يمكن عمل مرتجع لفاتورة حالتها: ") + invoiceStatusLabel(status);
}

QStringList RefundService::settlementLines(const RefundSettlement& s, int decimalPlaces, const QString& symbol) {
    auto money = [&](std::int64_t cents) { return CurrencyUtils::formatCents(cents, decimalPlaces, symbol); };
    // The given-back line always comes first. The cash and cancelled lines appear only when they
    // are above zero.
    QStringList lines{QStringLiteral("يُرد للعميل: ") + money(s.givenBack)};
    if (s.cash > 0) lines << QStringLiteral("نقدًا من الدرج: ") + money(s.cash);
    if (s.cancelled > 0) lines << QStringLiteral("يُلغى من المستحق على العميل: ") + money(s.cancelled);
    return lines;
}

bool RefundService::mayRefund(std::optional<std::int64_t> userId) {
    // The user's role is read from the database on each call.
    return roleMay(storedRole(m_db, userId), Permission::refund);
}

QString RefundService::itemsJson(const std::vector<InvoiceItem>& items) {
    // Ordered objects keep each line's keys in the order they are set.
    json::OrderedJson lines = json::OrderedJson::array();
    for (const auto& item : items)
        lines.append(json::OrderedJson::object()
                         .set(QStringLiteral("productId"), optionalId(item.productId))
                         .set(QStringLiteral("variantId"), optionalId(item.variantId))
                         .set(QStringLiteral("name"), item.productNameSnapshot)
                         .set(QStringLiteral("qty"), static_cast<qint64>(item.qty))
                         .set(QStringLiteral("unitPrice"), static_cast<qint64>(item.unitPrice))
                         .set(QStringLiteral("total"), static_cast<qint64>(item.total)));
    return QString::fromUtf8(lines.toCompactJson());
}

RefundSettlement RefundService::settlementOf(const Invoice& invoice) {
    RefundSettlement out;
    // A negative total counts as 0, so nothing negative is ever given back.
    const std::int64_t total = std::max<std::int64_t>(invoice.total, 0);
    // Only a credit invoice can still be owed, and the clamp stops an overpayment from making the
    // amount negative. Example: total 1000 and paid 400 give owed 600.
    const std::int64_t owed =
        invoice.status == invoice_status::credit ? std::clamp<std::int64_t>(total - invoice.paidAmount, 0, total) : 0;
    if (owed > 0) {
        // What is still on the customer's balance of this debt is cancelled;
        // with no customer left to owe it, nobody paid it either.
        std::optional<std::int64_t> balance;
        if (invoice.customerId) {
            auto& st = m_db.connection().prepare(QStringLiteral("SELECT balance FROM customers WHERE id = ?"));
            st.bindAll({*invoice.customerId});
            if (st.step()) balance = st.intValue(0);
            st.reset();
        }
        // Example: owed 600 with a balance of 250 cancels 250. A negative balance cancels nothing,
        // and no customer or no customer row cancels all 600.
        out.cancelled = balance ? std::clamp<std::int64_t>(*balance, 0, owed) : owed;
    }
    // Continuing the example, 1000 − 250 gives 750 back, all of it in cash. A paid invoice of 1000
    // with 300 in cash gives 1000 back, 300 of it from the drawer.
    out.givenBack = total - out.cancelled;
    // A credit sale's money all came in cash: at the till, or paid off since.
    out.cash = invoice.status == invoice_status::credit
                   ? out.givenBack
                   : std::clamp<std::int64_t>(invoice.cashAmount, 0, out.givenBack);
    return out;
}

RefundOutcome RefundService::refundInvoice(std::int64_t invoiceId, const QString& reason,
                                           std::optional<std::int64_t> userId) {
    RefundOutcome out;
    // A throw from any step below leaves nothing written.
    m_db.transaction([&] {
        // Checked here, in the transaction that writes: whoever reached this
        // call, and whatever happened to the invoice since it was shown.
        if (!mayRefund(userId)) throw refusal(notAllowedMessage(), invoiceId);
        auto& invoices = m_db.invoicesDao();
        std::optional<Invoice> invoice = invoices.getById(invoiceId);
        // A flagged invoice counts as missing, because getById does not filter deleted rows.
        if (!invoice || invoice->isDeleted) throw refusal(QStringLiteral("الفاتورة غير موجودة"), invoiceId);
        if (const QString problem = statusProblem(invoice->status); !problem.isEmpty())
            throw refusal(problem, invoiceId);

        // The items are read, and the settlement is worked out from the invoice as loaded, before
        // any status change.
        const std::vector<InvoiceItem> items = invoices.getItems(invoiceId);
        out.invoiceId = invoiceId;
        out.invoiceNumber = invoice->invoiceNumber;
        out.settlement = settlementOf(*invoice);
        out.refundId = m_db.refundsDao().insertRefund(RefundsCompanion()
                                                          .set(&Refund::invoiceId, invoiceId)
                                                          .set(&Refund::userId, *userId)
                                                          .set(&Refund::reason, std::optional<QString>(reason))
                                                          .set(&Refund::amount, out.settlement.givenBack)
                                                          .set(&Refund::itemsJson, itemsJson(items))
                                                          .set(&Refund::cashAmount, out.settlement.cash)
                                                          .set(&Refund::isDeleted, false));

        auto& products = m_db.productsDao();
        // Each line's stock moves in the +1 direction, back into stock. A line without a product
        // passes 0, and bundle lines pass their stored components.
        for (const auto& item : items)
            moveLineStock(products,
                          {item.productId.value_or(0), item.variantId,
                           decodeCartBundleComponents(item.bundleComponentsJson), item.qty},
                          +1);

        // The goods are back, so is what the customer still owed for them.
        if (out.settlement.cancelled > 0 && invoice->customerId)
            m_db.customersDao().adjustBalance(*invoice->customerId, -out.settlement.cancelled);

        // The status changes only after the stock and balance moves. The old notes are replaced,
        // not appended to.
        invoice->status = invoice_status::refunded;
        invoice->notes = QStringLiteral("مرتجع: ") + reason;
        invoices.updateInvoice(*invoice);
        // The audit entry is written inside the transaction, so it exists only if the refund does.
        m_db.auditLogDao().log(audit::refundCompleted, QStringLiteral("invoice"), invoiceId, invoice->invoiceNumber,
                               userId);
    });
    // This is reached, and logged, only when the transaction returned without throwing.
    qCInfo(lcRefund) << "invoice refunded:" << out.invoiceNumber << "refund" << out.refundId;
    return out;
}

}  // namespace ledgra
