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
    // The stock the form showed when it opened. An edit leaves the stored
    // stock alone unless the typed figure differs from it: sales made while
    // the form was open are never undone.
    std::optional<std::int64_t> stockAsShown;
    std::int64_t minStockAlert = 0;
    bool trackStock = true;
    bool hasVariants = false;
    bool isOffer = false;
    std::optional<QString> imagePath;
    QString notes;
    std::vector<OfferComponent> components;  // read only for an offer
};

// Why a draft cannot be stored, field by field, in Arabic; empty when it can.
struct ProductDraftProblems {
    QString name;
    QString barcode;
    QString price;
    QString cost;
    QString quantity;
    QString variants;  // the switch turned off over live variants
    bool ok() const { return (name + barcode + price + cost + quantity + variants).isEmpty(); }
    QString first() const;
};

// Writes a product and its offer components together. Every writer of a
// product — the form, the import — goes through these rules.
class ProductEditor {
public:
    // `actingUserId`: who saves. Every write checks, inside its transaction,
    // that this user may manage the catalog as stored now.
    ProductEditor(AppDatabase& db, std::optional<std::int64_t> actingUserId) : m_db(db), m_actingUserId(actingUserId) {}

    // The rules a product must meet, the barcode checked against every other
    // live product and variant. `productId` is the product being edited.
    ProductDraftProblems check(std::optional<std::int64_t> productId, const ProductDraft& draft);

    static QString emptyOfferRefusal() { return QStringLiteral("أضف مكوّن واحد على الأقل للعرض"); }
    static QString missingProductRefusal() { return QStringLiteral("المنتج غير موجود"); }

    // Inserts (no id) or replaces the product and replaces its component rows,
    // in one transaction: a failure at any step leaves the stored product and
    // its old components as they were. An offer keeps no stock and no
    // variants; a product with variants counts stock on them; quantity and
    // alert are kept only for a product counting its own stock. A product
    // that is not an offer keeps no components. A changed stock figure on an
    // existing product is a correction: the audit log keeps who set it from
    // what to what, in the same transaction. Returns the product's id.
    std::int64_t save(std::optional<std::int64_t> productId, const ProductDraft& draft);
    // "12 ← 10": the stored stock a correction replaced, and the new one.
    static QString stockCorrectionDetails(const QString& productName, std::int64_t before, std::int64_t after);

private:
    AppDatabase& m_db;
    std::optional<std::int64_t> m_actingUserId;
};

}  // namespace ledgra
