/*
 * Holds the current cart and changes it only by copying the state, editing the copy and handing it
 * to publish, which swaps it in, records the touched line and emits stateChanged. Because of that,
 * a throw from a discount or notes check leaves the visible cart as it was. Discount setters first
 * build a DiscountRequest, let DiscountAuthority enforce it, then store the amount together with
 * any approval that covers it. The static amount helpers are shared with the request builders, so
 * the amount that is approved is the amount that is applied.
 */
#include "cart_notifier.h"

#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"

namespace ledgra {

void CartNotifier::publish(CartState next, int changedLine) {
    // State is assigned before the signal, so slots that read state() and lastChangedLine() see
    // the new values.
    m_state = std::move(next);
    m_lastChangedLine = changedLine;
    emit stateChanged();
}

void CartNotifier::addItem(const CartItem& item) {
    CartState next = m_state;
    const QString notes = item.notes.value_or(QString());
    for (std::size_t i = 0; i < next.items.size(); ++i) {
        auto& line = next.items[i];
        // A weighed line carries its own price and weight in its name: only
        // the very same line joins it.
        if (line.productId == item.productId && line.variantId == item.variantId && line.isOffer == item.isOffer &&
            line.notes.value_or(QString()) == notes && line.unitPrice == item.unitPrice && line.name == item.name) {
            // At the quantity ceiling the call returns without publishing, so no signal fires.
            if (line.qty >= limits::kMaxQuantity) return;  // a scan past the ceiling changes nothing
            line.qty += 1;
            return publish(std::move(next), static_cast<int>(i));
        }
    }
    next.items.push_back(item);
    const int appended = static_cast<int>(next.items.size()) - 1;
    publish(std::move(next), appended);
}

void CartNotifier::updateQty(int index, std::int64_t qty) {
    if (!validIndex(index)) return;
    // Removal publishes with the changed line set to -1.
    if (qty <= 0) return removeItem(index);
    CartState next = m_state;
    auto& line = next.items[static_cast<std::size_t>(index)];
    line.qty = std::min(qty, limits::kMaxQuantity);
    // A smaller quantity can leave the discount above the new gross; e.g. 3 × 500 with a 1200
    // discount, cut to 2 units, caps the discount at 1000. The stored approval is left as it is.
    line.discount = clampCents(line.discount, 0, line.gross());
    publish(std::move(next), index);
}

void CartNotifier::removeItem(int index) {
    if (!validIndex(index)) return;
    CartState next = m_state;
    next.items.erase(next.items.begin() + index);
    publish(std::move(next));
}

void CartNotifier::setItemDiscount(int index, bool isPercent, double value, const DiscountActor& actor,
                                   const PosSaleSettings& settings) {
    const auto request = itemDiscountRequest(index, isPercent, value);
    if (!request) return;
    // enforce throws before the copy is made, so a refused discount changes nothing;
    // itemDiscountRequest has already checked the index, so the indexing below stays in range.
    DiscountAuthority::enforce(actor, *request, settings);
    CartState next = m_state;
    auto& line = next.items[static_cast<std::size_t>(index)];
    line.discount = request->amount;
    line.discountIsPercent = isPercent;
    // The approval is stored only when it covers this exact request; otherwise the discount passed
    // on its own and no approval is kept.
    line.discountApproval = actor.approval && actor.approval->covers(*request) ? actor.approval : std::nullopt;
    publish(std::move(next), index);
}

std::optional<DiscountRequest> CartNotifier::itemDiscountRequest(int index, bool isPercent, double value) const {
    if (!validIndex(index)) return std::nullopt;
    const auto& line = m_state.items[static_cast<std::size_t>(index)];
    return DiscountAuthority::lineRequest(line, lineDiscountFor(line.gross(), isPercent, value));
}

void CartNotifier::setItemNotes(int index, const QString& text) {
    if (!validIndex(index)) return;
    CartState next = m_state;
    auto& line = next.items[static_cast<std::size_t>(index)];
    const QString trimmed = text.trimmed();
    if (!line.notesFit(trimmed)) {
        throw AppError(
            QStringLiteral("الملاحظة طويلة جداً: اسم الصنف مع الملاحظة يجب ألا يزيد عن %1 حرفاً").arg(maxLineNameLength()),
            QStringLiteral("notes of %1 characters leave the line name no room within %2")
                .arg(db::characterCount(trimmed))
                .arg(maxLineNameLength()));
    }
    // Notes made only of whitespace clear the field.
    line.notes = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    publish(std::move(next), index);
}

void CartNotifier::setCartDiscount(bool isPercent, double value, const DiscountActor& actor,
                                   const PosSaleSettings& settings) {
    const DiscountRequest request = cartDiscountRequest(isPercent, value);
    DiscountAuthority::enforce(actor, request, settings);
    CartState next = m_state;
    if (isPercent) {
        // A percentage is stored instead of cents, so CartState::cartDiscount recomputes the
        // amount whenever the lines change, while the approval was matched against the amount at
        // this moment.
        next.cartDiscountValue = clampPercent(value);
        next.cartDiscountIsPercent = true;
        next.cartDiscountCents = 0;
    } else {
        next.cartDiscountCents = request.amount;
        next.cartDiscountIsPercent = false;
        next.cartDiscountValue = 0.0;
    }
    next.cartDiscountApproval = actor.approval && actor.approval->covers(request) ? actor.approval : std::nullopt;
    publish(std::move(next));
}

DiscountRequest CartNotifier::cartDiscountRequest(bool isPercent, double value) const {
    return DiscountAuthority::cartRequest(m_state,
                                          cartDiscountAmountFor(m_state.afterItemsDiscount(), isPercent, value));
}

void CartNotifier::setCustomer(std::optional<std::int64_t> id, std::optional<QString> name,
                               std::optional<QString> phone, std::optional<QString> address) {
    CartState next = m_state;
    // Without an id every customer field is cleared, even when a name is passed.
    if (!id) {
        next.customerId.reset();
        next.customerName.reset();
        next.customerPhone.reset();
        next.deliveryAddress.reset();
    } else {
        next.customerId = id;
        next.customerName = std::move(name);
        next.customerPhone = std::move(phone);
        next.deliveryAddress = std::move(address);
    }
    publish(std::move(next));
}

void CartNotifier::setTable(std::optional<std::int64_t> id, std::optional<QString> name) {
    CartState next = m_state;
    next.tableId = id;
    next.tableName = std::move(name);
    publish(std::move(next));
}

void CartNotifier::clearCart() {
    publish(CartState{});
}

void CartNotifier::loadPendingInvoice(std::optional<std::int64_t> customerId, std::optional<QString> customerName,
                                      std::optional<QString> customerPhone, std::optional<QString> deliveryAddress,
                                      std::int64_t invoiceId, const QString& invoiceNumber, std::vector<CartItem> lines,
                                      std::optional<std::int64_t> tableId, std::optional<QString> tableName) {
    // Starts from an empty state, so any cart discount and cart approval are dropped; the lines
    // keep whatever discounts they carry.
    CartState next;
    next.items = std::move(lines);
    next.customerId = customerId;
    next.customerName = std::move(customerName);
    next.customerPhone = std::move(customerPhone);
    next.deliveryAddress = std::move(deliveryAddress);
    next.tableId = tableId;
    next.tableName = std::move(tableName);
    next.pendingInvoiceId = invoiceId;
    next.pendingInvoiceNumber = invoiceNumber;
    publish(std::move(next));
}

void CartNotifier::restore(const CartState& state) {
    publish(state);
}

std::int64_t CartNotifier::lineDiscountFor(std::int64_t gross, bool isPercent, double value) {
    // E.g. 15% of 1999 is 299.85, which rounds to 300; clamping the percent to 100 keeps the
    // result within gross.
    if (isPercent) return CurrencyUtils::roundCents(static_cast<double>(gross) * clampPercent(value) / 100.0);
    // The amount is converted to cents and clamped to 0..gross, e.g. 25.00 on a line of 1999 gives
    // 1999.
    return clampCents(CurrencyUtils::toCents(value), 0, gross);
}

std::int64_t CartNotifier::cartDiscountAmountFor(std::int64_t afterItemsDiscount, bool isPercent, double value) {
    // Works like lineDiscountFor, but against the total after line discounts rather than one
    // line's gross.
    if (isPercent)
        return CurrencyUtils::roundCents(static_cast<double>(afterItemsDiscount) * clampPercent(value) / 100.0);
    return clampCents(CurrencyUtils::toCents(value), 0, afterItemsDiscount);
}

}  // namespace ledgra
