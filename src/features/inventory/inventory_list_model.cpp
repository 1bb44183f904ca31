/*
 * Backs the inventory screen's list. It keeps the current filter, the category lookups and the
 * rows shown, and answers the view's role queries from them. Most filters are read on the UI
 * thread a page at a time through InventoryQueries, each page keyed on the last row's id. A filter
 * that scans every name, and the whole-catalog tally, run instead on a one-thread pool over the
 * shared Worker's read-only connection, and their answers are queued back to the UI thread. Each
 * read carries a generation number, and answers whose number is no longer current are dropped.
 * Nothing is read until start() has run; after that, setters go through applyFilter() and table
 * changes through refresh().
 */
#include "inventory_list_model.h"

#include "core/business/business_type.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/category_color.h"
#include "core/catalog/category_icon.h"
#include "core/catalog/stock_rules.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/initial_letter.h"
#include "core/media/picture_paths.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <sqlite3.h>

namespace ledgra {

namespace {

// A name that does not parse falls back to retail, so every wording lookup and every stored
// business type has a value.
BusinessType typeOf(const QString& name) {
    return parseBusinessType(name).value_or(BusinessType::retail);
}
}  // namespace

// The worker's side of the searches that read every name: its own read-only
// connection to the file (opened on the first such search, kept for the
// next), and the search it should still be running.
struct InventoryListModel::Worker {
    // Copied once from the current database at construction. It stays empty when there was none,
    // and then no worker task is ever started.
    QString path;
    std::unique_ptr<db::Connection> conn;  // used on the worker thread only
    // Written on the UI thread and read on the worker thread. A task whose generation differs from
    // it returns before reading, or is interrupted by StopWhenStale; the destructor sets it to
    // zero.
    std::atomic<std::uint64_t> wanted{0};
    // The QPointer turns null when the model is destroyed, so answers queued after that are
    // skipped in toModel instead of touching a dead object.
    QPointer<InventoryListModel> model;
};

namespace {

// One thread: a search that lost its reason stops at its next check, so the
// next one never waits long, and two never read at once.
QThreadPool& inventoryScanPool() {
    // A function-local static, built once on first use; the thread count is set again on each
    // call, which keeps it at one.
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

// Stops a statement of the worker's connection once its search is no longer wanted.
class StopWhenStale {
public:
    StopWhenStale(db::Connection& conn, const std::atomic<std::uint64_t>& wanted, std::uint64_t generation)
        : m_conn(conn), m_wanted(wanted), m_generation(generation) {
        // SQLite calls check about every 2000 virtual-machine steps of any statement on this
        // connection, and a nonzero return interrupts the running operation.
        sqlite3_progress_handler(m_conn.handle(), 2000, &StopWhenStale::check, this);
    }
    // Removing the handler keeps this search's generation from being checked by the connection's
    // later statements, such as the next tally, which installs no handler of its own.
    ~StopWhenStale() { sqlite3_progress_handler(m_conn.handle(), 0, nullptr, nullptr); }
    StopWhenStale(const StopWhenStale&) = delete;
    StopWhenStale& operator=(const StopWhenStale&) = delete;
    // True as soon as the UI thread has moved wanted to a newer generation, or to zero on
    // destruction.
    bool stale() const { return m_wanted.load() != m_generation; }

private:
    static int check(void* self) { return static_cast<StopWhenStale*>(self)->stale() ? 1 : 0; }
    db::Connection& m_conn;
    const std::atomic<std::uint64_t>& m_wanted;
    std::uint64_t m_generation;
};

// Runs `apply` on the UI thread with the model, if it is still there.
void toModel(const std::shared_ptr<InventoryListModel::Worker>& worker,
             std::function<void(InventoryListModel&)> apply) {
    // Queuing on the application object runs the lambda on the thread that object lives in, the UI
    // thread, whichever thread calls this; the captured shared_ptr keeps the Worker alive until
    // then.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;  // the application is closing
    QMetaObject::invokeMethod(
        app,
        [worker, apply = std::move(apply)] {
            if (worker->model) apply(*worker->model);
        },
        Qt::QueuedConnection);
}

}  // namespace

// The Worker is shared by shared_ptr with every pool task, so it outlives the model while a task
// still holds it.
InventoryListModel::InventoryListModel(QObject* parent)
    : QAbstractListModel(parent), m_worker(std::make_shared<Worker>()) {
    m_worker->model = this;
    m_filter.businessType = businessTypeName(BusinessType::retail);
    if (AppDatabase* db = DatabaseProvider::current()) {
        m_worker->path = db->path();
        // A change to either table calls refresh(), which returns early until start() has run, so
        // changes made before the model is complete read nothing.
        m_watch = db->watch({QStringLiteral("products"), QStringLiteral("categories")}, [this] { refresh(); });
    }
}

InventoryListModel::~InventoryListModel() {
    // Generations are pre-incremented from zero, so zero never matches a task's own number. A
    // running scan therefore stops at its next progress check, and a queued task returns at once.
    m_worker->wanted = 0;  // a search still running stops
}

// Categories are loaded first because effectiveFilter() needs m_categoryNames to decide whether
// the chosen category counts. The tally is only queued, so the first page is read before it
// arrives.
void InventoryListModel::start() {
    if (m_started) return;
    m_started = true;
    reloadCategories();
    tallyOnWorker();
    applyFilter();
}

int InventoryListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> InventoryListModel::roleNames() const {
    return {{ProductIdRole, "productId"},   {NameRole, "name"},
            {InitialRole, "initial"},       {ImageUrlRole, "imageUrl"},
            {TileColorRole, "tileColor"},   {BarcodeRole, "barcode"},
            {CategoryNameRole, "categoryName"}, {PriceTextRole, "priceText"},
            {HasVariantsRole, "hasVariants"}, {IsOfferRole, "isOffer"},
            {StockTextRole, "stockText"},   {StockKindRole, "stockKind"}};
}

// The row index is bounds-checked against m_rows. A row without a category looks up id 0, which
// gives the hashes' empty defaults unless a category has that id.
QVariant InventoryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const InventoryRow& row = m_rows[static_cast<std::size_t>(index.row())];
    // Computed once for both stock roles. StockTextRole and StockKindRole test in the same order
    // (offer, not tracked, out, low, normal), so the text and the kind always agree.
    const bool tracks = StockRules::tracksStock(row.isOffer, row.trackStock, row.hasVariants);
    const qint64 category = row.categoryId.value_or(0);
    switch (role) {
        case ProductIdRole: return QVariant::fromValue<qint64>(row.id);
        case Qt::DisplayRole:
        case NameRole: return row.nameAr;
        case InitialRole: return initialLetterOf(row.nameAr);
        case ImageUrlRole: {
            // The product's picture, else its category's.
            QString file = picture_paths::existingFile(row.imagePath);
            // An empty result from existingFile counts as "no picture", and the category's stored
            // path is tried next; if that is empty too, an empty QUrl is returned.
            if (file.isEmpty()) file = picture_paths::existingFile(m_categoryImages.value(category));
            return file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file);
        }
        case TileColorRole: return categoryColorOf(m_categoryColors.value(category));
        case BarcodeRole: return row.barcode.value_or(QString());
        case CategoryNameRole: return m_categoryNames.value(category);
        case PriceTextRole: return CurrencyUtils::formatCents(row.unitPrice);
        case HasVariantsRole: return row.hasVariants;
        case IsOfferRole: return row.isOffer;
        case StockTextRole:
            if (row.isOffer) return QStringLiteral("عرض");
            if (!tracks) return QStringLiteral("بدون مخزون");
            if (StockRules::isOutOfStock(tracks, row.stockQty)) return QStringLiteral("نافد");
            if (StockRules::isLowStock(tracks, row.stockQty, row.minStockAlert))
                return QStringLiteral("منخفض: ") + QString::number(row.stockQty);
            return QStringLiteral("المخزون: ") + QString::number(row.stockQty);
        case StockKindRole:
            if (row.isOffer) return Offer;
            if (!tracks) return NotTracked;
            if (StockRules::isOutOfStock(tracks, row.stockQty)) return Out;
            if (StockRules::isLowStock(tracks, row.stockQty, row.minStockAlert)) return Low;
            return Normal;
        default: return {};
    }
}

