#pragma once

#include "core/catalog/inventory_queries.h"
#include "core/database/app_database.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QVariantList>
#include <memory>

namespace ledgra {

// The inventory screen: its wording by business type, the header figures,
// the filters and the product cards. Rows are read a page at a time as the
// view scrolls (fetchMore); a committed change re-reads only the pages
// already shown, and the figures come from one tally per change.
//
// Nothing is read before the model is complete (QML sets its properties
// first), so opening reads once for the shop's own business type. The
// figures (one tally over the whole catalog) are counted on a worker and
// shown when they come. A search too short for the name index reads every
// name: it runs on the worker too, the first page shown as soon as it is
// found and the matches counted after it, up to kCountCap.
class InventoryListModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString businessType READ businessType WRITE setBusinessType NOTIFY wordingChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY filterChanged)
    Q_PROPERTY(qint64 categoryId READ categoryId WRITE setCategoryId NOTIFY filterChanged)
    Q_PROPERTY(int stockFilter READ stockFilter WRITE setStockFilter NOTIFY filterChanged)
    Q_PROPERTY(bool componentsOnly READ componentsOnly WRITE setComponentsOnly NOTIFY filterChanged)
    Q_PROPERTY(qint64 excludedProductId READ excludedProductId WRITE setExcludedProductId NOTIFY filterChanged)
    Q_PROPERTY(QString title READ title NOTIFY wordingChanged)
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY wordingChanged)
    Q_PROPERTY(QString extraActionLabel READ extraActionLabel NOTIFY wordingChanged)
    Q_PROPERTY(QVariantList categoryPills READ categoryPills NOTIFY categoriesChanged)
    Q_PROPERTY(QStringList stockPills READ stockPills CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY figuresChanged)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY figuresChanged)
    Q_PROPERTY(qint64 activeCount READ activeCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 trackedCount READ trackedCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 alertCount READ alertCount NOTIFY figuresChanged)
    Q_PROPERTY(QString alertLabel READ alertLabel NOTIFY figuresChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY figuresChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY figuresChanged)
    // A search on its worker has not shown its first page yet.
    Q_PROPERTY(bool searching READ searching NOTIFY figuresChanged)
    // The header figures have come from the worker (they are counted there).
    Q_PROPERTY(bool figuresReady READ figuresReady NOTIFY figuresChanged)
public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        InitialRole,
        ImageUrlRole,
        TileColorRole,
        BarcodeRole,
        CategoryNameRole,
        PriceTextRole,
        HasVariantsRole,
        IsOfferRole,
        StockTextRole,
        StockKindRole,
    };
    enum StockKind { NotTracked, Out, Low, Normal, Offer };
    Q_ENUM(StockKind)

    static constexpr int kPageSize = 100;
    static constexpr std::int64_t kWithoutCategory = InventoryFilter::kWithoutCategory;
    // A search on the worker counts this many matches at most ("أكثر من 1000").
    static constexpr std::int64_t kCountCap = 1000;

    explicit InventoryListModel(QObject* parent = nullptr);
    ~InventoryListModel() override;

    // QML calls these around setting the properties; code that makes the
    // model itself calls start() once its filter is set.
    void classBegin() override {}
    void componentComplete() override { start(); }
    // Reads the categories, the figures and the first page; later changes read again.
    void start();
    // The worker's side of the searches that read every name (defined with them).
    struct Worker;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    QString businessType() const { return m_filter.businessType; }
    void setBusinessType(const QString& name);
    QString query() const { return m_filter.query; }
    void setQuery(const QString& query);
    qint64 categoryId() const { return m_selectedCategory; }
    void setCategoryId(qint64 id);
    int stockFilter() const { return static_cast<int>(m_filter.stock); }
    void setStockFilter(int filter);
    bool componentsOnly() const { return m_filter.componentsOnly; }
    void setComponentsOnly(bool on);
    qint64 excludedProductId() const { return m_filter.excludedProductId; }
    void setExcludedProductId(qint64 id);

    QString title() const;
    QString nounOne() const;
    QString nounMany() const;
    QString addLabel() const { return QStringLiteral("إضافة ") + nounOne(); }
    QString extraActionLabel() const;
    QVariantList categoryPills() const { return m_categoryPills; }
    static QStringList stockPills();
    int count() const { return static_cast<int>(m_rows.size()); }
    qint64 filteredCount() const { return m_filteredCount; }
    QString summaryLine() const;
    qint64 activeCount() const { return m_tally.visible().all; }
    qint64 trackedCount() const { return m_tally.visible().tracked; }
    qint64 alertCount() const { return m_tally.visible().low + m_tally.visible().out; }
    QString alertLabel() const { return alertCount() == 0 ? QStringLiteral("مطمئن") : QStringLiteral("تنبيه"); }
    QString emptyTitle() const;
    QString emptyHint() const;
    QString errorText() const { return m_error; }
    bool searching() const { return m_searching; }
    bool figuresReady() const { return m_figuresReady; }

    Q_INVOKABLE qint64 productIdAt(int row) const;
    Q_INVOKABLE QString nameAt(int row) const;
    // Re-reads the figures and the rows shown so far.
    Q_INVOKABLE void refresh();

signals:
    void wordingChanged();
    void filterChanged();
    void categoriesChanged();
    void figuresChanged();

private:
    void reloadCategories();
    void applyFilter();
    // A search that reads every name, on the worker: the first page, or the
    // page after `afterId`. `keepRows` leaves the rows shown until it answers.
    void scanOnWorker(const InventoryFilter& filter, std::int64_t afterId, bool keepRows);
    void takeScannedPage(std::uint64_t generation, std::int64_t afterId, std::vector<InventoryRow> rows);
    void takeScannedCount(std::uint64_t generation, const InventoryPage& counted);
    void takeScanFailure(std::uint64_t generation, const QString& message);
    // The first `limit` rows of the current filter, and its count when the
    // filter has its own (a search) or the figures are there.
    std::optional<QString> readFirstRows(int limit, std::vector<InventoryRow>& rows);
    // Counts the figures on the worker again.
    void tallyOnWorker();
    void takeTally(std::uint64_t generation, const InventoryTally& tally);
    static bool countedByTally(const InventoryFilter& filter);
    InventoryFilter effectiveFilter() const;

    InventoryFilter m_filter;
    qint64 m_selectedCategory = 0;  // kept while its category is away
    std::vector<InventoryRow> m_rows;
    bool m_atEnd = true;
    qint64 m_filteredCount = 0;
    InventoryTally m_tally;
    bool m_figuresReady = false;       // m_tally is the business type's
    std::uint64_t m_tallyGeneration = 0;
    QVariantList m_categoryPills;
    QHash<qint64, QString> m_categoryNames;
    QHash<qint64, QString> m_categoryImages;
    QHash<qint64, QString> m_categoryColors;
    QString m_error;
    Subscription m_watch;
    bool m_started = false;
    std::shared_ptr<Worker> m_worker;
    std::uint64_t m_generation = 0;  // the newest read; older answers are dropped
    bool m_searching = false;        // the worker's first page is on its way
    bool m_counting = false;         // shown, its count on its way
    bool m_loadingMore = false;      // the worker reads the next page
    bool m_countCapped = false;
};

}  // namespace ledgra
