#pragma once

#include "cart_state.h"
#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"
#include "pos_sale_service.h"

namespace ledgra {

// What a sale and a hold write alike: the invoice columns that come from the
// cart and its totals, and one item row per cart line.
void fillInvoiceFromCart(Invoice& row, const CartState& cart, const PosSaleTotals& totals);
std::vector<InvoiceItemsCompanion> invoiceItemRows(std::int64_t invoiceId, const std::vector<CartItem>& lines);

// A held order that leaves its table (moved to another one, or deleted)
// frees it: the table becomes "available" unless `stillAt` is that table or
// another held order still sits there. Run inside the transaction that
// writes the held invoice.
void releaseTableLeftBehind(AppDatabase& db, const Invoice& held, std::optional<std::int64_t> stillAt);

}  // namespace ledgra
