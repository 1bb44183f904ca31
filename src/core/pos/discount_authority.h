#pragma once

#include "core/auth/user_role.h"
#include "core/database/app_database.h"
#include "pos_sale_settings.h"

namespace ledgra {

// Who gives a discount, and who approved it when approval was needed.
struct DiscountActor {
    std::optional<UserRole> role;
    std::optional<std::int64_t> approvedByUserId;  // a manager or admin who typed their PIN
};

// Cashiers may discount up to max_cashier_discount percent of what the
// discount applies to; above it a manager or admin must approve with their
// PIN when require_manager_for_discount is on, otherwise it is refused.
class DiscountAuthority {
public:
    enum class Decision { allowed, needsApproval, refused };
    struct Check {
        Decision decision = Decision::allowed;
        QString message;  // Arabic, empty when allowed
    };

    static double percentOf(std::int64_t discount, std::int64_t base);
    static Check check(const DiscountActor& actor, std::int64_t discount, std::int64_t base,
                       const PosSaleSettings& settings);
    // Throws AppError unless the check allows it.
    static void enforce(const DiscountActor& actor, std::int64_t discount, std::int64_t base,
                        const PosSaleSettings& settings);
    // The approving user's id when the PIN belongs to exactly one active manager or admin.
    static std::optional<std::int64_t> approveWithPin(AppDatabase& db, const QString& pin);
};

}  // namespace ledgra