qint64 InventoryListModel::productIdAt(int row) const {
    // An out-of-range row gives 0 here and an empty string in nameAt, never an out-of-bounds read.
    return row >= 0 && row < count() ? m_rows[static_cast<std::size_t>(row)].id : 0;
}

QString InventoryListModel::nameAt(int row) const {
    return row >= 0 && row < count() ? m_rows[static_cast<std::size_t>(row)].nameAr : QString();
}

bool InventoryListModel::canFetchMore(const QModelIndex& parent) const {
    // Returns false while a worker read is on its way, so scrolling cannot ask for the same page
    // twice; a failed read also sets m_atEnd.
    return !parent.isValid() && !m_atEnd && !m_searching && !m_loadingMore;
}

// Pages are keyed on the last shown row's id. For a filter that scans every name, the next page is
// read on the worker and appended by takeScannedPage; any other filter is read here,
// synchronously.
void InventoryListModel::fetchMore(const QModelIndex& parent) {
    AppDatabase* db = DatabaseProvider::current();
    if (parent.isValid() || !canFetchMore(parent) || !db) return;
    const InventoryFilter filter = effectiveFilter();
    if (InventoryQueries::scansEveryName(filter)) {
        scanOnWorker(filter, m_rows.empty() ? 0 : m_rows.back().id, true);
        return;
    }
    std::vector<InventoryRow> page;
    const auto failure = failureOf(
        [&] {
            page = InventoryQueries(*db).page(effectiveFilter(), m_rows.empty() ? 0 : m_rows.back().id, kPageSize);
        },
        "reading an inventory page");
    if (failure) {
        m_error = *failure;
        // A failed page stops further fetches, so the view does not retry the same failing read on
        // every scroll.
        m_atEnd = true;
        emit figuresChanged();
        return;
    }
    // A short page is the last one. For example, 37 rows of 100 asked ends the list; exactly 100
    // allows another fetch, which may come back empty and return at the next line.
    m_atEnd = page.size() < static_cast<std::size_t>(kPageSize);
    if (page.empty()) return;
    // The inserted range runs from count() to count() + n - 1. For example, 100 rows shown and 37
    // read gives rows 100 to 136.
    beginInsertRows({}, count(), count() + static_cast<int>(page.size()) - 1);
    m_rows.insert(m_rows.end(), page.begin(), page.end());
    endInsertRows();
    emit figuresChanged();
}

