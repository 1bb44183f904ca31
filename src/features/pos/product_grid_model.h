#pragma once

#include "core/catalog/products_dao.h"
#include "core/database/app_database.h"
#include "product_card.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QTimer>
#include <unordered_map>

namespace ledgra {

// The sales grid's products. Holds only the ordered ids; a card's columns are
// read in blocks when the view asks for them and kept in a small cache, so a
// catalog of any size never crosses into QML. A long id list is read in
// slices, one per event-loop turn, and so is the re-check after a committed
// change: the UI thread never waits for the whole catalog.
class ProductGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the sales screen's view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY countChanged)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY countChanged)
    Q_PROPERTY(bool emptyIsSearch READ emptyIsSearch NOTIFY countChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY countChanged)
public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        PriceTextRole,
        IsOfferRole,
        InitialRole,
        ColorRole,
        ImageUrlRole,
        StockTextRole,
        StockKindRole,
        EnabledRole,
    };
    enum StockKind { StockNone, StockOut, StockLow, StockOk };
    Q_ENUM(StockKind)

    static constexpr int kBlockSize = 48;
    static constexpr int kMaxBlocks = 24;
    static constexpr int kFirstSlice = 240;  // enough for the first screen
    static constexpr int kSlice = 2048;

    explicit ProductGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const ProductGridFilter& filter() const { return m_filter; }
    // Each change reads the first slice at once and the rest in later turns.
    void setFilter(const ProductGridFilter& filter);

    int count() const { return static_cast<int>(m_ids.size()); }
    std::int64_t productIdAt(int row) const;
    QString emptyTitle() const;
    QString emptyHint() const;
    bool emptyIsSearch() const { return m_ids.empty() && !m_filter.query.isEmpty() && !m_narrowedAway; }
    QString errorText() const { return m_error; }
    // Whether every id of the current filter has been read and checked.
    bool isComplete() const { return !m_pass.active; }

    // One slice of the pending read or re-check; false when nothing remains.
    bool loadStep();
    // Reads and checks everything still pending, now.
    void finishLoading();
    // After a committed change: cached cards are read again when next shown,
    // and the id list is re-checked slice by slice.
    void refreshAfterChange();

signals:
    void countChanged();

private:
    struct Block {
        std::vector<ProductCard> cards;
        bool stale = false;
        std::uint64_t lastUse = 0;
    };
    // A walk over the filter's ids in id order, comparing with m_ids.
    struct Pass {
        bool active = false;
        std::int64_t afterId = 0;  // ids above this are still to read
        std::size_t position = 0;  // m_ids before this are confirmed
    };

    void reload();
    void startPass(std::size_t position, std::int64_t afterId);
    void scheduleStep();
    // Makes m_ids[from, from + heldCount) equal to `fresh`.
    void replaceRange(std::size_t from, std::size_t heldCount, const std::vector<std::int64_t>& fresh);
    void dropBlocksFrom(std::size_t row);
    void updateEmptyState();
    const ProductCard* cardAt(int row) const;
    void fail(const std::exception& e, const char* context);

    ProductGridFilter m_filter;
    std::vector<std::int64_t> m_ids;
    Pass m_pass;
    QTimer m_stepTimer;
    bool m_narrowedAway = false;  // empty only because of the business type
    QString m_error;
    mutable std::unordered_map<std::size_t, Block> m_blocks;
    mutable std::uint64_t m_useClock = 0;
    Subscription m_watch;
};

}  // namespace ledgra
