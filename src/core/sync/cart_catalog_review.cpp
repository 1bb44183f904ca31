/*
 * Compares each cart line with the current catalog and builds a message for the cashier; nothing
 * here changes the cart or the catalog.
 */
#include "cart_catalog_review.h"

#include "core/catalog/products_dao.h"
#include "core/database/app_database.h"
#include "core/pos/cart_state.h"

namespace ledgra {

QString CartCatalogReview::message() const {
    QStringList parts;
    // Each non-empty list becomes one clause, vanished before repriced, and the clauses are joined
    // into the sentence below.
    if (!vanished.isEmpty()) parts << QStringLiteral("لم تعد في الكتالوج: ") + vanished.join(QStringLiteral("، "));
    if (!repriced.isEmpty()) parts << QStringLiteral("تغير سعرها: ") + repriced.join(QStringLiteral("، "));
    if (parts.isEmpty()) return {};
    return QStringLiteral("تم تحديث المنتجات من الجهاز الرئيسي. راجع السلة — ") + parts.join(QStringLiteral("؛ "));
}

CartCatalogReview reviewCart(AppDatabase& db, const CartState& cart) {
    CartCatalogReview review;
    auto& products = db.productsDao();
    for (const CartItem& line : cart.items) {
        const auto product = products.getById(line.productId);
        if (!product || product->isDeleted || !product->isActive) {
            review.vanished << line.name;
            continue;
        }
        std::int64_t price = product->unitPrice;
        if (line.variantId) {
            const auto variant = products.getVariantById(*line.variantId);
            // A variant that now belongs to another product counts as gone, the same as a deleted
            // or missing one.
            if (!variant || variant->isDeleted || variant->productId != line.productId) {
                review.vanished << line.name;
                continue;
            }
            // A variant without its own price sells at the product's price. For example, with a
            // product at 1000, no override and a cart line at 900, the line is reported as
            // repriced.
            price = variant->priceOverride.value_or(product->unitPrice);
        }
        if (price != line.unitPrice) review.repriced << line.name;
    }
    return review;
}

}  // namespace ledgra
