#pragma once

#include "core/catalog/products_dao.h"

#include <QColor>
#include <QString>

namespace ledgra {

// What one product card shows, derived from its row.
struct ProductCard {
    enum class StockKind { none, out, low, ok };

    std::int64_t id = 0;
    QString name;
    QString priceText;
    bool isOffer = false;
    QString initial;
    QColor color;
    QString imagePath;  // empty unless the file exists
    StockKind stockKind = StockKind::none;
    QString stockText;
    bool enabled = true;  // an out-of-stock card takes no tap

    static ProductCard from(const ProductCardRow& row);
};

// Stock counts for a product that tracks it and has no variants (variants keep their own).
bool showsStock(bool trackStock, bool hasVariants);
// Such a product is out of stock at zero or below.
bool isOutOfStock(bool trackStock, bool hasVariants, std::int64_t stockQty);

}  // namespace ledgra
