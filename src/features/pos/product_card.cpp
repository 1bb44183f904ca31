/*
 * Turns one product row into what a sales card shows: its text, colour, image and stock badge.
 * Stock counts only for products that track it and have no variants. Such a product at zero or
 * below is out of stock, and its card is disabled.
 */
#include "product_card.h"

#include "core/catalog/category_color.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/initial_letter.h"
#include "core/media/picture_paths.h"


namespace ledgra {

bool showsStock(bool trackStock, bool hasVariants) {
    return trackStock && !hasVariants;
}

bool isOutOfStock(bool trackStock, bool hasVariants, std::int64_t stockQty) {
    return showsStock(trackStock, hasVariants) && stockQty <= 0;
}

ProductCard ProductCard::from(const ProductCardRow& row) {
    ProductCard card;
    card.id = row.id;
    card.name = row.nameAr;
    card.priceText = CurrencyUtils::formatCents(row.unitPrice);
    card.isOffer = row.isOffer;
    card.initial = initialLetterOf(row.nameAr);
    card.color = categoryColorOf(row.categoryColor);
    card.imagePath = picture_paths::existingFile(row.imagePath);
    const bool out = isOutOfStock(row.trackStock, row.hasVariants, row.stockQty);
    card.enabled = !out;
    // No badge when stock isn't shown, or when no alert level is set and some stock remains. For
    // example, minStockAlert 0 with stockQty 5 leaves stockKind none, but stockQty 0 still gives
    // out.
    if (!showsStock(row.trackStock, row.hasVariants) || (row.minStockAlert <= 0 && !out)) return card;
    if (out) {
        card.stockKind = StockKind::out;
        card.stockText = QStringLiteral("غير متوفر");
    } else {
        // At or under the alert level counts as low. For example, alert 3 with stockQty 3 gives
        // low, and with stockQty 4 gives ok.
        card.stockKind = row.stockQty <= row.minStockAlert ? StockKind::low : StockKind::ok;
        card.stockText = QStringLiteral("المخزون: ") + QString::number(row.stockQty);
    }
    return card;
}

}  // namespace ledgra
