#pragma once

#include "cart_item.h"
#include "core/catalog/products_dao.h"

namespace ledgra {

// What one sold line takes from stock, as the line was sold: offer
// components when it has any, else its variant, else its product.
struct StockLine {
    std::int64_t productId = 0;
    std::optional<std::int64_t> variantId;
    std::vector<CartBundleComponent> components;
    std::int64_t qty = 0;
};

// The one rule for how a line moves stock. A sale takes (`sign` -1) and a
// refund puts back (`sign` +1) exactly the same quantities: components ×
// line quantity, a variant's own stock or `stock_multiplier` pieces of its
// product's, a tracked product's own stock. Untracked products, products
// with variants as offer components and missing products move nothing.
void moveLineStock(ProductsDao& products, const StockLine& line, std::int64_t sign);

}  // namespace ledgra
