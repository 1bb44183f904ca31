#pragma once

#include "core/database/app_database.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ledgra {

// One product or variant inside an offer, and how many of it.
struct OfferComponent {
    std::int64_t productId = 0;
    std::optional<std::int64_t> variantId;
    std::int64_t qty = 1;
    bool operator==(const OfferComponent&) const = default;
};

// What the product form saves. The switches are taken as typed; the stored
// values follow the rules of ProductEditor::save.
struct ProductDraft {
    QString name;
    QString barcode;
    std::optional<std::int64_t> categoryId;
    std::int64_t unitPrice = 0;
    std::optional<std::int64_t> costPrice;
    std::int64_t stockQty = 0;
    std::int64_t minStockAlert = 0;
    bool trackStock = true;
    bool hasVariants = false;
    bool isOffer = false;
    std::optional<QString> imagePath;
    QString notes;
    std::vector<OfferComponent> components;  // read only for an offer
};

// Writes a product and its offer components together.
class ProductEditor {
public:
    explicit ProductEditor(AppDatabase& db) : m_db(db) {}

    static QString emptyOfferRefusal() { return QStringLiteral("أضف مكوّن واحد على الأقل للعرض"); }
    static QString missingProductRefusal() { return QStringLiteral("المنتج غير موجود"); }

    // Inserts (no id) or replaces the product and replaces its component rows,
    // in one transaction: a failure at any step leaves the stored product and
    // its old components as they were. An offer keeps no stock and no
    // variants; a product with variants counts stock on them; quantity and
    // alert are kept only for a product counting its own stock. A product
    // that is not an offer keeps no components. Returns the product's id.
    std::int64_t save(std::optional<std::int64_t> productId, const ProductDraft& draft);

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
