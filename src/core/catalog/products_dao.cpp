/*
 * Reads and writes the products, product_variants and product_bundle_items tables through the
 * database's connection. Reads return whole rows, the sales grid's id pages and card rows, or
 * small stock-state tuples. Writes insert rows, replace whole rows, shift stock by a delta or
 * soft-delete. The watch methods run their query at once and again on each change the database
 * reports for products. The grid helpers share a parameter layout: ?1 is the search text or
 * category id, ?2 the last id seen, ?3 the business type.
 */
#include "products_dao.h"

#include "product_name_search.h"
#include "core/database/table_ops.h"

namespace ledgra {

// Inactive products are included; only deleted ones are left out.
std::vector<Product> ProductsDao::all() {
    return db::selectRows<Product>(m_db.connection(), QStringLiteral("is_deleted = 0"));
}

std::vector<Product> ProductsDao::activeProducts() {
    return db::selectRows<Product>(m_db.connection(), QStringLiteral("is_active = 1 AND is_deleted = 0"));
}

std::vector<Product> ProductsDao::byCategory(std::int64_t categoryId) {
    return db::selectRows<Product>(
        m_db.connection(), QStringLiteral("category_id = ? AND is_active = 1 AND is_deleted = 0"), {categoryId});
}

// onResult runs synchronously with the current rows, then again on each change m_db.watch reports
// for the products table.
Subscription ProductsDao::watchProducts(std::function<std::vector<Product>()> query,
                                        std::function<void(std::vector<Product>)> onResult) {
    auto run = [query = std::move(query), onResult = std::move(onResult)] { onResult(query()); };
    run();
    return m_db.watch({QStringLiteral("products")}, run);
}

Subscription ProductsDao::watchAll(std::function<void(std::vector<Product>)> onResult) {
    return watchProducts([this] { return activeProducts(); }, std::move(onResult));
}

Subscription ProductsDao::watchByCategory(std::int64_t categoryId, std::function<void(std::vector<Product>)> onResult) {
    return watchProducts([this, categoryId] { return byCategory(categoryId); }, std::move(onResult));
}

namespace {

// Name contains ?1 or barcode equals it.
QString searchCondition(const QString& query) {
    // ?1 is used twice: as the name pattern and as an exact barcode. Here the barcode must match
    // in full, not only its start.
    return QStringLiteral("(%1 OR barcode = ?1)").arg(productNameContainsSql(query, QStringLiteral("?1")));
}

// The grid's source without the narrowing, parameter ?1 bound by gridParams.
QString gridSourceCondition(const ProductGridFilter& filter) {
    // A search takes precedence: with text present, categoryId is ignored. A category id below 1
    // adds nothing.
    QString condition = QStringLiteral("is_active = 1 AND is_deleted = 0");
    if (!filter.query.isEmpty()) condition += QStringLiteral(" AND ") + searchCondition(filter.query);
    else if (filter.categoryId >= 1) condition += QStringLiteral(" AND category_id = ?1");
    return condition;
}

db::SqlParams gridParams(const ProductGridFilter& filter) {
    if (!filter.query.isEmpty()) return {filter.query};
    if (filter.categoryId >= 1) return {filter.categoryId};
    return {std::monostate{}};  // ?1 unused, keeps ?2.. in place
}

}  // namespace

// Matches active, live products by name or exact barcode, in id order. The query is bound as
// given, not trimmed.
std::vector<Product> ProductsDao::search(const QString& query) {
    return db::selectRows<Product>(m_db.connection(),
                                   searchCondition(query) + QStringLiteral(" AND is_active = 1 AND is_deleted = 0"),
                                   {query}, QStringLiteral("id ASC"));
}

std::vector<std::int64_t> ProductsDao::gridProductIds(const ProductGridFilter& filter, std::int64_t afterId,
                                                      int limit) {
    // Ids above afterId, ascending, at most limit; a negative limit becomes 0.
    QString sql = QStringLiteral("SELECT id FROM products WHERE ") + gridSourceCondition(filter) +
                  QStringLiteral(" AND id > ?2");
    // With no search and no category the list starts as [NULL], so afterId still lands at ?2.
    db::SqlParams params = gridParams(filter);
    params.push_back(afterId);
    // Keeps uncategorized products and those in a live category of this type. Products in a
    // deleted, switched-off or missing category are dropped, unlike the inventory's rule.
    if (filter.businessType) {
        sql += QStringLiteral(
            " AND (category_id IS NULL OR category_id IN (SELECT id FROM categories "
            "WHERE business_type = ?3 AND is_active = 1 AND is_deleted = 0))");
        // Pushed after afterId, so it binds ?3; for example [text, afterId, type].
        params.push_back(*filter.businessType);
    }
    sql += QStringLiteral(" ORDER BY id LIMIT %1").arg(std::max(limit, 0));
    auto& st = m_db.connection().prepare(sql);
    st.bindAll(params);
    std::vector<std::int64_t> ids;
    while (st.step()) ids.push_back(st.intValue(0));
    st.reset();
    return ids;
}

bool ProductsDao::gridSourceHasProducts(const ProductGridFilter& filter) {
    auto& st = m_db.connection().prepare(QStringLiteral("SELECT 1 FROM products WHERE ") +
                                         gridSourceCondition(filter) + QStringLiteral(" LIMIT 1"));
    db::SqlParams params = gridParams(filter);
    // This statement has no ?2, so the NULL kept for an unused ?1 would leave one value too many.
    // The business type is not applied here.
    if (filter.query.isEmpty() && filter.categoryId < 1) params.clear();  // the statement has no ?1
    st.bindAll(params);
    const bool found = st.step();
    st.reset();
    return found;
}

// One "?" per id. There is no ORDER BY, so rows follow no promised order, and ids without a
// product row yield nothing. The LEFT JOIN leaves categoryColor empty when the product has no
// matching category.
std::vector<ProductCardRow> ProductsDao::cardRows(const std::vector<std::int64_t>& ids) {
    std::vector<ProductCardRow> rows;
    if (ids.empty()) return rows;
    // One statement text per block size the grid uses, so it stays cached.
    QStringList marks;
    db::SqlParams params;
    for (auto id : ids) {
        marks << QStringLiteral("?");
        params.push_back(id);
    }
    auto& st = m_db.connection().prepare(
        QStringLiteral("SELECT p.id, p.name_ar, p.unit_price, p.stock_qty, p.min_stock_alert, p.track_stock, "
                       "p.has_variants, p.is_offer, p.image_path, c.color FROM products p "
                       "LEFT JOIN categories c ON c.id = p.category_id WHERE p.id IN (%1)")
            .arg(marks.join(u',')));
    st.bindAll(params);
    rows.reserve(ids.size());
    while (st.step()) {
        ProductCardRow row;
        row.id = st.intValue(0);
        row.nameAr = st.textValue(1);
        row.unitPrice = st.intValue(2);
        row.stockQty = st.intValue(3);
        row.minStockAlert = st.intValue(4);
        row.trackStock = st.intValue(5) != 0;
        row.hasVariants = st.intValue(6) != 0;
        row.isOffer = st.intValue(7) != 0;
        if (!st.isNullAt(8)) row.imagePath = st.textValue(8);
        if (!st.isNullAt(9)) row.categoryColor = st.textValue(9);
        rows.push_back(std::move(row));
    }
    st.reset();
    return rows;
}

// Deleted rows are returned too; callers test isDeleted themselves.
std::optional<Product> ProductsDao::getById(std::int64_t id) {
    return db::selectOne<Product>(m_db.connection(), QStringLiteral("id = ?"), {id});
}

std::optional<Product> ProductsDao::getByBarcode(const QString& text) {
    // Whitespace-only input returns nullopt without a query. When several live products share the
    // barcode, the most recently updated one wins.
    const QString code = text.trimmed();
    if (code.isEmpty()) return std::nullopt;
    return db::selectOne<Product>(m_db.connection(), QStringLiteral("barcode = ? AND is_active = 1 AND is_deleted = 0"),
                                  {code}, QStringLiteral("updated_at DESC"));
}

// Unlike getByBarcode, inactive products are included and the codes are matched untrimmed.
std::vector<Product> ProductsDao::withBarcodes(const QStringList& barcodes) {
    if (barcodes.isEmpty()) return {};
    QStringList marks;
    db::SqlParams params;
    for (const auto& code : barcodes) {
        marks << QStringLiteral("?");
        params.push_back(code);
    }
    return db::selectRows<Product>(
        m_db.connection(), QStringLiteral("barcode IN (%1) AND is_deleted = 0").arg(marks.join(QStringLiteral(", "))),
        params);
}

std::optional<ProductVariant> ProductsDao::getVariantBySku(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty()) return std::nullopt;
    // The variant's product is not checked for being live.
    return db::selectOne<ProductVariant>(m_db.connection(), QStringLiteral("sku = ? AND is_deleted = 0"), {code});
}

