/*
 * Row building shared by selling and holding. fillInvoiceFromCart copies the cart and its totals
 * into the invoice columns and leaves number, user, payment and status to the caller.
 * invoiceItemRows makes one item row per cart line, and releaseTableLeftBehind frees a table that
 * a held invoice no longer occupies.
 */
#include "invoice_rows.h"

#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"

namespace ledgra {

void fillInvoiceFromCart(Invoice& row, const CartState& cart, const PosSaleTotals& totals) {
    row.customerId = cart.customerId;
    row.subtotal = totals.subtotal;
    row.discountAmount = totals.discount;
    // The type describes the cart-level discount, while discountAmount is the capped total of line
    // and cart discounts taken from the totals.
    row.discountType = cart.cartDiscountIsPercent ? QStringLiteral("percent") : QStringLiteral("fixed");
    row.taxAmount = totals.tax;
    row.taxRate = totals.taxRate;
    row.total = totals.total;
    row.tableId = cart.tableId;
    row.customerPhone = cart.customerPhone;
    row.deliveryAddress = cart.deliveryAddress;
    // Reset so that a row reused from an earlier hold is written as live.
    row.isDeleted = false;
}

std::vector<InvoiceItemsCompanion> invoiceItemRows(std::int64_t invoiceId, const std::vector<CartItem>& lines) {
    std::vector<InvoiceItemsCompanion> items;
    items.reserve(lines.size());
    // Each row stores the line's name with its notes and the line's own total, so the stored item
    // does not depend on later catalogue changes.
    for (const auto& line : lines)
        items.push_back(InvoiceItemsCompanion()
                            .set(&InvoiceItem::invoiceId, invoiceId)
                            .set(&InvoiceItem::productId, std::optional<std::int64_t>(line.productId))
                            .set(&InvoiceItem::variantId, line.variantId)
                            .set(&InvoiceItem::productNameSnapshot, line.nameWithNotes())
                            .set(&InvoiceItem::unitPrice, line.unitPrice)
                            .set(&InvoiceItem::qty, line.qty)
                            .set(&InvoiceItem::discount, line.discount)
                            .set(&InvoiceItem::total, line.lineTotal())
                            .set(&InvoiceItem::bundleComponentsJson, line.bundleComponentsJson())
                            .set(&InvoiceItem::isDeleted, false));
    return items;
}

void releaseTableLeftBehind(AppDatabase& db, const Invoice& held, std::optional<std::int64_t> stillAt) {
    // Nothing is done when the invoice had no table or is still at the same one.
    if (!held.tableId || held.tableId == stillAt) return;
    // Another pending invoice on the table keeps it occupied.
    if (db.invoicesDao().pendingCountOnTable(*held.tableId, held.id) > 0) return;
    db.ordersDao().updateTableStatus(*held.tableId, QStringLiteral("available"));
}

}  // namespace ledgra
