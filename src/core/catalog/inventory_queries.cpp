#include "inventory_queries.h"

#include "product_name_search.h"
#include "stock_rules.h"

#include <set>

namespace ledgra {

std::int64_t InventoryCounts::of(StockFilter filter) const {
    switch (filter) {
        case StockFilter::all: return all;
        case StockFilter::tracked: return tracked;
        case StockFilter::notTracked: return all - tracked;
        case StockFilter::low: return low;
        case StockFilter::out: return out;
    }
    return all;
}

InventoryCounts& InventoryCounts::operator+=(const InventoryCounts& other) {
    all += other.all;
    tracked += other.tracked;
    low += other.low;
    out += other.out;
    return *this;
}

std::int64_t InventoryTally::count(std::int64_t categoryId, StockFilter stock) const {
    if (categoryId == InventoryFilter::kAllCategories) return m_visible.of(stock);
    if (categoryId == InventoryFilter::kWithoutCategory) return m_withoutCategory.of(stock);
    const auto it = m_byCategory.find(categoryId);
    return it == m_byCategory.end() ? 0 : it->second.of(stock);
}

InventoryTally InventoryTally::read(AppDatabase& db, const QString& businessType) {
    // Which categories list their products here, and which hide them.
    std::set<std::int64_t> listed, foreign;
    {
        auto& st = db.connection().prepare(
            QStringLiteral("SELECT id, business_type IS ?1 FROM categories WHERE is_active = 1 AND is_deleted = 0"));
        st.bindAll({businessType});
        while (st.step()) (st.intValue(1) ? listed : foreign).insert(st.intValue(0));
        st.reset();
    }
    InventoryTally tally;
    auto& st = db.connection().prepare(
        QStringLiteral("SELECT category_id, COUNT(*), TOTAL(%1), TOTAL(%2), TOTAL(%3) FROM products "
                       "WHERE is_deleted = 0 AND is_active = 1 GROUP BY category_id")
            .arg(StockRules::tracksSql(), StockRules::lowSql(), StockRules::outSql()));
    st.bindAll({});
    while (st.step()) {
        const InventoryCounts counts{st.intValue(1), st.intValue(2), st.intValue(3), st.intValue(4)};
        const std::int64_t category = st.intValue(0);
        if (st.isNullAt(0) || (!listed.contains(category) && !foreign.contains(category))) {
            tally.m_withoutCategory += counts;
        } else if (listed.contains(category)) {
            tally.m_byCategory[category] += counts;
        } else {
            continue;  // another business type's
        }
        tally.m_visible += counts;
    }
    st.reset();
    return tally;
}

InventoryQueries::Where InventoryQueries::whereOf(const InventoryFilter& filter) {
    Where where;
    auto bind = [&where](db::SqlValue value) {
        where.params.push_back(std::move(value));
        return QStringLiteral("?%1").arg(where.params.size());
    };
    QStringList parts{QStringLiteral("is_deleted = 0 AND is_active = 1")};
    parts << QStringLiteral(
                 "(category_id IS NULL OR category_id NOT IN (SELECT id FROM categories "
                 "WHERE is_active = 1 AND is_deleted = 0 AND business_type IS NOT %1))")
                 .arg(bind(filter.businessType));
    if (filter.categoryId == InventoryFilter::kWithoutCategory)
        parts << QStringLiteral(
            "(category_id IS NULL OR category_id NOT IN (SELECT id FROM categories "
            "WHERE is_active = 1 AND is_deleted = 0))");
    else if (filter.categoryId > 0)
        parts << QStringLiteral("category_id = %1").arg(bind(filter.categoryId));
    const QString query = filter.query.trimmed();
    if (!query.isEmpty()) {
        const QString text = bind(query);
        // A barcode is matched from its start, which its index answers.
        parts << QStringLiteral("(%1 OR (barcode >= %2 AND barcode < %2 || char(1114111)))")
                     .arg(productNameContainsSql(query, text), text);
    }
    switch (filter.stock) {
        case StockFilter::all: break;
        case StockFilter::tracked: parts << StockRules::tracksSql(); break;
        case StockFilter::notTracked: parts << QStringLiteral("NOT ") + StockRules::tracksSql(); break;
        case StockFilter::low: parts << StockRules::lowSql(); break;
        case StockFilter::out: parts << StockRules::outSql(); break;
    }
    if (filter.componentsOnly) parts << QStringLiteral("is_offer = 0");
    if (filter.excludedProductId > 0) parts << QStringLiteral("id <> %1").arg(bind(filter.excludedProductId));
    where.sql = parts.join(QStringLiteral(" AND "));
    return where;
}

std::vector<InventoryRow> InventoryQueries::page(const InventoryFilter& filter, std::int64_t afterId, int limit) {
    Where where = whereOf(filter);
    where.params.push_back(afterId);
    auto& st = m_db.connection().prepare(
        QStringLiteral("SELECT id, name_ar, barcode, category_id, unit_price, stock_qty, min_stock_alert, "
                       "track_stock, has_variants, is_offer, image_path FROM products WHERE %1 AND id > ?%2 "
                       "ORDER BY id LIMIT %3")
            .arg(where.sql)
            .arg(where.params.size())
            .arg(std::max(limit, 0)));
    st.bindAll(where.params);
    std::vector<InventoryRow> rows;
    while (st.step()) {
        InventoryRow row;
        row.id = st.intValue(0);
        row.nameAr = st.textValue(1);
        if (!st.isNullAt(2)) row.barcode = st.textValue(2);
        if (!st.isNullAt(3)) row.categoryId = st.intValue(3);
        row.unitPrice = st.intValue(4);
        row.stockQty = st.intValue(5);
        row.minStockAlert = st.intValue(6);
        row.trackStock = st.intValue(7) != 0;
        row.hasVariants = st.intValue(8) != 0;
        row.isOffer = st.intValue(9) != 0;
        if (!st.isNullAt(10)) row.imagePath = st.textValue(10);
        rows.push_back(std::move(row));
    }
    st.reset();
    return rows;
}

std::int64_t InventoryQueries::count(const InventoryFilter& filter) {
    const Where where = whereOf(filter);
    auto& st = m_db.connection().prepare(QStringLiteral("SELECT COUNT(*) FROM products WHERE ") + where.sql);
    st.bindAll(where.params);
    const std::int64_t n = st.step() ? st.intValue(0) : 0;
    st.reset();
    return n;
}

}  // namespace ledgra