std::vector<ProductVariant> ProductsDao::getVariants(std::int64_t productId) {
    return db::selectRows<ProductVariant>(m_db.connection(), QStringLiteral("product_id = ? AND is_deleted = 0"),
                                          {productId});
}

std::optional<ProductVariant> ProductsDao::getVariantById(std::int64_t id) {
    return db::selectOne<ProductVariant>(m_db.connection(), QStringLiteral("id = ? AND is_deleted = 0"), {id});
}

// Lines follow component id order. A component whose product is missing, deleted or switched off
// is skipped; a missing or deleted variant leaves the line without one.
std::vector<ProductBundleLine> ProductsDao::getBundleLines(std::int64_t offerProductId) {
    const auto items =
        db::selectRows<ProductBundleItem>(m_db.connection(), QStringLiteral("offer_product_id = ? AND is_deleted = 0"),
                                          {offerProductId}, QStringLiteral("id ASC"));
    std::vector<ProductBundleLine> lines;
    for (const auto& item : items) {
        auto product = getById(item.productId);
        if (!product || product->isDeleted || !product->isActive) continue;
        std::optional<ProductVariant> variant;
        if (item.variantId) variant = getVariantById(*item.variantId);
        lines.push_back(ProductBundleLine{item, *product, variant});
    }
    return lines;
}

