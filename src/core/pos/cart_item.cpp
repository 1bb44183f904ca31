#include "cart_item.h"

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
        if (!productId || !qty || *qty <= 0) continue;
        const QJsonValue name = o.value("name");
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

QString CartItem::nameWithNotes() const {
    QStringList parts{name};
    if (!bundleComponents.empty()) {
        QStringList comps;
        for (const auto& c : bundleComponents) comps << c.name + QStringLiteral(" × ") + QString::number(c.qty);
        parts << comps.join(QStringLiteral(" + "));
    }
    if (notes && !notes->trimmed().isEmpty()) parts << notes->trimmed();
    return parts.join(QStringLiteral(" - "));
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
    item.unitPrice = variant.priceOverride.value_or(product.unitPrice);
    return item;
}

}  // namespace ledgra
