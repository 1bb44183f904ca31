#include "discount_authority.h"

#include "core/auth/auth_service.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"

namespace ledgra {

double DiscountAuthority::percentOf(std::int64_t discount, std::int64_t base) {
    if (discount <= 0) return 0.0;
    if (base <= 0) return 100.0;
    return static_cast<double>(discount) * 100.0 / static_cast<double>(base);
}

DiscountAuthority::Check DiscountAuthority::check(const DiscountActor& actor, std::int64_t discount, std::int64_t base,
                                                  const PosSaleSettings& settings) {
    if (actor.role == UserRole::admin || actor.role == UserRole::manager) return {};
    if (actor.approvedByUserId) return {};
    const double limit = static_cast<double>(std::max<std::int64_t>(settings.maxCashierDiscountPercent, 0));
    // Compared in cents, as the cart rounds a percentage discount.
    if (discount <= CurrencyUtils::roundCents(static_cast<double>(std::max<std::int64_t>(base, 0)) * limit / 100.0))
        return {};
    const QString over = QStringLiteral("الخصم يتجاوز الحد المسموح للكاشير (%1%)").arg(limit);
    if (settings.requireManagerForDiscount)
        return {Decision::needsApproval, over + QStringLiteral("، ويلزم رمز مدير للموافقة عليه")};
    return {Decision::refused, over};
}

void DiscountAuthority::enforce(const DiscountActor& actor, std::int64_t discount, std::int64_t base,
                                const PosSaleSettings& settings) {
    const Check c = check(actor, discount, base, settings);
    if (c.decision != Decision::allowed)
        throw AppError(c.message, QStringLiteral("discount %1 of %2 refused for this role").arg(discount).arg(base));
}

std::optional<std::int64_t> DiscountAuthority::approveWithPin(AppDatabase& db, const QString& pin) {
    const PinCheck result = AuthService(db).checkPin(pin);
    if (result.outcome != PinCheck::Outcome::success) return std::nullopt;
    const UserRole role = roleFromText(result.user->role);
    if (role != UserRole::admin && role != UserRole::manager) return std::nullopt;
    return result.user->id;
}

}  // namespace ledgra
