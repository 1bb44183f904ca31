#pragma once

#include "cart_state.h"
#include "core/auth/user_role.h"
#include "core/database/app_database.h"
#include "core/database/tables/people_tables.h"
#include "discount_approval.h"
#include "pos_sale_settings.h"

#include <functional>

namespace ledgra {

class AuthNotifier;

// Who gives a discount, and the approval they obtained when one was needed.
struct DiscountActor {
    std::optional<UserRole> role;  // none: nobody signed in, treated as a cashier
    std::optional<DiscountApproval> approval;
};

// Cashiers may discount up to max_cashier_discount percent of what the
// discount applies to. Above it, when require_manager_for_discount is on, a
// manager or admin must approve that very discount with their PIN; when it is
// off the limit has no exception. Managers and admins are not limited.
class DiscountAuthority {
public:
    enum class Decision { allowed, needsApproval, refused };
    struct Check {
        Decision decision = Decision::allowed;
        QString message;  // Arabic, empty when allowed
    };

    static double percentOf(std::int64_t discount, std::int64_t base);
    static Check check(const DiscountActor& actor, const DiscountRequest& request, const PosSaleSettings& settings);
    // Throws AppError unless the check allows it.
    static void enforce(const DiscountActor& actor, const DiscountRequest& request, const PosSaleSettings& settings);
    // Every discount of the cart — each line's and the cart's — checked for
    // `role` against the approvals the cart carries. Throws AppError on the first refusal.
    static void enforceCart(const CartState& cart, std::optional<UserRole> role, const PosSaleSettings& settings);
    // An approval of `request` when the PIN belongs to exactly one active
    // manager or admin. The PIN is checked by the device's sign-in, so wrong
    // approval PINs count towards the keypad's lockout.
    static std::optional<DiscountApproval> approveWithPin(AuthNotifier& auth, const QString& pin,
                                                          const DiscountRequest& request);
    // approveWithPin with the PIN hashed on a worker thread; `done` gets the
    // approval, or none, later on the calling thread.
    static void beginApproveWithPin(AuthNotifier& auth, const QString& pin, const DiscountRequest& request,
                                    std::function<void(std::optional<DiscountApproval>)> done);

    static DiscountRequest lineRequest(const CartItem& line, std::int64_t amount);
    static DiscountRequest cartRequest(const CartState& cart, std::int64_t amount);

private:
    // An approval when the verified user is an active manager or admin.
    static std::optional<DiscountApproval> approvalBy(const std::optional<User>& user, const DiscountRequest& request);
};

}  // namespace ledgra
