#include "stock_movement.h"

namespace ledgra {

namespace {
void moveVariantStock(ProductsDao& products, std::int64_t variantId, std::int64_t delta) {
    const auto variant = products.variantStockStateOf(variantId);
    if (!variant || !variant->deductFromProductStock)
        products.adjustVariantStock(variantId, delta);
    else
        products.adjustStock(variant->productId, delta * variant->stockMultiplier);
}
}  // namespace

void moveLineStock(ProductsDao& products, const StockLine& line, std::int64_t sign) {
    if (!line.components.empty()) {
        for (const auto& c : line.components) {
            const std::int64_t delta = sign * line.qty * c.qty;
            if (c.variantId) {
                moveVariantStock(products, *c.variantId, delta);
                continue;
            }
            const auto p = products.stockStateOf(c.productId);
            if (p && p->trackStock && !p->hasVariants) products.adjustStock(c.productId, delta);
        }
    } else if (line.variantId) {
        moveVariantStock(products, *line.variantId, sign * line.qty);
    } else if (line.productId >= 1) {
        const auto p = products.stockStateOf(line.productId);
        if (p && p->trackStock) products.adjustStock(line.productId, sign * line.qty);
    }
}

}  // namespace ledgra