void InventoryListModel::setBusinessType(const QString& name) {
    // The name is normalised through typeOf first, so an unknown name compares equal to retail and
    // changes nothing while retail is current.
    const QString stored = businessTypeName(typeOf(name));
    if (stored == m_filter.businessType) return;
    m_filter.businessType = stored;
    emit wordingChanged();
    // The tally belongs to the previous type, so the summary shows "counting" until the new one
    // comes. Before start() only the value is stored, and applyFilter() just emits filterChanged.
    m_figuresReady = false;
    if (m_started) {
        reloadCategories();
        tallyOnWorker();
    }
    applyFilter();
}

void InventoryListModel::setQuery(const QString& query) {
    if (query == m_filter.query) return;
    m_filter.query = query;
    applyFilter();
}

void InventoryListModel::setCategoryId(qint64 id) {
    if (id == m_selectedCategory) return;
    m_selectedCategory = id;
    applyFilter();
}

void InventoryListModel::setStockFilter(int filter) {
    // Values from QML are clamped into the enum's range: a negative value gives the first filter,
    // and anything above StockFilter::out gives out.
    const auto stock = static_cast<StockFilter>(std::clamp(filter, 0, static_cast<int>(StockFilter::out)));
    if (stock == m_filter.stock) return;
    m_filter.stock = stock;
    applyFilter();
}

void InventoryListModel::setComponentsOnly(bool on) {
    if (on == m_filter.componentsOnly) return;
    m_filter.componentsOnly = on;
    applyFilter();
}

void InventoryListModel::setExcludedProductId(qint64 id) {
    if (id == m_filter.excludedProductId) return;
    m_filter.excludedProductId = id;
    applyFilter();
}

