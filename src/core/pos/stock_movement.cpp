/*
 * Applies one sold or refunded line to stock through ProductsDao. moveLineStock picks the stock
 * source for the line, and moveVariantStock decides whether a variant's own count or its product's
 * count changes.
 */
#include "stock_movement.h"

#include "core/formatting/money_math.h"

namespace ledgra {

namespace {
// A variant that is not found still goes to adjustVariantStock. One drawing on its product moves
// delta × stockMultiplier there, so -2 at multiplier 6 takes 12.
void moveVariantStock(ProductsDao& products, std::int64_t variantId, std::int64_t delta) {
    const auto variant = products.variantStockStateOf(variantId);
    if (!variant || !variant->deductFromProductStock)
        products.adjustVariantStock(variantId, delta);
    else
        products.adjustStock(variant->productId, checkedProduct(delta, variant->stockMultiplier));
}
}  // namespace

void moveLineStock(ProductsDao& products, const StockLine& line, std::int64_t sign) {
    if (!line.components.empty()) {
        for (const auto& c : line.components) {
            // 3 offers holding 2 of a component give -1 × 3 × 2 = -6, with both products checked
            // for overflow.
            const std::int64_t delta = checkedProduct(sign, checkedProduct(line.qty, c.qty));
            if (c.variantId) {
                moveVariantStock(products, *c.variantId, delta);
                continue;
            }
            products.adjustTrackedStock(c.productId, delta, false);
        }
    } else if (line.variantId) {
        moveVariantStock(products, *line.variantId, sign * line.qty);
    } else if (line.productId >= 1) {
        products.adjustTrackedStock(line.productId, sign * line.qty, true);
    }
}

}  // namespace ledgra
