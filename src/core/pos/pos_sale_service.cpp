/*
 * Pricing and the shared steps of selling and holding: a cached settings load, totals with tax
 * applied once after all discounts, invoice number reservation from two setting keys, and cart
 * lines rebuilt from stored items when a held order is resumed.
 */
#include "pos_sale_service.h"

#include "core/catalog/products_dao.h"
#include "core/formatting/currency_utils.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"

namespace ledgra {

PosSaleSettings PosSaleService::loadSettings(AppDatabase& db) {
    // Every sale reads them: worked out again only after a setting changed
    // (the invoice counter each sale writes is not read here).
    thread_local std::uint64_t keptRevision = 0;
    // The cache is kept per thread. A revision of 0 is never served from it, so a store that
    // reports 0 is read again on every call.
    thread_local std::optional<PosSaleSettings> kept;
    auto& store = db.settingsDao();
    const std::uint64_t revision = store.configRevision();
    if (revision != 0 && revision == keptRevision && kept) return *kept;
    PosSaleSettings settings = PosSaleSettings::fromReader(SettingsReader(store.getAll()));
    keptRevision = revision;
    kept = settings;
    return settings;
}

PosSaleTotals PosSaleService::calculateTotals(const CartState& cart, const PosSaleSettings& settings) {
    PosSaleTotals t;
    t.subtotal = cart.subtotal();
    // The discount is capped at the subtotal: a subtotal of 5000 with 1000 in line discounts and
    // 4500 on the cart gives a discount of 5000 and a base of 0.
    t.discount = std::min(cart.itemsDiscount() + cart.cartDiscount(), t.subtotal);
    const std::int64_t base = std::max<std::int64_t>(t.subtotal - t.discount, 0);
    t.taxRate = settings.taxRate;
    // The negated test also treats a NaN rate as no tax.
    if (!settings.taxEnabled || !(settings.taxRate > 0.0)) {
        t.total = base;
    } else if (!settings.taxIncludedInPrice) {
        t.tax = CurrencyUtils::calculateTax(base, settings.taxRate);
        t.total = base + t.tax;
    } else {
        // With tax included the tax is taken out of the base and the total stays unchanged: a base
        // of 11500 at 15 gives 11500 × 15 / 115 = 1500.
        t.tax = CurrencyUtils::roundCents(static_cast<double>(base) * settings.taxRate / (settings.taxRate + 100.0));
        t.total = base;
    }
    return t;
}

QString PosSaleService::formatInvoiceNumber(const QString& prefix, std::int64_t sequence) {
    // The sequence is zero-padded to at least six digits: "INV-" and 42 give "INV-000042"; longer
    // sequences are not cut.
    return prefix + QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

QString PosSaleService::reserveInvoiceNumber(AppDatabase& db, const PosSaleSettings& settings) {
    // Two keys, read afresh inside the caller's transaction.
    auto& store = db.settingsDao();
    SettingsMap counters;
    // Read straight from the store, not from the cached settings, so the counter written by the
    // previous sale is seen.
    for (const auto& key : {keys::lastInvoiceNumber, keys::invoiceStartNumber})
        if (auto v = store.getValue(key)) counters.insert(key, *v);
    const SettingsReader reader(counters);
    const std::int64_t last = reader.lastInvoiceNumber();
    // A last number below 1 starts at the configured start number; otherwise a last number of 41
    // gives 42.
    const std::int64_t next = last < 1 ? reader.invoiceStartNumber() : last + 1;
    db.settingsDao().setValue(keys::lastInvoiceNumber, QString::number(next));
    return formatInvoiceNumber(settings.invoicePrefix, next);
}

CartItem PosSaleService::lineFromInvoiceItem(AppDatabase& db, const InvoiceItem& item) {
    std::optional<Product> product;
    if (item.productId) product = db.productsDao().getById(*item.productId);
    auto components = decodeCartBundleComponents(item.bundleComponentsJson);
    // An item stored without components whose product is an offer gets its components from the
    // product's current bundle lines.
    if (components.empty() && product && product->isOffer) {
        components = CartItem::fromOffer(*product, db.productsDao().getBundleLines(product->id)).bundleComponents;
    }
    CartItem line;
    line.isOffer = (product && product->isOffer) || !components.empty();
    // Offers with a known product take the product's current nameAr; every other line keeps the
    // stored snapshot name.
    line.name = line.isOffer && product ? product->nameAr : item.productNameSnapshot;
    // An item without a productId becomes product 0.
    line.productId = item.productId.value_or(0);
    line.variantId = item.variantId;
    line.unitPrice = item.unitPrice;
    line.qty = item.qty;
    line.discount = item.discount;
    line.bundleComponents = std::move(components);
    return line;
}

}  // namespace ledgra
