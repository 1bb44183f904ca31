#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/catalog_tables.h"

namespace ledgra {

// The stock fields selling needs, read without the rest of the row.
struct ProductStockState {
    bool trackStock = false;
    bool hasVariants = false;
    std::int64_t stockQty = 0;
};
struct VariantStockState {
    std::int64_t productId = 0;
    bool deductFromProductStock = false;
    std::int64_t stockMultiplier = 1;
    std::int64_t stockQty = 0;
};

// Which products the sales grid lists: the query (name contains it or barcode
// equals it) when not empty, else the category (0 or less: all), then only
// products without a category or in an active category of `businessType`.
struct ProductGridFilter {
    QString query;
    std::int64_t categoryId = 0;
    std::optional<QString> businessType;  // none: no narrowing
    bool operator==(const ProductGridFilter&) const = default;
};

// The columns a product card shows, with its category's colour text.
struct ProductCardRow {
    std::int64_t id = 0;
    QString nameAr;
    std::int64_t unitPrice = 0;
    std::int64_t stockQty = 0;
    std::int64_t minStockAlert = 0;
    bool trackStock = true;
    bool hasVariants = false;
    bool isOffer = false;
    std::optional<QString> imagePath;
    std::optional<QString> categoryColor;
    bool operator==(const ProductCardRow&) const = default;
};

class ProductsDao {
public:
    explicit ProductsDao(AppDatabase& db) : m_db(db) {}

    std::vector<Product> all();  // not deleted, inactive included
    std::vector<Product> activeProducts();
    std::vector<Product> byCategory(std::int64_t categoryId);
    Subscription watchAll(std::function<void(std::vector<Product>)> onResult);
    Subscription watchByCategory(std::int64_t categoryId, std::function<void(std::vector<Product>)> onResult);
    // Name contains `query` (LIKE, wildcards kept) or barcode equals it; active only.
    std::vector<Product> search(const QString& query);
    // Ids of the grid's products above `afterId`, ascending, at most `limit`:
    // a long list is read in slices.
    std::vector<std::int64_t> gridProductIds(const ProductGridFilter& filter, std::int64_t afterId, int limit);
    // Whether the filter finds any product before the business-type narrowing.
    bool gridSourceHasProducts(const ProductGridFilter& filter);
    // Card columns of these products, in no particular order; unknown ids are skipped.
    std::vector<ProductCardRow> cardRows(const std::vector<std::int64_t>& ids);
    std::optional<Product> getById(std::int64_t id);  // any state
    std::optional<Product> getByBarcode(const QString& text);
    // Not deleted, inactive included, whose barcode is one of `barcodes`.
    std::vector<Product> withBarcodes(const QStringList& barcodes);
    std::optional<ProductVariant> getVariantBySku(const QString& text);
    std::vector<ProductVariant> getVariants(std::int64_t productId);
    bool hasLiveVariants(std::int64_t productId);
    // The one writer of has_variants after a variant changed: on exactly when
    // the product has a live variant.
    void syncHasVariants(std::int64_t productId);
    std::optional<ProductVariant> getVariantById(std::int64_t id);
    std::vector<ProductBundleLine> getBundleLines(std::int64_t offerProductId);

    std::int64_t insertProduct(const ProductsCompanion& companion);
    std::int64_t insertVariant(const ProductVariantsCompanion& companion);
    void updateProduct(const Product& product);
    void updateVariant(const ProductVariant& variant);
    // Moves stock only where the product counts it, in one statement (posting
    // and refunds call it per line). A product whose stock lives in its
    // variants moves only when `withVariants` allows it.
    int adjustTrackedStock(std::int64_t productId, std::int64_t delta, bool withVariants);
    int adjustStock(std::int64_t productId, std::int64_t delta);
    std::optional<ProductStockState> stockStateOf(std::int64_t productId);         // any state
    std::optional<VariantStockState> variantStockStateOf(std::int64_t variantId);  // not deleted
    int adjustVariantStock(std::int64_t variantId, std::int64_t delta);
    std::vector<Product> lowStock();
    Subscription watchLowStock(std::function<void(std::vector<Product>)> onResult);
    // Soft-deletes every component row of the offer and inserts the new ones, in one transaction.
    void replaceBundleItems(std::int64_t offerProductId, const std::vector<ProductBundleItemsCompanion>& items);

private:
    Subscription watchProducts(std::function<std::vector<Product>()> query,
                               std::function<void(std::vector<Product>)> onResult);
    AppDatabase& m_db;
};

}  // namespace ledgra