std::int64_t ProductsDao::insertProduct(const ProductsCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

std::int64_t ProductsDao::insertVariant(const ProductVariantsCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

// Writes every column of the given row, so callers load the row first and change only what they
// mean to.
void ProductsDao::updateProduct(const Product& product) {
    db::replaceRow(m_db.connection(), product);
}

void ProductsDao::updateVariant(const ProductVariant& variant) {
    db::replaceRow(m_db.connection(), variant);
}

// Deleted products still answer; nullopt only when no row has the id.
std::optional<ProductStockState> ProductsDao::stockStateOf(std::int64_t productId) {
    auto& st = m_db.connection().prepare(
        QStringLiteral("SELECT track_stock, has_variants, stock_qty FROM products WHERE id = ?"));
    st.bindAll({productId});
    std::optional<ProductStockState> state;
    if (st.step()) state = ProductStockState{st.intValue(0) != 0, st.intValue(1) != 0, st.intValue(2)};
    st.reset();
    return state;
}

std::optional<VariantStockState> ProductsDao::variantStockStateOf(std::int64_t variantId) {
    auto& st = m_db.connection().prepare(
        QStringLiteral("SELECT product_id, deduct_from_product_stock, stock_multiplier, stock_qty "
                       "FROM product_variants WHERE id = ? AND is_deleted = 0"));
    st.bindAll({variantId});
    std::optional<VariantStockState> state;
    if (st.step()) state = VariantStockState{st.intValue(0), st.intValue(1) != 0, st.intValue(2), st.intValue(3)};
    st.reset();
    return state;
}

// Applies the delta whatever the tracking switches say; adjustTrackedStock is the guarded form.
int ProductsDao::adjustStock(std::int64_t productId, std::int64_t delta) {
    return m_db.connection().execute(QStringLiteral("UPDATE products SET stock_qty = stock_qty + ? WHERE id = ?"),
                                     {delta, productId});
}

// Only tracked products move. withVariants false also leaves alone products that count stock on
// their variants.
int ProductsDao::adjustTrackedStock(std::int64_t productId, std::int64_t delta, bool withVariants) {
    return m_db.connection().execute(
        withVariants ? QStringLiteral("UPDATE products SET stock_qty = stock_qty + ? WHERE id = ? AND track_stock = 1")
                     : QStringLiteral("UPDATE products SET stock_qty = stock_qty + ? WHERE id = ? AND track_stock = 1 "
                                      "AND has_variants = 0"),
        {delta, productId});
}

int ProductsDao::adjustVariantStock(std::int64_t variantId, std::int64_t delta) {
    return m_db.connection().execute(
        QStringLiteral("UPDATE product_variants SET stock_qty = stock_qty + ? WHERE id = ?"), {delta, variantId});
}

// Tracked, not deleted, and at or below a positive alert: alert 5 with stock 5 counts, while alert
// 0 never does. Inactive products are included.
std::vector<Product> ProductsDao::lowStock() {
    return db::selectRows<Product>(
        m_db.connection(),
        QStringLiteral("track_stock = 1 AND is_deleted = 0 AND stock_qty <= min_stock_alert AND min_stock_alert > 0"));
}

Subscription ProductsDao::watchLowStock(std::function<void(std::vector<Product>)> onResult) {
    return watchProducts([this] { return lowStock(); }, std::move(onResult));
}

void ProductsDao::replaceBundleItems(std::int64_t offerProductId,
                                     const std::vector<ProductBundleItemsCompanion>& items) {
    // Every old component row of the offer is soft-deleted, then the new ones are inserted, all
    // inside one transaction call.
    m_db.transaction([&] {
        db::updateRows(m_db.connection(), ProductBundleItemsCompanion().set(&ProductBundleItem::isDeleted, true),
                       QStringLiteral("offer_product_id = ?"), {offerProductId});
        for (auto item : items) {
            // item is a copy, so the caller's list is not changed.
            item.set(&ProductBundleItem::offerProductId, offerProductId);
            db::insertRow(m_db.connection(), item);
        }
    });
}

bool ProductsDao::hasLiveVariants(std::int64_t productId) {
    return m_db.connection().queryInt(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM product_variants WHERE product_id = ? AND is_deleted = 0)"),
               {productId}) != 0;
}

// Sets has_variants to whether a live variant exists. The repeated test in WHERE skips a row that
// is already right: one live variant with has_variants 1 changes nothing.
void ProductsDao::syncHasVariants(std::int64_t productId) {
    m_db.connection().execute(
        QStringLiteral("UPDATE products SET has_variants = EXISTS (SELECT 1 FROM product_variants v "
                       "WHERE v.product_id = products.id AND v.is_deleted = 0) WHERE id = ? AND has_variants <> "
                       "EXISTS (SELECT 1 FROM product_variants v WHERE v.product_id = products.id AND v.is_deleted = 0)"),
        {productId});
}

}  // namespace ledgra
