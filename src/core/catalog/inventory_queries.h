#pragma once

#include "core/database/app_database.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ledgra {

enum class StockFilter { all, tracked, notTracked, low, out };

// Which products the inventory lists. Visible are active, not deleted
// products without a category, in an active category of `businessType`, or in
// a category that is gone, deleted or switched off (so none is ever out of
// reach); products of another business type's categories are not.
struct InventoryFilter {
    static constexpr std::int64_t kAllCategories = 0;
    static constexpr std::int64_t kWithoutCategory = -1;  // none, missing, deleted or hidden

    QString businessType;
    QString query;  // trimmed; name contains it, or barcode starts with it
    std::int64_t categoryId = kAllCategories;
    StockFilter stock = StockFilter::all;
    // The offer component picker: no offers, and never the offer itself.
    bool componentsOnly = false;
    std::int64_t excludedProductId = 0;
    bool operator==(const InventoryFilter&) const = default;
};

// The columns an inventory card shows.
struct InventoryRow {
    std::int64_t id = 0;
    QString nameAr;
    std::optional<QString> barcode;
    std::optional<std::int64_t> categoryId;
    std::int64_t unitPrice = 0;
    std::int64_t stockQty = 0;
    std::int64_t minStockAlert = 0;
    bool trackStock = true;
    bool hasVariants = false;
    bool isOffer = false;
    std::optional<QString> imagePath;
    bool operator==(const InventoryRow&) const = default;
};

// Counts of visible products per stock state.
struct InventoryCounts {
    std::int64_t all = 0;
    std::int64_t tracked = 0;
    std::int64_t low = 0;
    std::int64_t out = 0;
    std::int64_t of(StockFilter filter) const;
    InventoryCounts& operator+=(const InventoryCounts& other);
    bool operator==(const InventoryCounts&) const = default;
};

// The counts of the visible products in one pass, split by category, so the
// header and every category and stock choice are answered without another
// read; only a search needs its own count.
class InventoryTally {
public:
    InventoryCounts visible() const { return m_visible; }
    // Visible products matching the category and stock choices (no search).
    std::int64_t count(std::int64_t categoryId, StockFilter stock) const;

    static InventoryTally read(AppDatabase& db, const QString& businessType);
    static InventoryTally read(db::Connection& conn, const QString& businessType);

private:
    InventoryCounts m_visible;
    InventoryCounts m_withoutCategory;
    std::map<std::int64_t, InventoryCounts> m_byCategory;  // listed categories only
};

// The first rows of a filter and how many match in all; `capped` when the
// count stopped at its cap with more matches left (total is the cap then).
struct InventoryPage {
    std::vector<InventoryRow> rows;
    std::int64_t total = 0;
    bool capped = false;
};

class InventoryQueries {
public:
    explicit InventoryQueries(AppDatabase& db) : m_conn(db.connection()) {}
    // A connection of its own: the searches that read every name run on a worker.
    explicit InventoryQueries(db::Connection& conn) : m_conn(conn) {}

    // Whether the filter's search reads every name (a text too short for the
    // name index): such a read can take longer than a frame on a large catalog.
    static bool scansEveryName(const InventoryFilter& filter);

    // Up to `limit` rows above `afterId`, in id order.
    std::vector<InventoryRow> page(const InventoryFilter& filter, std::int64_t afterId, int limit);
    std::int64_t count(const InventoryFilter& filter);
    // The first `limit` rows and the number of all matches (what a search
    // needs, having no tally). A search too short for the name index reads
    // every name, so it counts in the same pass instead of a second one.
    InventoryPage firstPage(const InventoryFilter& filter, int limit);
    // The same in one pass that hands the first `limit` rows to `pageReady` as
    // soon as it has them (or the pass ended), then counts on, stopping after
    // `countCap` matches.
    InventoryPage scanFirstPage(const InventoryFilter& filter, int limit, std::int64_t countCap,
                                const std::function<void(const std::vector<InventoryRow>&)>& pageReady);

private:
    struct Where {
        QString from = QStringLiteral("products");
        QString sql;
        db::SqlParams params;
    };
    static Where whereOf(const InventoryFilter& filter);
    static QString rowsSql(const Where& where, int afterParam);
    static InventoryRow rowOf(db::Statement& st);
    db::Connection& m_conn;
};

}  // namespace ledgra