InventoryFilter InventoryListModel::effectiveFilter() const {
    InventoryFilter filter = m_filter;
    // Only the copy is trimmed. The stored query keeps its spaces, so setQuery compares the raw
    // text.
    filter.query = filter.query.trimmed();
    // A chosen category that is away counts as "all" until it is back.
    filter.categoryId = m_selectedCategory;
    // Only positive ids are checked against the loaded categories. m_selectedCategory itself is
    // left as chosen, so it applies again once a reload finds that category.
    if (m_selectedCategory > 0 && !m_categoryNames.contains(m_selectedCategory))
        filter.categoryId = InventoryFilter::kAllCategories;
    return filter;
}

// The pills are built as "all" with id 0, then each category in the order the DAO returns, then
// the no-category pill with kWithoutCategory. Without a database, or when the read fails, only the
// two fixed pills remain, and a failure is kept in m_error.
void InventoryListModel::reloadCategories() {
    m_categoryPills.clear();
    m_categoryNames.clear();
    m_categoryImages.clear();
    m_categoryColors.clear();
    m_categoryPills << QVariantMap{{QStringLiteral("id"), 0}, {QStringLiteral("name"), QStringLiteral("الكل")},
                                   {QStringLiteral("icon"), QStringLiteral("apps")},
                                   {QStringLiteral("color"), kDefaultCategoryColor},
                                   {QStringLiteral("imageUrl"), QUrl()}};
    if (AppDatabase* db = DatabaseProvider::current()) {
        std::vector<Category> categories;
        const auto failure = failureOf([&] { categories = db->categoriesDao().forBusinessType(m_filter.businessType); },
                                       "reading the inventory's categories");
        if (failure) m_error = *failure;
        for (const auto& c : categories) {
            m_categoryNames.insert(c.id, c.nameAr);
            // The raw path is stored for data(), which checks per row whether the file exists; the
            // pill checks it once, below.
            m_categoryImages.insert(c.id, c.imagePath.value_or(QString()));
            m_categoryColors.insert(c.id, c.color);
            const QString image = picture_paths::existingFile(c.imagePath);
            m_categoryPills << QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(c.id)},
                                           {QStringLiteral("name"), c.nameAr},
                                           {QStringLiteral("icon"), categoryIconGlyph(c.icon)},
                                           {QStringLiteral("color"), categoryColorOf(c.color)},
                                           {QStringLiteral("imageUrl"),
                                            image.isEmpty() ? QUrl() : QUrl::fromLocalFile(image)}};
        }
    }
    m_categoryPills << QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(kWithoutCategory)},
                                   {QStringLiteral("name"), QStringLiteral("بدون فئة")},
                                   {QStringLiteral("icon"), QStringLiteral("label_off")},
                                   {QStringLiteral("color"), QColor(0x64, 0x74, 0x8B)},
                                   {QStringLiteral("imageUrl"), QUrl()}};
    emit categoriesChanged();
}

bool InventoryListModel::countedByTally(const InventoryFilter& filter) {
    // The tally counts only by category and stock filter, so any query, components-only filter or
    // excluded product needs a count of its own from the query.
    return filter.query.isEmpty() && !filter.componentsOnly && filter.excludedProductId == 0;
}

// Returns nullopt without a database, leaving rows empty, and callers treat that as success. On
// the tally path, m_filteredCount is set only when the figures are ready; otherwise takeTally
// fills it when they arrive.
std::optional<QString> InventoryListModel::readFirstRows(int limit, std::vector<InventoryRow>& rows) {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return std::nullopt;
    const InventoryFilter filter = effectiveFilter();
    return failureOf(
        [&] {
            if (countedByTally(filter)) {
                // Counted by the figures, now or when they come.
                if (m_figuresReady) m_filteredCount = m_tally.count(filter.categoryId, filter.stock);
                rows = InventoryQueries(*db).page(filter, 0, limit);
            } else {
                // This path reads the rows and their total together, so the count never waits for
                // the worker.
                InventoryPage page = InventoryQueries(*db).firstPage(filter, limit);
                m_filteredCount = page.total;
                rows = std::move(page.rows);
            }
        },
        "reading the inventory");
}

