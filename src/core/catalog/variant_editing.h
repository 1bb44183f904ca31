#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/catalog_tables.h"

#include <QString>

namespace ledgra {

// The variant dialog's fields as typed.
struct VariantDraft {
    QString color;
    QString size;
    QString unitLabel;
    QString sku;
    QString price;       // blank: the product's price applies
    QString quantity;    // own stock; unreadable counts as 0
    QString multiplier;  // product units per variant unit; unreadable or below 1 counts as 1
    bool deductFromProductStock = false;
};

// Why a field of the draft cannot be saved, in Arabic; empty where it can.
struct VariantDraftProblems {
    QString color;
    QString size;
    QString unitLabel;
    QString sku;
    QString price;
    QString quantity;
    QString multiplier;
    bool ok() const { return (color + size + unitLabel + sku + price + quantity + multiplier).isEmpty(); }
};

// The variant's non-empty colour, size and selling unit joined with " - ".
QString variantLabel(const ProductVariant& variant);
// The list row's title: the label, else the SKU, else "متغير".
QString variantTitle(const ProductVariant& variant);
// The list row's subtitle: the stock mode, then the price override when there is one.
QString variantSubtitle(const ProductVariant& variant, int decimalPlaces = 2);

// The variant screen's writes. A variant's SKU is scanned like a barcode, so
// two live variants never share one: the scan could only ever find the first.
class VariantEditor {
public:
    // `actingUserId`: who saves. Every write checks, inside its transaction,
    // that this user may manage the catalog as stored now.
    VariantEditor(AppDatabase& db, std::optional<std::int64_t> actingUserId) : m_db(db), m_actingUserId(actingUserId) {}

    // The draft as the dialog shows it for an existing variant (or a new one).
    static VariantDraft draftOf(const std::optional<ProductVariant>& variant);
    // Field problems, the SKU checked against the other live variants.
    VariantDraftProblems check(const VariantDraft& draft, std::int64_t variantId = 0);
    // Inserts (variantId 0) or replaces the variant and turns the product's
    // has_variants on, in one transaction. Throws ValidationError naming the
    // first problem; nothing is written then. Returns the variant's id.
    std::int64_t save(std::int64_t productId, std::int64_t variantId, const VariantDraft& draft);
    // Marks the variant deleted and, when it was the product's last one, turns
    // has_variants off, in one transaction.
    void remove(std::int64_t variantId);

private:
    AppDatabase& m_db;
    std::optional<std::int64_t> m_actingUserId;
};

}  // namespace ledgra
