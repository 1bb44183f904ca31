/*
 * Builds kitchen ticket lines from a cart, either every line in full or only the difference
 * against the stored lines of a held order. An offer line with bundle components becomes one line
 * per component, with the component's quantity multiplied by the line's. The difference works by
 * key: product id, variant id (0 when there is none) and the displayed name including notes. Each
 * key yields an "add" or "void" line for the change in quantity, and stored keys no longer in the
 * cart are voided in full.
 */
#include "kitchen_items.h"

#include <QHash>
#include <QSet>

namespace ledgra {

namespace {

// A component line reads "component (offer)" plus " - notes" when there are notes. Example: a
// component of qty 2 on a line of qty 3 asks for 6.
std::vector<SalePrintItem> itemsForLine(const CartItem& line, std::int64_t quantity, const QString& action) {
    if (line.bundleComponents.empty()) return {{line.productId, line.nameWithNotes(), quantity, action}};
    std::vector<SalePrintItem> out;
    const QString notes = line.notes ? line.notes->trimmed() : QString();
    for (const auto& c : line.bundleComponents) {
        QString text = c.name + QStringLiteral(" (") + line.name + u')';
        if (!notes.isEmpty()) text += QStringLiteral(" - ") + notes;
        out.push_back({c.productId, text, c.qty * quantity, action});
    }
    return out;
}

// The name includes the notes, so one product with different notes counts as different keys.
QString keyOf(std::int64_t productId, std::optional<std::int64_t> variantId, const QString& name) {
    return QStringLiteral("%1|%2|%3").arg(productId).arg(variantId.value_or(0)).arg(name);
}

}  // namespace

std::vector<SalePrintItem> buildKitchenPrintItemsForCart(const std::vector<CartItem>& lines) {
    std::vector<SalePrintItem> out;
    for (const auto& line : lines) {
        auto items = itemsForLine(line, line.qty, QStringLiteral("add"));
        out.insert(out.end(), items.begin(), items.end());
    }
    return out;
}

std::vector<SalePrintItem> buildKitchenDeltaPrintItems(const std::vector<CartItem>& lines,
                                                       const std::vector<InvoiceItem>& stored) {
    QHash<QString, std::int64_t> storedQty;
    // Stored rows of one key are summed; a stored row with no product id is keyed as product 0.
    for (const auto& s : stored) storedQty[keyOf(s.productId.value_or(0), s.variantId, s.productNameSnapshot)] += s.qty;

    // Lines of one key (a rebuilt line and a new one with the same notes)
    // count together against what is stored.
    QHash<QString, std::int64_t> cartQty;
    // Lines with a product id below 1 are left out of the counts and out of the output.
    for (const auto& line : lines)
        if (line.productId >= 1) cartQty[keyOf(line.productId, line.variantId, line.nameWithNotes())] += line.qty;

    std::vector<SalePrintItem> out;
    QSet<QString> seen;
    for (const auto& line : lines) {
        if (line.productId < 1) continue;
        const QString key = keyOf(line.productId, line.variantId, line.nameWithNotes());
        // Only the first cart line of a key produces output, for the summed quantity of the key.
        if (seen.contains(key)) continue;
        seen.insert(key);
        const std::int64_t now = cartQty.value(key);
        const std::int64_t before = storedQty.value(key, 0);
        std::vector<SalePrintItem> items;
        // Example: stored 2 and cart 5 adds 3; cart 1 voids 1; equal quantities print nothing.
        if (now > before)
            items = itemsForLine(line, now - before, QStringLiteral("add"));
        else if (now < before)
            items = itemsForLine(line, before - now, QStringLiteral("void"));
        out.insert(out.end(), items.begin(), items.end());
    }
    // Stored keys absent from the cart are voided with their full quantity. Bundles are expanded
    // from their stored component JSON; rows without a product id are skipped.
    for (const auto& s : stored) {
        const QString key = keyOf(s.productId.value_or(0), s.variantId, s.productNameSnapshot);
        if (seen.contains(key) || !s.productId) continue;
        const auto components = decodeCartBundleComponents(s.bundleComponentsJson);
        if (components.empty()) {
            out.push_back({*s.productId, s.productNameSnapshot, s.qty, QStringLiteral("void")});
        } else {
            for (const auto& c : components)
                out.push_back({c.productId, c.name + QStringLiteral(" (") + s.productNameSnapshot + u')', c.qty * s.qty,
                               QStringLiteral("void")});
        }
    }
    return out;
}

}  // namespace ledgra
