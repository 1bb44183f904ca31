/*
 * Inserts one product through the products DAO with only the name, price, stock and the
 * stock-tracking and variants flags set, and returns the id the DAO gives the new row.
 */
#pragma once

#include "core/catalog/products_dao.h"
#include "core/database/app_database.h"

namespace ledgra::test {

// A product row with the fields stock tests care about.
inline std::int64_t addProduct(AppDatabase& db, const QString& name, std::int64_t price, std::int64_t stock,
                               bool track = true, bool hasVariants = false) {
    // Every other column stays unset in the companion, so it gets whatever the DAO uses for unset
    // fields.
    return db.productsDao().insertProduct(ProductsCompanion()
                                              .set(&Product::nameAr, name)
                                              .set(&Product::unitPrice, price)
                                              .set(&Product::stockQty, stock)
                                              .set(&Product::trackStock, track)
                                              .set(&Product::hasVariants, hasVariants));
}

}  // namespace ledgra::test
