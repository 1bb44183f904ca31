/*
 * Sums the cart lines into the totals the checkout shows, using saturating sums for money, and
 * supplies the range clamps that the notifier uses.
 */
#include "cart_state.h"

#include "core/formatting/currency_utils.h"

#include <cmath>

namespace ledgra {

std::int64_t clampCents(std::int64_t value, std::int64_t low, std::int64_t high) {
    // An inverted range, e.g. clampCents(x, 0, -5), gives 0 instead of passing bad bounds to
    // std::clamp.
    if (high < low) return 0;
    return std::clamp(value, low, high);
}

double clampPercent(double value) {
    if (!std::isfinite(value)) return 0.0;
    return std::clamp(value, 0.0, 100.0);
}

std::int64_t CartState::subtotal() const {
    std::int64_t sum = 0;
    for (const auto& i : items) sum = saturatingSum(sum, i.gross());
    return sum;
}

std::int64_t CartState::itemsDiscount() const {
    std::int64_t sum = 0;
    for (const auto& i : items) sum = saturatingSum(sum, i.discount);
    return sum;
}

std::int64_t CartState::cartDiscount() const {
    if (!cartDiscountIsPercent) return cartDiscountCents;
    // The percentage case is recomputed from the current lines on every call, so it follows later
    // changes to quantities or line discounts.
    return CurrencyUtils::roundCents(static_cast<double>(afterItemsDiscount()) * cartDiscountValue / 100.0);
}

std::int64_t CartState::totalItems() const {
    std::int64_t sum = 0;
    for (const auto& i : items) sum += i.qty;
    return sum;
}

}  // namespace ledgra
