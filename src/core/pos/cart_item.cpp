/*
 * Builds and stores cart lines: it turns products, variants and offers into CartItem values,
 * encodes an offer's components as compact JSON, decodes them back leniently, and composes the
 * single name stored on an invoice line. That name is bounded by the invoice item column's
 * declared maximum, which is read once. shortenedTo cuts only the text the system built, so notes
 * the cashier typed stay whole.
 */
#include "cart_item.h"

#include "core/database/tables/sales_tables.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ledgra {

QJsonObject CartBundleComponent::toJson() const {
    return QJsonObject{{"productId", static_cast<qint64>(productId)},
                       {"variantId", variantId ? QJsonValue(static_cast<qint64>(*variantId)) : QJsonValue()},
                       {"name", name},
                       {"qty", static_cast<qint64>(qty)}};
}

namespace {
// A JSON number that is a whole number (JSON integer).
std::optional<std::int64_t> wholeNumber(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // Fractions and magnitudes above 9e15 are rejected, which keeps the value exact in a double
    // before the cast; e.g. 3.0 gives 3, while 2.5 and the string "3" give nothing.
    if (d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
    return static_cast<std::int64_t>(d);
}
}  // namespace

std::vector<CartBundleComponent> decodeCartBundleComponents(const std::optional<QString>& json) {
    std::vector<CartBundleComponent> out;
    if (!json || json->trimmed().isEmpty()) return out;
    const QJsonDocument doc = QJsonDocument::fromJson(json->toUtf8());
    if (!doc.isArray()) return out;
    for (const auto& element : doc.array()) {
        if (!element.isObject()) continue;
        const QJsonObject o = element.toObject();
        const auto productId = wholeNumber(o.value("productId"));
        const auto qty = wholeNumber(o.value("qty"));
        // A component without a whole product id, or with a quantity of zero or less, is skipped
        // rather than failing the whole array; an unparsable or non-array document yields an empty
        // list.
        if (!productId || !qty || *qty <= 0) continue;
        const QJsonValue name = o.value("name");
        // A missing or non-whole variantId becomes no variant; a numeric or boolean name is kept
        // as its text, and any other value becomes an empty name.
        out.push_back(CartBundleComponent{*productId, wholeNumber(o.value("variantId")),
                                          name.isString()   ? name.toString()
                                          : name.isDouble() ? QString::number(name.toDouble())
                                          : name.isBool()   ? (name.toBool() ? "true" : "false")
                                                            : QString(),
                                          *qty});
    }
    return out;
}

QStringList variantDetails(const ProductVariant& variant) {
    QStringList parts;
    for (const auto& part : {variant.color, variant.size, variant.unitLabel, variant.sku})
        if (part && !part->trimmed().isEmpty()) parts << *part;
    return parts;
}

QString productVariantName(const QString& productName, const std::optional<ProductVariant>& variant) {
    if (!variant) return productName;
    const QStringList details = variantDetails(*variant);
    if (details.isEmpty()) return productName;
    return productName + QStringLiteral(" - ") + details.join(QStringLiteral(" - "));
}

int maxLineNameLength() {
    static const int limit = [] {
        // Computed once per process; when the column is not found the limit is 0, and shortenedTo
        // then empties any non-empty name.
        const auto* column = db::tableFor<InvoiceItem>().find(QStringLiteral("product_name_snapshot"));
        return column ? column->options.maxLength : 0;
    }();
    return limit;
}

QString shortenedTo(const QString& text, qsizetype maxCharacters) {
    if (db::characterCount(text) <= maxCharacters) return text;
    if (maxCharacters <= 0) return {};
    static const QString ellipsis = QStringLiteral("…");
    qsizetype kept = 0;
    qsizetype end = 0;
    // Counts characters rather than UTF-16 units and keeps maxCharacters - 1 of them, so the
    // ellipsis makes exactly maxCharacters; a surrogate pair advances end by 2 and kept by 1. E.g.
    // "abcdef" with limit 4 gives "abc…".
    while (end < text.size() && kept < maxCharacters - 1) {
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()) ? 2 : 1;
        ++kept;
    }
    return text.left(end) + ellipsis;
}

namespace {
const QString kPartSeparator = QStringLiteral(" - ");
// Beside long notes the name keeps at least this many characters, so a
// receipt and a kitchen ticket still say what was sold.
constexpr qsizetype kNameKeptBesideNotes = 50;
}  // namespace

QString CartItem::nameWithNotes() const {
    QString built = name;
    if (!bundleComponents.empty()) {
        QStringList comps;
        for (const auto& c : bundleComponents) comps << c.name + QStringLiteral(" × ") + QString::number(c.qty);
        built += kPartSeparator + comps.join(QStringLiteral(" + "));
    }
    const QString typed = notes ? notes->trimmed() : QString();
    if (typed.isEmpty()) return shortenedTo(built, maxLineNameLength());
    // The built part gets whatever the separator and notes leave; e.g. with a limit of 100, notes
    // of 20 characters leave 100 - 23 = 77. A room of zero or less empties the built part, and the
    // result then starts with the separator.
    const qsizetype room = maxLineNameLength() - db::characterCount(kPartSeparator + typed);
    return shortenedTo(built, room) + kPartSeparator + typed;
}

bool CartItem::notesFit(const QString& trimmedNotes) const {
    if (trimmedNotes.isEmpty()) return true;
    // Only the first 50 characters of the name count and the components are ignored, since
    // nameWithNotes shortens those; e.g. a 70-character name with a limit of 100 allows notes of
    // up to 100 - 50 - 3 = 47 characters.
    const qsizetype nameRoom = std::min(db::characterCount(name), kNameKeptBesideNotes);
    return nameRoom + db::characterCount(kPartSeparator + trimmedNotes) <= maxLineNameLength();
}

std::optional<QString> CartItem::bundleComponentsJson() const {
    if (bundleComponents.empty()) return std::nullopt;
    QJsonArray array;
    for (const auto& c : bundleComponents) array.append(c.toJson());
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

CartItem CartItem::fromOffer(const Product& offer, const std::vector<ProductBundleLine>& lines) {
    CartItem item;
    item.productId = offer.id;
    item.name = offer.nameAr;
    item.unitPrice = offer.unitPrice;  // never derived from the components
    item.isOffer = true;
    // Each component name carries its variant's details, and its qty is the per-offer quantity
    // taken from the bundle line.
    for (const auto& l : lines)
        item.bundleComponents.push_back({l.product.id, l.variant ? std::optional(l.variant->id) : std::nullopt,
                                         productVariantName(l.product.nameAr, l.variant), l.item.qty});
    return item;
}

CartItem CartItem::fromProduct(const Product& product) {
    CartItem item;
    item.productId = product.id;
    item.name = product.nameAr;
    item.unitPrice = product.unitPrice;
    return item;
}

CartItem CartItem::fromVariant(const Product& product, const ProductVariant& variant) {
    CartItem item;
    item.productId = product.id;
    item.variantId = variant.id;
    item.name = productVariantName(product.nameAr, variant);
    // A variant's own price, when set, replaces the product price.
    item.unitPrice = variant.priceOverride.value_or(product.unitPrice);
    return item;
}

}  // namespace ledgra