// Each call takes a new tally generation, so a tally queued for an older business type is dropped
// when it arrives. The business type is captured by value because m_filter may change before the
// task runs.
void InventoryListModel::tallyOnWorker() {
    if (m_worker->path.isEmpty()) return;
    const std::uint64_t generation = ++m_tallyGeneration;
    auto worker = m_worker;
    const QString businessType = m_filter.businessType;
    inventoryScanPool().start([worker, businessType, generation] {
        std::optional<InventoryTally> tally;
        const auto failure = failureOf(
            [&] {
                // Opened by the first worker task of either kind and kept for the next. The pool
                // has one thread, so only one task uses the connection at a time.
                if (!worker->conn)
                    worker->conn = std::make_unique<db::Connection>(worker->path, db::Connection::OpenMode::ReadOnly);
                tally = InventoryTally::read(*worker->conn, businessType);
            },
            "reading the inventory's figures");
        // A read tally is always passed on. A failure is shown only if no newer tally was asked
        // for in the meantime.
        if (tally)
            toModel(worker, [generation, tally = *tally](InventoryListModel& m) { m.takeTally(generation, tally); });
        else if (failure)
            toModel(worker, [generation, message = *failure](InventoryListModel& m) {
                if (generation != m.m_tallyGeneration) return;
                m.m_error = message;
                emit m.figuresChanged();
            });
    });
}

void InventoryListModel::takeTally(std::uint64_t generation, const InventoryTally& tally) {
    // Also fills m_filteredCount for a filter whose first page was read before the figures were
    // ready.
    if (generation != m_tallyGeneration) return;
    m_tally = tally;
    m_figuresReady = true;
    const InventoryFilter filter = effectiveFilter();
    if (countedByTally(filter)) m_filteredCount = m_tally.count(filter.categoryId, filter.stock);
    emit figuresChanged();
}

// Before start() this only notifies, so QML can set every property without triggering a read.
void InventoryListModel::applyFilter() {
    if (!m_started) {
        emit filterChanged();
        return;
    }
    m_error.clear();
    // An answer still on its way belongs to another filter now; its search stops.
    m_worker->wanted = ++m_generation;
    m_searching = m_counting = m_loadingMore = m_countCapped = false;
    const InventoryFilter filter = effectiveFilter();
    // The worker path resets the shown rows inside scanOnWorker; the figures signal lets the view
    // show searching right away.
    if (InventoryQueries::scansEveryName(filter)) {
        scanOnWorker(filter, 0, false);
        emit filterChanged();
        emit figuresChanged();
        return;
    }
    std::vector<InventoryRow> rows;
    const auto failure = readFirstRows(kPageSize, rows);
    if (failure) m_error = *failure;
    beginResetModel();
    m_rows = std::move(rows);
    // A failed read leaves the list empty and at its end, so fetchMore does not retry until the
    // filter changes or refresh runs.
    m_atEnd = failure.has_value() || m_rows.size() < static_cast<std::size_t>(kPageSize);
    endResetModel();
    emit filterChanged();
    emit figuresChanged();
}

