/*
 * For one variant, reports the stock one piece needs and the stock available, taken either from
 * its product or from its own count.
 */
#include "variant_stock.h"

namespace ledgra {

VariantStock variantStockOf(const Product& product, const ProductVariant& variant) {
    if (variant.deductFromProductStock) return {variant.stockMultiplier, product.stockQty, true};
    return {1, variant.stockQty, false};
}

}  // namespace ledgra
