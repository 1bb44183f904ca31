/*
 * Declares the catalog records as plain value types with defaulted equality, one companion alias
 * per record, and the tableFor specialisations defined in catalog_tables.cpp. column() derives
 * each JSON key from the column name with camelCaseOf, so member names that differ from the
 * camelCase column names would not change the keys. A std::optional member makes its column
 * nullable; every other member becomes NOT NULL.
 */
#pragma once

// Records of the catalog tables: categories, products, product_variants,
// product_bundle_items.

#include "core/database/companion.h"

namespace ledgra {

// nameAr, icon and color are plain QStrings, so their columns are NOT NULL and none of them has a
// default.
struct Category {
    std::int64_t id = 0;
    QString nameAr;
    QString icon;
    QString color;
    std::optional<QString> imagePath;
    std::optional<QString> businessType;
    std::int64_t sortOrder = 0;
    bool isActive = true;
    bool isDeleted = false;
    bool operator==(const Category&) const = default;
};

struct Product {
    std::int64_t id = 0;
    QString nameAr;
    std::optional<QString> barcode;
    std::optional<std::int64_t> categoryId;
    std::int64_t unitPrice = 0;
    std::optional<std::int64_t> costPrice;
    std::int64_t stockQty = 0;
    std::int64_t minStockAlert = 0;
    bool trackStock = true;
    bool hasVariants = false;
    bool isOffer = false;
    std::optional<QString> imagePath;
    bool isActive = true;
    bool isDeleted = false;
    std::optional<QString> notes;
    std::optional<QDateTime> expiryDate;
    // createdAt is not optional, so created_at is NOT NULL and relies on its kNowDefault when an
    // insert leaves it out.
    QDateTime createdAt;
    QDateTime updatedAt;
    bool operator==(const Product&) const = default;
};

struct ProductVariant {
    std::int64_t id = 0;
    std::int64_t productId = 0;
    std::optional<QString> color;
    std::optional<QString> size;
    std::optional<QString> sku;
    std::optional<std::int64_t> priceOverride;
    std::int64_t stockQty = 0;
    std::optional<QString> unitLabel;
    std::int64_t stockMultiplier = 1;
    bool deductFromProductStock = false;
    bool isDeleted = false;
    bool operator==(const ProductVariant&) const = default;
};

struct ProductBundleItem {
    std::int64_t id = 0;
    std::int64_t offerProductId = 0;
    std::int64_t productId = 0;
    std::optional<std::int64_t> variantId;
    std::int64_t qty = 1;
    bool isDeleted = false;
    QDateTime createdAt;
    bool operator==(const ProductBundleItem&) const = default;
};

// One component of an offer as read for the cart.
struct ProductBundleLine {
    // ProductBundleLine has no tableFor specialisation; it only groups an item with its product
    // and an optional variant.
    ProductBundleItem item;
    Product product;
    std::optional<ProductVariant> variant;
    bool operator==(const ProductBundleLine&) const = default;
};

using CategoriesCompanion = db::Companion<Category>;
using ProductsCompanion = db::Companion<Product>;
using ProductVariantsCompanion = db::Companion<ProductVariant>;
using ProductBundleItemsCompanion = db::Companion<ProductBundleItem>;

}  // namespace ledgra

namespace ledgra::db {
// These declarations let other translation units use the specialisations without instantiating the
// primary template.
template <>
const Table<Category>& tableFor<Category>();
template <>
const Table<Product>& tableFor<Product>();
template <>
const Table<ProductVariant>& tableFor<ProductVariant>();
template <>
const Table<ProductBundleItem>& tableFor<ProductBundleItem>();
}  // namespace ledgra::db
