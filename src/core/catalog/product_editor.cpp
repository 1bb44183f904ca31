#include "product_editor.h"

#include "core/errors/app_error.h"
#include "core/media/picture_paths.h"
#include "core/platform/app_environment.h"
#include "products_dao.h"

namespace ledgra {

namespace {
std::optional<QString> orNone(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}
}  // namespace

std::int64_t ProductEditor::save(std::optional<std::int64_t> productId, const ProductDraft& draft) {
    if (draft.isOffer && draft.components.empty())
        throw ValidationError(emptyOfferRefusal(), QStringLiteral("offer saved without components"));
    for (const auto& c : draft.components)
        if (c.qty < 1 || (productId && c.productId == *productId))
            throw ValidationError(QStringLiteral("مكوّنات العرض غير صحيحة"),
                                  QStringLiteral("component %1 with quantity %2").arg(c.productId).arg(c.qty));

    const bool hasVariants = !draft.isOffer && draft.hasVariants;
    const bool trackStock = !draft.isOffer && (draft.hasVariants || draft.trackStock);
    const bool ownStock = trackStock && !hasVariants;
    std::vector<ProductBundleItemsCompanion> items;
    if (draft.isOffer) {
        for (const auto& c : draft.components) {
            ProductBundleItemsCompanion item;
            item.set(&ProductBundleItem::productId, c.productId)
                .set(&ProductBundleItem::variantId, c.variantId)
                .set(&ProductBundleItem::qty, c.qty);
            items.push_back(item);
        }
    }
    auto& products = m_db.productsDao();
    return m_db.transaction([&] {
        std::int64_t id = 0;
        if (!productId) {
            ProductsCompanion row;
            row.set(&Product::nameAr, draft.name.trimmed())
                .set(&Product::barcode, orNone(draft.barcode))
                .set(&Product::categoryId, draft.categoryId)
                .set(&Product::unitPrice, draft.unitPrice)
                .set(&Product::costPrice, draft.costPrice)
                .set(&Product::stockQty, ownStock ? draft.stockQty : 0)
                .set(&Product::minStockAlert, ownStock ? draft.minStockAlert : 0)
                .set(&Product::trackStock, trackStock)
                .set(&Product::hasVariants, hasVariants)
                .set(&Product::isOffer, draft.isOffer)
                .set(&Product::imagePath, picture_paths::toStored(draft.imagePath))
                .set(&Product::notes, orNone(draft.notes));
            id = products.insertProduct(row);
        } else {
            auto stored = products.getById(*productId);
            if (!stored || stored->isDeleted)
                throw AppError(missingProductRefusal(), QStringLiteral("product %1 is gone").arg(*productId));
            Product product = *stored;
            product.nameAr = draft.name.trimmed();
            product.barcode = orNone(draft.barcode);
            product.categoryId = draft.categoryId;
            product.unitPrice = draft.unitPrice;
            product.costPrice = draft.costPrice;
            product.stockQty = ownStock ? draft.stockQty : 0;
            product.minStockAlert = ownStock ? draft.minStockAlert : 0;
            product.trackStock = trackStock;
            product.hasVariants = hasVariants;
            product.isOffer = draft.isOffer;
            product.imagePath = picture_paths::toStored(draft.imagePath);
            product.notes = orNone(draft.notes);
            product.isActive = true;
            product.isDeleted = false;
            product.updatedAt = AppEnvironment::now();
            products.updateProduct(product);
            id = product.id;
        }
        products.replaceBundleItems(id, items);
        return id;
    });
}

}  // namespace ledgra
