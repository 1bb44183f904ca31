#pragma once

#include <QString>
#include <cstdint>

namespace ledgra {

// The inventory's three stock states. The list filters, the header figures,
// the badge and the status dot all read them from here, in C++ and in SQL.
struct StockRules {
    // Stock of its own: not an offer, counted, and not kept on variants.
    static bool tracksStock(bool isOffer, bool trackStock, bool hasVariants) {
        return !isOffer && trackStock && !hasVariants;
    }
    static bool isOutOfStock(bool tracks, std::int64_t stockQty) { return tracks && stockQty <= 0; }
    static bool isLowStock(bool tracks, std::int64_t stockQty, std::int64_t minStockAlert) {
        return tracks && minStockAlert > 0 && stockQty > 0 && stockQty <= minStockAlert;
    }

    // The same rules over the columns of `products` (no table prefix). The
    // inventory's partial indexes are declared with this very text, which is
    // how SQLite knows a query may use them.
    // Products on sale and not removed: the only ones the inventory counts.
    static QString liveSql() { return QStringLiteral("is_deleted = 0 AND is_active = 1"); }
    // Live products under one of the rules below: an index condition and its queries' condition.
    static QString liveAnd(const QString& rule) { return liveSql() + QStringLiteral(" AND ") + rule; }
    static QString tracksSql() { return QStringLiteral("(is_offer = 0 AND track_stock = 1 AND has_variants = 0)"); }
    static QString outSql() { return QStringLiteral("(%1 AND stock_qty <= 0)").arg(tracksSql()); }
    static QString lowSql() {
        return QStringLiteral("(%1 AND min_stock_alert > 0 AND stock_qty > 0 AND stock_qty <= min_stock_alert)")
            .arg(tracksSql());
    }
};

}  // namespace ledgra
