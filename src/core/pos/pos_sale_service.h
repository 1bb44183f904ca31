#pragma once

#include "cart_state.h"
#include "core/database/app_database.h"
#include "core/database/tables/sales_tables.h"
#include "pos_sale_settings.h"

namespace ledgra {

struct PosSaleTotals {
    std::int64_t subtotal = 0;
    std::int64_t discount = 0;
    std::int64_t tax = 0;
    std::int64_t total = 0;
    double taxRate = 0.0;
    bool operator==(const PosSaleTotals&) const = default;
};

// Pricing and the shared steps of selling and holding.
class PosSaleService {
public:
    static PosSaleSettings loadSettings(AppDatabase& db);
    // Tax once on the whole cart, after all discounts.
    static PosSaleTotals calculateTotals(const CartState& cart, const PosSaleSettings& settings);
    // Takes the next number from the settings; run it inside the transaction
    // that writes the invoice so a failure leaves no gap.
    static QString reserveInvoiceNumber(AppDatabase& db, const PosSaleSettings& settings);
    static QString formatInvoiceNumber(const QString& prefix, std::int64_t sequence);
    // A cart line rebuilt from a stored invoice item (held orders).
    static CartItem lineFromInvoiceItem(AppDatabase& db, const InvoiceItem& item);
};

}  // namespace ledgra
