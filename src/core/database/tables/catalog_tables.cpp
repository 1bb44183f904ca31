/*
 * Defines the descriptions of the four catalog tables. Each is built once as a function-local
 * static and returned by reference, so every caller shares one Table instance. The order of the
 * columns here fixes the order of the select list and of the CREATE TABLE columns. Options give
 * length limits, SQL defaults, foreign-key references and the schema version that added a column;
 * createSql uses those versions to leave out later columns.
 */
#include "catalog_tables.h"

namespace ledgra::db {

template <>
const Table<Category>& tableFor<Category>() {
    // The static is built on the first call, and C++ makes that initialisation thread-safe.
    // image_path has sinceVersion 4, so CREATE TABLE at version 3 leaves it out.
    static const Table<Category> t{
        "categories",
        {idColumn(&Category::id), column("name_ar", &Category::nameAr, {.minLength = 1, .maxLength = 100}),
         column("icon", &Category::icon, {.maxLength = 50}), column("color", &Category::color, {.maxLength = 20}),
         column("image_path", &Category::imagePath, {.sinceVersion = 4}),
         column("business_type", &Category::businessType, {.maxLength = 30}),
         column("sort_order", &Category::sortOrder, {.defaultSql = "0"}),
         column("is_active", &Category::isActive, {.defaultSql = "1"}),
         column("is_deleted", &Category::isDeleted, {.defaultSql = "0"})}};
    return t;
}

template <>
const Table<Product>& tableFor<Product>() {
    // track_stock arrives at version 2 and is_offer at version 6, so at version 5 CREATE TABLE has
    // every column except is_offer. created_at and updated_at use kNowDefault, which definitionSql
    // wraps in parentheses because it contains one.
    static const Table<Product> t{
        "products",
        {idColumn(&Product::id), column("name_ar", &Product::nameAr, {.minLength = 1, .maxLength = 200}),
         column("barcode", &Product::barcode, {.maxLength = 100}), column("category_id", &Product::categoryId),
         column("unit_price", &Product::unitPrice), column("cost_price", &Product::costPrice),
         column("stock_qty", &Product::stockQty, {.defaultSql = "0"}),
         column("min_stock_alert", &Product::minStockAlert, {.defaultSql = "0"}),
         column("track_stock", &Product::trackStock, {.defaultSql = "1", .sinceVersion = 2}),
         column("has_variants", &Product::hasVariants, {.defaultSql = "0"}),
         column("is_offer", &Product::isOffer, {.defaultSql = "0", .sinceVersion = 6}),
         column("image_path", &Product::imagePath), column("is_active", &Product::isActive, {.defaultSql = "1"}),
         column("is_deleted", &Product::isDeleted, {.defaultSql = "0"}), column("notes", &Product::notes),
         column("expiry_date", &Product::expiryDate),
         column("created_at", &Product::createdAt, {.defaultSql = kNowDefault}),
         column("updated_at", &Product::updatedAt, {.defaultSql = kNowDefault})}};
    return t;
}

template <>
const Table<ProductVariant>& tableFor<ProductVariant>() {
    // unit_label, stock_multiplier and deduct_from_product_stock all arrive at version 7. The
    // stock_multiplier default of 1 matches the record's member default.
    static const Table<ProductVariant> t{
        "product_variants",
        {idColumn(&ProductVariant::id), column("product_id", &ProductVariant::productId),
         column("color", &ProductVariant::color, {.maxLength = 50}),
         column("size", &ProductVariant::size, {.maxLength = 50}),
         column("sku", &ProductVariant::sku, {.maxLength = 100}),
         column("price_override", &ProductVariant::priceOverride),
         column("stock_qty", &ProductVariant::stockQty, {.defaultSql = "0"}),
         column("unit_label", &ProductVariant::unitLabel, {.maxLength = 80, .sinceVersion = 7}),
         column("stock_multiplier", &ProductVariant::stockMultiplier, {.defaultSql = "1", .sinceVersion = 7}),
         column("deduct_from_product_stock", &ProductVariant::deductFromProductStock,
                {.defaultSql = "0", .sinceVersion = 7}),
         column("is_deleted", &ProductVariant::isDeleted, {.defaultSql = "0"})}};
    return t;
}

template <>
const Table<ProductBundleItem>& tableFor<ProductBundleItem>() {
    // The trailing 6 is the table's own sinceVersion. offer_product_id and product_id both
    // reference products (id), while variant_id has no REFERENCES clause.
    static const Table<ProductBundleItem> t{
        "product_bundle_items",
        {idColumn(&ProductBundleItem::id),
         column("offer_product_id", &ProductBundleItem::offerProductId, {.references = "products (id)"}),
         column("product_id", &ProductBundleItem::productId, {.references = "products (id)"}),
         column("variant_id", &ProductBundleItem::variantId),
         column("qty", &ProductBundleItem::qty, {.defaultSql = "1"}),
         column("is_deleted", &ProductBundleItem::isDeleted, {.defaultSql = "0"}),
         column("created_at", &ProductBundleItem::createdAt, {.defaultSql = kNowDefault})},
        6};
    return t;
}

}  // namespace ledgra::db
