#pragma once

#include "core/auth/user_role.h"

#include <cstdint>
#include <optional>

namespace ledgra {

// What a discount applies to: one cart line (known by its product) or the whole cart.
struct DiscountTarget {
    bool wholeCart = false;
    std::int64_t productId = 0;
    std::optional<std::int64_t> variantId;
    bool isOffer = false;
    bool operator==(const DiscountTarget&) const = default;
};

// A discount as the cart applies it: `amount` cents off `base` cents.
struct DiscountRequest {
    DiscountTarget target;
    std::int64_t amount = 0;
    std::int64_t base = 0;
    bool operator==(const DiscountRequest&) const = default;
};

// A manager's or administrator's consent to one discount. Only
// DiscountAuthority::approveWithPin makes one, after the PIN was verified:
// there is no way to build one from a user id. It covers its own target for
// no more money and no larger share of the base than was approved, so a cart
// changed afterwards needs a new approval.
class DiscountApproval {
public:
    std::int64_t approverId() const { return m_approverId; }
    UserRole approverRole() const { return m_approverRole; }
    const DiscountRequest& approved() const { return m_approved; }
    bool covers(const DiscountRequest& request) const;
    bool operator==(const DiscountApproval&) const = default;

private:
    friend class DiscountAuthority;
    DiscountApproval(std::int64_t approverId, UserRole approverRole, DiscountRequest approved)
        : m_approverId(approverId), m_approverRole(approverRole), m_approved(approved) {}

    std::int64_t m_approverId;
    UserRole m_approverRole;
    DiscountRequest m_approved;
};

}  // namespace ledgra
