#pragma once

#include "core/formatting/money_math.h"

#include "core/database/tables/catalog_tables.h"
#include "discount_approval.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace ledgra {

// One component of an offer line: `qty` units of it per unit of the offer.
struct CartBundleComponent {
    std::int64_t productId = 0;
    std::optional<std::int64_t> variantId;
    QString name;
    std::int64_t qty = 1;
    bool operator==(const CartBundleComponent&) const = default;
    QJsonObject toJson() const;
};

// Components from stored JSON; anything malformed yields no component.
std::vector<CartBundleComponent> decodeCartBundleComponents(const std::optional<QString>& json);

// A variant's details (colour, size, unit label, SKU) that are not blank.
QStringList variantDetails(const ProductVariant& variant);
// "product - colour - size …", or the product name when the variant has no details.
QString productVariantName(const QString& productName, const std::optional<ProductVariant>& variant);

struct CartItem {
    std::int64_t productId = 0;
    std::optional<std::int64_t> variantId;
    QString name;
    std::int64_t unitPrice = 0;  // cents
    bool isOffer = false;
    std::vector<CartBundleComponent> bundleComponents;
    std::int64_t qty = 1;
    std::int64_t discount = 0;  // cents, never above unitPrice × qty
    bool discountIsPercent = false;
    // The manager's consent, when the discount is above a cashier's limit.
    std::optional<DiscountApproval> discountApproval;
    std::optional<QString> notes;
    bool operator==(const CartItem&) const = default;

    std::int64_t gross() const { return saturatingProduct(unitPrice, qty); }
    std::int64_t lineTotal() const { return saturatingSum(gross(), -discount); }
    // Name stored on the invoice and printed: name, components, notes. What
    // the system built (variant details in the name, the components) is
    // shortened to fit the stored column, ending with "…"; the notes the
    // cashier typed are kept whole (setItemNotes refuses notes that cannot fit).
    QString nameWithNotes() const;
    // Whether these trimmed notes leave the line's name room to say what was sold.
    bool notesFit(const QString& trimmedNotes) const;
    std::optional<QString> bundleComponentsJson() const;

    // Lines formed when the cashier picks a product.
    static CartItem fromOffer(const Product& offer, const std::vector<ProductBundleLine>& lines);
    static CartItem fromProduct(const Product& product);
    static CartItem fromVariant(const Product& product, const ProductVariant& variant);
};

// The longest name an invoice item can store, in characters, as its column defines it.
int maxLineNameLength();
// The text cut to at most `maxCharacters` characters, ending with "…" when cut;
// never splits a character outside the BMP.
QString shortenedTo(const QString& text, qsizetype maxCharacters);

}  // namespace ledgra
