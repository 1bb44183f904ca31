/*
 * Rebuilds the cart from a held invoice and deletes held invoices. resume and openTable both go
 * through load, which turns each stored item row back into a cart line and hands the lines to the
 * cart in one call, together with the customer, phone, address and table. requireHeld guards
 * resume and discard: only an undeleted invoice whose status is "pending" passes. discard runs its
 * approval check, soft delete, table release and audit entry inside one database transaction, so a
 * throw at any step writes nothing.
 */
#include "held_invoices.h"

#include "cart_notifier.h"
#include "core/audit/audit_log_dao.h"
#include "core/customers/customers_dao.h"
#include "core/errors/app_error.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"
#include "invoice_rows.h"
#include "pos_sale_service.h"

namespace ledgra {

Invoice HeldInvoices::requireHeld(std::int64_t invoiceId) {
    auto invoice = m_db.invoicesDao().getById(invoiceId);
    // A soft-deleted or already paid invoice fails just like a missing one, so a stale id cannot
    // reopen a finished sale.
    if (!invoice || invoice->isDeleted || invoice->status != QStringLiteral("pending"))
        throw AppError(QStringLiteral("الفاتورة المعلقة غير موجودة"),
                       QStringLiteral("invoice %1 is not a held invoice").arg(invoiceId));
    return *invoice;
}

void HeldInvoices::load(CartNotifier& cart, const Invoice& invoice, const std::optional<DiningTable>& table) {
    std::vector<CartItem> lines;
    for (const auto& item : m_db.invoicesDao().getItems(invoice.id))
        lines.push_back(PosSaleService::lineFromInvoiceItem(m_db, item));
    std::optional<Customer> customer;
    if (invoice.customerId) customer = m_db.customersDao().getById(*invoice.customerId);
    // A customer deleted since the hold is dropped and the cart gets none, while the phone and
    // address stored on the invoice are still loaded.
    if (customer && customer->isDeleted) customer.reset();
    cart.loadPendingInvoice(customer ? std::optional<std::int64_t>(customer->id) : std::nullopt,
                            customer ? std::optional<QString>(customer->name) : std::nullopt, invoice.customerPhone,
                            invoice.deliveryAddress, invoice.id, invoice.invoiceNumber, std::move(lines),
                            table ? std::optional<std::int64_t>(table->id) : std::nullopt,
                            table ? std::optional<QString>(table->name) : std::nullopt);
}

QString HeldInvoices::resume(CartNotifier& cart, std::int64_t invoiceId) {
    const Invoice invoice = requireHeld(invoiceId);
    std::optional<DiningTable> table;
    // The stored table id is matched against all tables; when none matches, the cart is loaded
    // without a table.
    if (invoice.tableId) {
        for (const auto& t : m_db.ordersDao().allTables())
            if (t.id == *invoice.tableId) table = t;
    }
    load(cart, invoice, table);
    return QStringLiteral("تم تحميل الفاتورة ") + invoice.invoiceNumber;
}

void HeldInvoices::openTable(CartNotifier& cart, const DiningTable& table) {
    // A table with a pending invoice loads that invoice together with this table; otherwise the
    // table is only set on the cart.
    if (const auto invoice = m_db.invoicesDao().getPendingByTable(table.id))
        load(cart, *invoice, table);
    else
        cart.setTable(table.id, table.name);
}

void HeldInvoices::discard(std::int64_t invoiceId, std::optional<std::int64_t> userId,
                           const std::optional<ManagerApproval>& approval) {
    m_db.transaction([&] {
        // The approval is checked first inside the transaction, so a refusal throws before any row
        // is touched.
        const auto approver = ManagerApproval::require(m_db, userId, Permission::deleteHeldInvoice, approval);
        const Invoice invoice = requireHeld(invoiceId);
        m_db.invoicesDao().softDeleteInvoice(invoice.id);
        // No table is passed as stillAt because the deleted invoice sits nowhere any more; its
        // table becomes available unless another pending invoice is still on it.
        releaseTableLeftBehind(m_db, invoice, std::nullopt);
        m_db.auditLogDao().log(audit::heldInvoiceDeleted, QStringLiteral("invoice"), invoice.id,
                               audit::withApprover(m_db, invoice.invoiceNumber, approver), userId);
    });
}

}  // namespace ledgra