// An afterId of 0 starts a new search; a positive afterId asks for the next page of the current
// one. The early return leaves a list with no database file as it is.
void InventoryListModel::scanOnWorker(const InventoryFilter& filter, std::int64_t afterId, bool keepRows) {
    if (m_worker->path.isEmpty()) return;
    if (afterId == 0) {
        m_searching = true;
        m_counting = false;
        m_countCapped = false;
        if (!keepRows) {
            beginResetModel();
            m_rows.clear();
            // Marking the list at its end while it is empty keeps canFetchMore false until the
            // first page arrives.
            m_atEnd = true;
            endResetModel();
        }
    } else {
        m_loadingMore = true;  // the same search: its count may still be on its way
    }
    // For example, with m_generation at 7, a new search becomes 8 and answers tagged 7 are
    // dropped. A next page stays at 8, so the count still on its way for that search is accepted.
    const std::uint64_t generation = afterId == 0 ? ++m_generation : m_generation;
    m_worker->wanted = generation;
    auto worker = m_worker;
    QThreadPool& pool = inventoryScanPool();
    pool.start([worker, filter, afterId, generation] {
        // A task queued behind a newer search returns without touching the database.
        if (worker->wanted != generation) return;
        bool stale = false;
        const auto failure = failureOf(
            [&] {
                if (!worker->conn)
                    worker->conn = std::make_unique<db::Connection>(worker->path, db::Connection::OpenMode::ReadOnly);
                // Installed for the whole read and removed when it goes out of scope, including
                // when a query throws.
                StopWhenStale stop(*worker->conn, worker->wanted, generation);
                try {
                    InventoryQueries queries(*worker->conn);
                    if (afterId > 0) {
                        auto rows = queries.page(filter, afterId, kPageSize);
                        toModel(worker, [generation, afterId, rows = std::move(rows)](InventoryListModel& m) mutable {
                            m.takeScannedPage(generation, afterId, std::move(rows));
                        });
                        return;
                    }
                    // The callback queues the first page as soon as it is found, and the total (at
                    // most kCountCap) is queued after it. Both are posted to the same object on
                    // the UI thread, so they arrive in that order and takeScannedPage never runs
                    // after takeScannedCount for one search.
                    const InventoryPage counted =
                        queries.scanFirstPage(filter, kPageSize, kCountCap, [&](const std::vector<InventoryRow>& rows) {
                            toModel(worker, [generation, rows](InventoryListModel& m) {
                                m.takeScannedPage(generation, 0, rows);
                            });
                        });
                    toModel(worker, [generation, counted](InventoryListModel& m) { m.takeScannedCount(generation, counted); });
                } catch (const DatabaseError&) {
                    // A DatabaseError thrown while the search is stale is taken to be the progress
                    // handler's stop and is swallowed. Any other error is rethrown to failureOf.
                    stale = stop.stale();  // interrupted on purpose: nothing to tell
                    if (!stale) throw;
                }
            },
            "searching the inventory");
        // A failure is reported only when the search was not stopped on purpose, and
        // takeScanFailure checks the generation again.
        if (failure && !stale)
            toModel(worker, [generation, message = *failure](InventoryListModel& m) { m.takeScanFailure(generation, message); });
    });
    // Emitted right away so the searching and summary properties reflect the flags set above.
    emit figuresChanged();
}

void InventoryListModel::takeScannedPage(std::uint64_t generation, std::int64_t afterId, std::vector<InventoryRow> rows) {
    if (generation != m_generation) return;
    // A full page means more rows may follow. For example, 42 rows on a first page are the whole
    // result: the count is 42, nothing is pending, and the list ends. With 100 rows, counting
    // stays true until takeScannedCount.
    const bool full = rows.size() >= static_cast<std::size_t>(kPageSize);
    if (afterId > 0) {
        m_loadingMore = false;
        m_atEnd = !full;
        if (!rows.empty()) {
            beginInsertRows({}, count(), count() + static_cast<int>(rows.size()) - 1);
            m_rows.insert(m_rows.end(), rows.begin(), rows.end());
            endInsertRows();
        }
    } else {
        m_searching = false;
        m_counting = full;  // a shorter page was the whole pass: its size is the count
        if (!full) m_filteredCount = static_cast<qint64>(rows.size());
        beginResetModel();
        m_rows = std::move(rows);
        m_atEnd = !full;
        endResetModel();
    }
    emit figuresChanged();
}

void InventoryListModel::takeScannedCount(std::uint64_t generation, const InventoryPage& counted) {
    if (generation != m_generation) return;
    m_counting = false;
    // The total stops at kCountCap, and the capped flag makes summaryLine say "more than" that
    // number.
    m_filteredCount = counted.total;
    m_countCapped = counted.capped;
    emit figuresChanged();
}

void InventoryListModel::takeScanFailure(std::uint64_t generation, const QString& message) {
    if (generation != m_generation) return;
    // A failure ends all three pending states and marks the list at its end, so nothing waits on
    // an answer that will not come.
    m_searching = m_counting = m_loadingMore = false;
    m_error = message;
    m_atEnd = true;
    emit figuresChanged();
}

