#pragma once

#include "core/database/tables/catalog_tables.h"

namespace ledgra {

// What selling one piece of a variant takes from stock: one of its own, or
// `stockMultiplier` of the product's when it draws on the product's stock.
struct VariantStock {
    std::int64_t need = 1;
    std::int64_t available = 0;
    bool sharesProductStock = false;
    bool enough() const { return available >= need; }
};

VariantStock variantStockOf(const Product& product, const ProductVariant& variant);

}  // namespace ledgra
