/*
 * Reads the inventory screen's products. InventoryTally gathers per-category counts of the visible
 * products for each stock state, using four grouped queries. InventoryQueries turns an
 * InventoryFilter into one WHERE clause with numbered parameters; page, count and scanFirstPage
 * all build on it and append their own parameters after its list. The visibility rule is kept in
 * both places: a live product is shown unless its category is a live category of another business
 * type. Each read resets its prepared statement when it is done.
 */
#include "inventory_queries.h"

#include "product_name_search.h"
#include "stock_rules.h"

#include "core/database/schema.h"

#include <limits>
#include <set>

namespace ledgra {

// notTracked has no field of its own: it is all minus tracked. For example, 50 visible products
// with 30 tracked gives 20.
std::int64_t InventoryCounts::of(StockFilter filter) const {
    switch (filter) {
        case StockFilter::all: return all;
        case StockFilter::tracked: return tracked;
        case StockFilter::notTracked: return all - tracked;
        case StockFilter::low: return low;
        case StockFilter::out: return out;
    }
    // Reached only for a value outside the enum, and falls back to the whole count.
    return all;
}

// notTracked needs no summing, because of() derives it from all and tracked.
InventoryCounts& InventoryCounts::operator+=(const InventoryCounts& other) {
    all += other.all;
    tracked += other.tracked;
    low += other.low;
    out += other.out;
    return *this;
}

// kAllCategories (0) answers from the visible totals, and kWithoutCategory (-1) from the bucket of
// uncategorized and orphaned products. Any other id missing from the map, such as a foreign or
// hidden category, counts 0.
std::int64_t InventoryTally::count(std::int64_t categoryId, StockFilter stock) const {
    if (categoryId == InventoryFilter::kAllCategories) return m_visible.of(stock);
    if (categoryId == InventoryFilter::kWithoutCategory) return m_withoutCategory.of(stock);
    const auto it = m_byCategory.find(categoryId);
    return it == m_byCategory.end() ? 0 : it->second.of(stock);
}

InventoryTally InventoryTally::read(AppDatabase& db, const QString& businessType) {
    return read(db.connection(), businessType);
}

InventoryTally InventoryTally::read(db::Connection& conn, const QString& businessType) {
    // Which categories list their products here, and which hide them.
    std::set<std::int64_t> listed, foreign;
    {
        auto& st = conn.prepare(
            QStringLiteral("SELECT id, business_type IS ?1 FROM categories WHERE is_active = 1 AND is_deleted = 0"));
        // The second column is 1 for this shop's categories. IS compares NULLs as equal instead of
        // yielding NULL.
        st.bindAll({businessType});
        while (st.step()) (st.intValue(1) ? listed : foreign).insert(st.intValue(0));
        st.reset();
    }
    // Four grouped counts, each answered from its own narrow index: evaluating
    // the stock rules row by row over the whole table took a tenth of a second.
    std::map<std::optional<std::int64_t>, InventoryCounts> byCategory;
    // Runs one grouped count through a forced index and writes each result into the chosen member
    // of the category's entry. The four calls therefore fill all, tracked, low and out of the same
    // entry. A NULL category_id is keyed as nullopt.
    auto countInto = [&](const char* index, const QString& condition, std::int64_t InventoryCounts::*field) {
        auto& st = conn.prepare(
            QStringLiteral("SELECT category_id, COUNT(*) FROM products INDEXED BY %1 WHERE %2 GROUP BY category_id")
                .arg(QLatin1String(index), condition));
        st.bindAll({});
        while (st.step()) {
            const auto category = st.isNullAt(0) ? std::nullopt : std::optional<std::int64_t>(st.intValue(0));
            // Each query returns at most one row per category, so assignment is enough; a member
            // no query touches stays 0.
            byCategory[category].*field = st.intValue(1);
        }
        st.reset();
    };
    // The tracked, low and out conditions are each combined with the live rule, so all four counts
    // agree on which products exist.
    countInto(db::kProductsListedIndex, StockRules::liveSql(), &InventoryCounts::all);
    countInto(db::kProductsTrackedIndex, StockRules::liveAnd(StockRules::tracksSql()), &InventoryCounts::tracked);
    countInto(db::kProductsLowIndex, StockRules::liveAnd(StockRules::lowSql()), &InventoryCounts::low);
    countInto(db::kProductsOutIndex, StockRules::liveAnd(StockRules::outSql()), &InventoryCounts::out);

    InventoryTally tally;
    for (const auto& [category, counts] : byCategory) {
        // A product with no category, or whose category id is in neither set (gone, deleted or
        // switched off), counts as without category and stays visible.
        if (!category || (!listed.contains(*category) && !foreign.contains(*category))) {
            tally.m_withoutCategory += counts;
        } else if (listed.contains(*category)) {
            tally.m_byCategory[*category] += counts;
        } else {
            continue;  // another business type's
        }
        // Example: category 7 listed with 5 products, category 9 foreign with 3, and 2 with no
        // category. The result is visible.all 7, without-category 2, and category 7 at 5.
        tally.m_visible += counts;
    }
    return tally;
}

InventoryQueries::Where InventoryQueries::whereOf(const InventoryFilter& filter) {
    Where where;
    // Each bound value takes the next ?N, so ?1 is always the business type and later conditions
    // continue from ?2.
    auto bind = [&where](db::SqlValue value) {
        where.params.push_back(std::move(value));
        return QStringLiteral("?%1").arg(where.params.size());
    };
    QStringList parts{StockRules::liveSql()};
    // Hides only products whose category is a live category of another business type. A NULL or
    // unknown category passes, the same rule as the tally.
    parts << QStringLiteral(
                 "(category_id IS NULL OR category_id NOT IN (SELECT id FROM categories "
                 "WHERE is_active = 1 AND is_deleted = 0 AND business_type IS NOT %1))")
                 .arg(bind(filter.businessType));
    // The recursive part steps through distinct category ids with one MIN(category_id) > previous
    // lookup per id, then keeps the ids no live category owns. The live rule is pasted into each
    // %1, so no parameter number is used.
    if (filter.categoryId == InventoryFilter::kWithoutCategory) {
        // Gathered through the category index (none, then each category id the
        // products carry that no live category has), so a shop where almost
        // every product has its category does not scan them all.
        parts << QStringLiteral(
                     "id IN (SELECT id FROM products WHERE %1 AND category_id IS NULL "
                     "UNION ALL SELECT id FROM products WHERE %1 AND category_id IN ("
                     "WITH RECURSIVE carried(id) AS (SELECT MIN(category_id) FROM products WHERE %1 "
                     "UNION ALL SELECT (SELECT MIN(category_id) FROM products WHERE %1 AND category_id > carried.id) "
                     "FROM carried WHERE carried.id IS NOT NULL) "
                     "SELECT id FROM carried WHERE id IS NOT NULL AND id NOT IN "
                     "(SELECT id FROM categories WHERE is_active = 1 AND is_deleted = 0)))")
                     .arg(StockRules::liveSql());
    }
    else if (filter.categoryId > 0)
        parts << QStringLiteral("category_id = %1").arg(bind(filter.categoryId));
    // A query of only spaces adds no condition.
    const QString query = filter.query.trimmed();
    if (!query.isEmpty()) {
        // Bound once and referenced twice: by the name test and by the barcode range. Appending
        // char(1114111), the highest code point, makes "12" match "123" and "12x" but not "13".
        const QString text = bind(query);
        // A barcode is matched from its start, which its index answers.
        parts << QStringLiteral("(%1 OR (barcode >= %2 AND barcode < %2 || char(1114111)))")
                     .arg(productNameContainsSql(query, text), text);
    }
    switch (filter.stock) {
        case StockFilter::all: break;
        case StockFilter::tracked: parts << StockRules::tracksSql(); break;
        case StockFilter::notTracked: parts << QStringLiteral("NOT ") + StockRules::tracksSql(); break;
        // Low and out are few among many: their partial indexes list them in id order.
        case StockFilter::low:
            // where.from is used by both rowsSql and count, so paging and counting read the same
            // partial index.
            parts << StockRules::lowSql();
            where.from = QStringLiteral("products INDEXED BY ") + QLatin1String(db::kProductsLowIndex);
            break;
        case StockFilter::out:
            parts << StockRules::outSql();
            where.from = QStringLiteral("products INDEXED BY ") + QLatin1String(db::kProductsOutIndex);
            break;
    }
    // Leaves offers out of the picker's list.
    if (filter.componentsOnly) parts << QStringLiteral("is_offer = 0");
    // An id of 0 or below adds nothing.
    if (filter.excludedProductId > 0) parts << QStringLiteral("id <> %1").arg(bind(filter.excludedProductId));
    where.sql = parts.join(QStringLiteral(" AND "));
    return where;
}

// afterParam is the ?N that holds the last id seen, bound after whereOf's parameters. The column
// order here is the order rowOf reads.
QString InventoryQueries::rowsSql(const Where& where, int afterParam) {
    return QStringLiteral("SELECT id, name_ar, barcode, category_id, unit_price, stock_qty, min_stock_alert, "
                          "track_stock, has_variants, is_offer, image_path FROM %1 WHERE %2 AND id > ?%3 ORDER BY id")
        .arg(where.from, where.sql)
        .arg(afterParam);
}

// Indexes follow rowsSql's SELECT list. A NULL barcode, category or image stays nullopt.
InventoryRow InventoryQueries::rowOf(db::Statement& st) {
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
    return row;
}

// Keyset paging: afterId is appended last, so its number is params.size(). For example, three
// filter parameters put it at ?4. A negative limit becomes LIMIT 0.
std::vector<InventoryRow> InventoryQueries::page(const InventoryFilter& filter, std::int64_t afterId, int limit) {
    Where where = whereOf(filter);
    where.params.push_back(afterId);
    auto& st = m_conn.prepare(rowsSql(where, static_cast<int>(where.params.size())) +
                                         QStringLiteral(" LIMIT %1").arg(std::max(limit, 0)));
    st.bindAll(where.params);
    std::vector<InventoryRow> rows;
    while (st.step()) rows.push_back(rowOf(st));
    st.reset();
    return rows;
}

bool InventoryQueries::scansEveryName(const InventoryFilter& filter) {
    const QString query = filter.query.trimmed();
    // True only for a search lacking three consecutive non-wildcard characters, such as "ab" or
    // "a%b".
    return !query.isEmpty() && !productNameSearchUsesIndex(query);
}

InventoryPage InventoryQueries::firstPage(const InventoryFilter& filter, int limit) {
    // An indexed search, or no search at all, costs one page query plus a COUNT. A scanning search
    // counts in its single pass, uncapped and with no callback.
    if (!scansEveryName(filter)) return {page(filter, 0, limit), count(filter)};
    return scanFirstPage(filter, limit, std::numeric_limits<std::int64_t>::max(), {});
}

InventoryPage InventoryQueries::scanFirstPage(const InventoryFilter& filter, int limit, std::int64_t countCap,
                                              const std::function<void(const std::vector<InventoryRow>&)>& pageReady) {
    // Starts after id 0 and sets no LIMIT, so the pass walks every match in id order.
    Where where = whereOf(filter);
    where.params.push_back(std::int64_t{0});
    auto& st = m_conn.prepare(rowsSql(where, static_cast<int>(where.params.size())));
    st.bindAll(where.params);
    InventoryPage page;
    bool handed = false;
    try {
        while (st.step()) {
            // Tested before a match is counted, so total stops exactly at countCap and capped is
            // set only when another match exists. For example, cap 1000 with 1500 matches gives
            // total 1000 and capped true.
            if (page.total == countCap) {
                page.capped = true;
                break;
            }
            // Matches past the page are counted but not built into rows.
            if (page.total < limit) page.rows.push_back(rowOf(st));
            ++page.total;
            // Fires at most once, as soon as the page fills, so the caller can show the rows while
            // counting goes on.
            if (!handed && page.total == limit) {
                handed = true;
                if (pageReady) pageReady(page.rows);
            }
        }
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    // When the pass ends before the page fills, the partial page is handed over here. A pass that
    // finishes therefore calls pageReady once.
    if (!handed && pageReady) pageReady(page.rows);
    return page;
}

std::int64_t InventoryQueries::count(const InventoryFilter& filter) {
    const Where where = whereOf(filter);
    auto& st = m_conn.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(where.from, where.sql));
    st.bindAll(where.params);
    // COUNT(*) returns one row; the 0 covers a step that yields none.
    const std::int64_t n = st.step() ? st.intValue(0) : 0;
    st.reset();
    return n;
}

}  // namespace ledgra