// Does nothing before start() or without a database. On the worker path, the shown rows and
// figures stay until new answers replace them.
void InventoryListModel::refresh() {
    if (!m_started || !DatabaseProvider::current()) return;
    m_error.clear();
    reloadCategories();
    // The figures shown stay until the worker has counted them again.
    tallyOnWorker();
    const InventoryFilter filter = effectiveFilter();
    if (InventoryQueries::scansEveryName(filter)) {
        // The rows shown stay until the search answers again.
        scanOnWorker(filter, 0, true);
        return;
    }
    // The pages already shown, read again; anything beyond comes with scrolling.
    const int shown = std::max(count(), kPageSize);
    std::vector<InventoryRow> rows;
    const auto failure = readFirstRows(shown, rows);
    if (failure) {
        m_error = *failure;
    } else {
        // Only the ids and their order are compared. Prices or stock may have changed, so an
        // unchanged id list still signals dataChanged over every row, keeping the view's position
        // instead of resetting it.
        const bool sameIds = rows.size() == m_rows.size() &&
                             std::equal(rows.begin(), rows.end(), m_rows.begin(),
                                        [](const auto& a, const auto& b) { return a.id == b.id; });
        if (sameIds) {
            m_rows = std::move(rows);
            if (!m_rows.empty()) emit dataChanged(index(0), index(count() - 1));
        } else {
            beginResetModel();
            m_rows = std::move(rows);
            endResetModel();
        }
        // For example, asking for 250 and getting 250 leaves more to fetch; getting 240 ends the
        // list.
        m_atEnd = m_rows.size() < static_cast<std::size_t>(shown);
    }
    emit figuresChanged();
}

QString InventoryListModel::title() const {
    // Every wording lookup goes through typeOf, so a stored name always maps to a type.
    return wordingOf(typeOf(m_filter.businessType)).inventoryTitle;
}

QString InventoryListModel::nounOne() const {
    return wordingOf(typeOf(m_filter.businessType)).itemOne;
}

QString InventoryListModel::nounMany() const {
    return wordingOf(typeOf(m_filter.businessType)).itemsNoun;
}

QString InventoryListModel::extraActionLabel() const {
    return wordingOf(typeOf(m_filter.businessType)).catalogPrintAction;
}

QStringList InventoryListModel::stockPills() {
    return {QStringLiteral("الكل"), QStringLiteral("بمخزون"), QStringLiteral("بدون مخزون"), QStringLiteral("منخفض"),
            QStringLiteral("نافد")};
}

// The checks run in order of precedence: a search in progress, figures not yet counted, a count
// still pending, a capped count, and finally the filtered count against the active products.
QString InventoryListModel::summaryLine() const {
    if (m_searching) return QStringLiteral("جارٍ البحث…");
    if (!m_figuresReady) return QStringLiteral("جارٍ العد…");
    if (m_counting) return QStringLiteral("جارٍ عدّ النتائج من %1 %2").arg(activeCount()).arg(nounOne());
    if (m_countCapped)
        return QStringLiteral("أكثر من %1 من %2 %3").arg(kCountCap).arg(activeCount()).arg(nounOne());
    return QStringLiteral("%1 من %2 %3").arg(m_filteredCount).arg(activeCount()).arg(nounOne());
}

QString InventoryListModel::emptyTitle() const {
    // The empty-state text appears only when nothing is shown and nothing is pending or failed. A
    // nonzero activeCount tells a filter that matches nothing from an empty catalog.
    if (count() > 0 || !m_error.isEmpty() || m_searching || !m_figuresReady) return {};
    return activeCount() > 0 ? QStringLiteral("لا توجد نتائج") : QStringLiteral("لا توجد ") + nounMany();
}

QString InventoryListModel::emptyHint() const {
    if (count() > 0 || !m_error.isEmpty() || m_searching || !m_figuresReady) return {};
    return activeCount() > 0 ? QStringLiteral("جرّب تغيير البحث أو الفلاتر")
                             : QStringLiteral("أضف أول ") + nounMany() + QStringLiteral(" وابدأ البيع");
}

}  // namespace ledgra
