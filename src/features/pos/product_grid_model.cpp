/*
 * Keeps the sales grid's ordered product ids and reads card data lazily, in blocks of kBlockSize
 * rows. reload reads the first kFirstSlice ids at once; if that slice is full, a pass starts at
 * its end. A zero-interval single-shot timer then runs loadStep once per event-loop turn, each
 * reading kSlice ids after afterId and splicing any difference into m_ids with row signals.
 * refreshAfterChange marks cached blocks stale and restarts the pass at id 0, so the whole list is
 * checked again against the database. Failures land in m_error, which also hides the empty-state
 * texts.
 */
#include "product_grid_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"

#include <QLoggingCategory>
#include <QUrl>
#include <algorithm>

namespace ledgra {

namespace {
Q_LOGGING_CATEGORY(lcGrid, "tallyra.pos.grid")
}

ProductGridModel::ProductGridModel(QObject* parent) : QAbstractListModel(parent) {
    m_stepTimer.setSingleShot(true);
    m_stepTimer.setInterval(0);
    // Each timeout runs one slice and re-arms the timer only while the pass is still active, so a
    // long list is spread over event-loop turns.
    connect(&m_stepTimer, &QTimer::timeout, this, [this] {
        if (loadStep()) scheduleStep();
    });
    // Stock moves with every sale; the product set only with catalog edits,
    // which the slice-by-slice re-check finds.
    if (AppDatabase* db = DatabaseProvider::current())
        m_watch = db->watch({QStringLiteral("products"), QStringLiteral("categories")}, [this] { refreshAfterChange(); });
    // Reads the default filter's ids right away, so the grid is filled before any setFilter call.
    reload();
}

int ProductGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

std::int64_t ProductGridModel::productIdAt(int row) const {
    // A row outside the list gives id 0 rather than failing.
    return row >= 0 && row < count() ? m_ids[static_cast<std::size_t>(row)] : 0;
}

QHash<int, QByteArray> ProductGridModel::roleNames() const {
    return {{ProductIdRole, "productId"}, {NameRole, "name"},         {PriceTextRole, "priceText"},
            {IsOfferRole, "isOffer"},     {InitialRole, "initial"},   {ColorRole, "cardColor"},
            {ImageUrlRole, "imageUrl"},   {StockTextRole, "stockText"}, {StockKindRole, "stockKind"},
            {EnabledRole, "enabled"}};
}

// Called from the const data(); m_blocks and m_useClock are mutable so a lookup can fill the
// cache. For example, row 100 with kBlockSize 48 is block 2 (rows 96 to 143) at offset 4. A block
// is read when it is missing or marked stale.
const ProductCard* ProductGridModel::cardAt(int row) const {
    const std::size_t r = static_cast<std::size_t>(row);
    const std::size_t blockIndex = r / kBlockSize;
    Block& block = m_blocks[blockIndex];
    if (block.cards.empty() || block.stale) {
        // The lookup above may have just inserted this block, so the count includes it. Above
        // kMaxBlocks one other block is dropped, which keeps the cache at kMaxBlocks entries.
        if (m_blocks.size() > kMaxBlocks) {
            // Forget the least recently shown block (never the one being filled).
            auto oldest = m_blocks.end();
            for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
                if (it->first != blockIndex && (oldest == m_blocks.end() || it->second.lastUse < oldest->second.lastUse))
                    oldest = it;
            if (oldest != m_blocks.end()) m_blocks.erase(oldest);
        }
        Block& fill = m_blocks[blockIndex];
        const std::size_t first = blockIndex * kBlockSize;
        // The last block may be short: with 100 ids, block 2 covers rows 96 to 99 only.
        const std::size_t last = std::min(m_ids.size(), first + kBlockSize);
        const std::vector<std::int64_t> ids(m_ids.begin() + static_cast<std::ptrdiff_t>(first),
                                            m_ids.begin() + static_cast<std::ptrdiff_t>(last));
        std::vector<ProductCardRow> rows;
        try {
            if (AppDatabase* db = DatabaseProvider::current()) rows = db->productsDao().cardRows(ids);
        } catch (const std::exception& e) {
            // The card shows blank; the next change or scroll tries again.
            qCWarning(lcGrid) << "reading product cards failed:" << e.what();
        }
        // Cards follow m_ids order whatever order the query returns rows in. The pointers stay
        // valid while `rows` lives; if the read threw, every card of the block becomes a disabled
        // placeholder.
        std::unordered_map<std::int64_t, const ProductCardRow*> byId;
        for (const auto& row : rows) byId.emplace(row.id, &row);
        fill.cards.clear();
        for (auto id : ids) {
            auto it = byId.find(id);
            if (it != byId.end()) {
                fill.cards.push_back(ProductCard::from(*it->second));
            } else {
                ProductCard missing;  // gone since the ids were read; the re-check removes it
                missing.id = id;
                missing.enabled = false;
                fill.cards.push_back(missing);
            }
        }
        fill.stale = false;
    }
    Block& b = m_blocks[blockIndex];
    b.lastUse = ++m_useClock;
    const std::size_t offset = r - blockIndex * kBlockSize;
    // An offset past the filled cards gives null, and data() answers with an empty value.
    return offset < b.cards.size() ? &b.cards[offset] : nullptr;
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    // The id comes straight from m_ids, so asking only for ids never reads the database or touches
    // the cache.
    if (role == ProductIdRole) return QVariant::fromValue<qint64>(m_ids[static_cast<std::size_t>(index.row())]);
    const ProductCard* card = cardAt(index.row());
    if (!card) return {};
    switch (role) {
        case Qt::DisplayRole:
        case NameRole: return card->name;
        case PriceTextRole: return card->priceText;
        case IsOfferRole: return card->isOffer;
        case InitialRole: return card->initial;
        case ColorRole: return card->color;
        // An empty path becomes an empty URL, so the view shows no image.
        case ImageUrlRole: return card->imagePath.isEmpty() ? QUrl() : QUrl::fromLocalFile(card->imagePath);
        case StockTextRole: return card->stockText;
        case StockKindRole: return static_cast<int>(card->stockKind);
        case EnabledRole: return card->enabled;
        default: return {};
    }
}

void ProductGridModel::setFilter(const ProductGridFilter& filter) {
    // An unchanged filter keeps the current list and any pass under way.
    if (filter == m_filter) return;
    m_filter = filter;
    reload();
}

QString ProductGridModel::emptyTitle() const {
    // No title while rows exist or an error is shown. An empty list caused by the business type
    // takes precedence over the search and no-products texts.
    if (!m_ids.empty() || !m_error.isEmpty()) return {};
    if (m_narrowedAway) return QStringLiteral("لا توجد منتجات لهذا النشاط");
    return m_filter.query.isEmpty() ? QStringLiteral("لا توجد منتجات") : QStringLiteral("لا توجد نتائج");
}

QString ProductGridModel::emptyHint() const {
    if (!m_ids.empty() || !m_error.isEmpty() || m_narrowedAway || !m_filter.query.isEmpty()) return {};
    return QStringLiteral("قم بإضافة منتجات من قسم المخزون");
}

void ProductGridModel::fail(const std::exception& e, const char* context) {
    qCWarning(lcGrid) << context << "failed:" << e.what();
    m_error = errorPrefix() + userMessageOf(e);
}

void ProductGridModel::reload() {
    m_stepTimer.stop();
    // Clearing the pass stops the old filter's pending slices from splicing into the new list.
    m_pass = {};
    std::vector<std::int64_t> ids;
    m_error.clear();
    AppDatabase* db = DatabaseProvider::current();
    try {
        if (db) ids = db->productsDao().gridProductIds(m_filter, 0, kFirstSlice);
    } catch (const std::exception& e) {
        fail(e, "reading the grid's products");
    }
    // The reset happens even after a failed read, so the view shows an empty list and no card
    // cached for the old ids survives.
    beginResetModel();
    m_ids = std::move(ids);
    m_blocks.clear();
    endResetModel();
    // A full first slice means more ids may follow, so the pass continues after the last id. For
    // example, 240 ids read leaves position 240 and afterId set to m_ids.back(). A short slice is
    // already the whole list.
    if (db && m_error.isEmpty() && m_ids.size() == static_cast<std::size_t>(kFirstSlice)) {
        startPass(m_ids.size(), m_ids.back());
        scheduleStep();
    }
    updateEmptyState();
    emit countChanged();
}

void ProductGridModel::refreshAfterChange() {
    // Cards shown now are read again when next drawn; nothing else is read here.
    for (auto& [index, block] : m_blocks) block.stale = true;
    // Every row is reported changed, so the view asks again and cardAt re-reads the stale blocks.
    if (!m_ids.empty()) emit dataChanged(index(0), index(count() - 1));
    // Position 0 and id 0 make the pass compare the whole held list again, not just its tail.
    startPass(0, 0);
    scheduleStep();
}

void ProductGridModel::startPass(std::size_t position, std::int64_t afterId) {
    m_pass = {true, afterId, position};
}

void ProductGridModel::scheduleStep() {
    if (m_pass.active) m_stepTimer.start();
}

bool ProductGridModel::loadStep() {
    if (!m_pass.active) return false;
    AppDatabase* db = DatabaseProvider::current();
    std::vector<std::int64_t> fresh;
    try {
        // Losing the database mid-pass is treated as a failure, which ends the pass and shows the
        // error.
        if (!db) throw AppError(QStringLiteral("قاعدة البيانات غير جاهزة"), "no database installed");
        fresh = db->productsDao().gridProductIds(m_filter, m_pass.afterId, kSlice);
    } catch (const std::exception& e) {
        fail(e, "re-reading the grid's products");
        m_pass.active = false;
        emit countChanged();
        return false;
    }
    // A slice shorter than kSlice is the end of the filter's ids.
    const bool last = fresh.size() < static_cast<std::size_t>(kSlice);
    // The held ids this slice covers: up to its last id, or all the rest at the end.
    const auto from = m_ids.begin() + static_cast<std::ptrdiff_t>(m_pass.position);
    // m_ids is in ascending id order, so upper_bound finds the end of the held ids at or below the
    // slice's last id. For example, held {3,5,9,12} and fresh {3,9} with kSlice 2 put `to` at 12,
    // so 3 held ids are replaced by 2 and id 5 goes. `fresh` is never empty here, since only the
    // last slice can be short.
    const auto to = last ? m_ids.end() : std::upper_bound(from, m_ids.end(), fresh.back());
    const std::size_t held = static_cast<std::size_t>(to - from);
    const int countBefore = count();
    // Only a difference is spliced, so an unchanged slice emits no row signals and keeps its
    // cached cards.
    if (!std::equal(from, to, fresh.begin(), fresh.end())) replaceRange(m_pass.position, held, fresh);
    // After the splice, m_ids from `position` equals `fresh`, so the confirmed prefix grows by
    // exactly its size.
    m_pass.position += fresh.size();
    if (!fresh.empty()) m_pass.afterId = fresh.back();
    if (last) {
        m_pass.active = false;
        updateEmptyState();
    }
    // countChanged also fires at the end of a pass, so isComplete and the empty-state texts
    // refresh even when the count did not change.
    if (count() != countBefore || last) emit countChanged();
    return m_pass.active;
}

// Stops the timer first so no queued slice runs after the loop has read everything, then runs
// every remaining slice now.
void ProductGridModel::finishLoading() {
    m_stepTimer.stop();
    while (loadStep()) {
    }
}

void ProductGridModel::replaceRange(std::size_t from, std::size_t heldCount, const std::vector<std::int64_t>& fresh) {
    const int first = static_cast<int>(from);
    const auto at = m_ids.begin() + static_cast<std::ptrdiff_t>(from);
    // This branch is reached only when the ranges differ, so equal lengths here mean at least one
    // row.
    if (heldCount == fresh.size()) {
        // Same length: the rows stay, their products changed.
        std::copy(fresh.begin(), fresh.end(), at);
        // The bound is inclusive and may mark one block past the range, which only costs an extra
        // read. For example, from 40 with 10 rows marks blocks 0 and 1.
        for (std::size_t b = from / kBlockSize; b <= (from + heldCount) / kBlockSize; ++b)
            if (auto it = m_blocks.find(b); it != m_blocks.end()) it->second.stale = true;
        emit dataChanged(index(first), index(first + static_cast<int>(heldCount) - 1));
        return;
    }
    // Rows after `from` move: their cached blocks no longer match positions.
    dropBlocksFrom(from);
    if (heldCount > 0) {
        // Removing the old rows and then inserting the new ones keeps each step a plain contiguous
        // change for the view.
        beginRemoveRows({}, first, first + static_cast<int>(heldCount) - 1);
        m_ids.erase(at, at + static_cast<std::ptrdiff_t>(heldCount));
        endRemoveRows();
    }
    if (!fresh.empty()) {
        beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
        m_ids.insert(m_ids.begin() + static_cast<std::ptrdiff_t>(from), fresh.begin(), fresh.end());
        endInsertRows();
    }
}

void ProductGridModel::dropBlocksFrom(std::size_t row) {
    const std::size_t firstBlock = row / kBlockSize;
    std::erase_if(m_blocks, [&](const auto& entry) { return entry.first >= firstBlock; });
}

void ProductGridModel::updateEmptyState() {
    // The database is asked only when the list is empty, no error is shown and a business type
    // narrows the filter. True means the source does have products, so the business type is what
    // empties the grid.
    m_narrowedAway = false;
    if (!m_ids.empty() || !m_error.isEmpty() || !m_filter.businessType) return;
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    try {
        // A failure here sets m_error and leaves m_narrowedAway false.
        m_narrowedAway = db->productsDao().gridSourceHasProducts(m_filter);
    } catch (const std::exception& e) {
        fail(e, "checking the grid's source");
    }
}

}  // namespace ledgra
