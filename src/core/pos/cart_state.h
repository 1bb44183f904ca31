#pragma once

#include "cart_item.h"

namespace ledgra {

// The one order being rung up; replaced as a whole on every change.
struct CartState {
    std::vector<CartItem> items;
    std::optional<std::int64_t> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> deliveryAddress;
    std::optional<std::int64_t> tableId;
    std::optional<QString> tableName;
    std::int64_t cartDiscountCents = 0;
    bool cartDiscountIsPercent = false;
    double cartDiscountValue = 0.0;  // percent, when cartDiscountIsPercent
    std::optional<DiscountApproval> cartDiscountApproval;  // when above a cashier's limit
    std::optional<std::int64_t> pendingInvoiceId;
    std::optional<QString> pendingInvoiceNumber;
    bool operator==(const CartState&) const = default;

    std::int64_t subtotal() const;
    std::int64_t itemsDiscount() const;
    std::int64_t afterItemsDiscount() const { return subtotal() - itemsDiscount(); }
    std::int64_t cartDiscount() const;
    std::int64_t afterCartDiscount() const { return afterItemsDiscount() - cartDiscount(); }
    std::int64_t totalItems() const;
    bool isEmpty() const { return items.empty(); }
};

// clamp that never has undefined behaviour: an upper bound below the lower one gives 0.
std::int64_t clampCents(std::int64_t value, std::int64_t low, std::int64_t high);
double clampPercent(double value);  // 0..100; non-finite gives 0

}  // namespace ledgra
