/*
 * Decides whether a discount may be applied and creates the approvals that lift a cashier's limit.
 * check classifies one request as allowed, refused or needing approval, and enforce turns any
 * result other than allowed into an AppError when a discount is set. enforceCart runs check again
 * at posting for every line and for the cart discount, so an approval that no longer covers a
 * changed cart fails there. Approvals come only from approvalBy, after a PIN lookup returns a user
 * whose role has the approve permission.
 */
#include "discount_authority.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/permissions.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"

namespace ledgra {

bool DiscountApproval::covers(const DiscountRequest& request) const {
    if (request.target != m_approved.target) return false;
    // The target must match and the amount must be no larger; e.g. an approval for 500 of 2000
    // (25%) does not cover 500 of 1500 (33%) after a quantity drops.
    if (request.amount > m_approved.amount) return false;
    return DiscountAuthority::percentOf(request.amount, request.base) <=
           DiscountAuthority::percentOf(m_approved.amount, m_approved.base);
}

double DiscountAuthority::percentOf(std::int64_t discount, std::int64_t base) {
    if (discount <= 0) return 0.0;
    // A positive discount on a zero or negative base counts as 100%.
    if (base <= 0) return 100.0;
    return static_cast<double>(discount) * 100.0 / static_cast<double>(base);
}

DiscountAuthority::Check DiscountAuthority::check(const DiscountActor& actor, const DiscountRequest& request,
                                                  const PosSaleSettings& settings) {
    if (request.amount <= 0) return {};
    // Zero or negative amounts, and any discount by an admin or manager, are allowed.
    if (actor.role == UserRole::admin || actor.role == UserRole::manager) return {};
    // A negative setting counts as 0; e.g. a 10% limit on a base of 1999 allows up to 200 cents.
    const double limit = static_cast<double>(std::max<std::int64_t>(settings.maxCashierDiscountPercent, 0));
    // Compared in cents, as the cart rounds a percentage discount.
    if (request.amount <=
        CurrencyUtils::roundCents(static_cast<double>(std::max<std::int64_t>(request.base, 0)) * limit / 100.0))
        return {};
    const QString over = QStringLiteral("الخصم يتجاوز الحد المسموح للكاشير (%1%)").arg(limit);
    // With approval switched off the limit has no exception, approval or not.
    if (!settings.requireManagerForDiscount) return {Decision::refused, over};
    if (actor.approval && actor.approval->covers(request)) return {};
    if (actor.approval)
        return {Decision::needsApproval, over + QStringLiteral("، وموافقة المدير لا تشمل هذا الخصم؛ يلزم رمز مدير جديد")};
    return {Decision::needsApproval, over + QStringLiteral("، ويلزم رمز مدير للموافقة عليه")};
}

void DiscountAuthority::enforce(const DiscountActor& actor, const DiscountRequest& request,
                                const PosSaleSettings& settings) {
    const Check c = check(actor, request, settings);
    if (c.decision != Decision::allowed)
        throw AppError(c.message, QStringLiteral("discount %1 of %2 refused for this role (approval %3)")
                                      .arg(request.amount)
                                      .arg(request.base)
                                      .arg(actor.approval ? QStringLiteral("does not cover it") : QStringLiteral("none")));
}

void DiscountAuthority::enforceCart(const CartState& cart, std::optional<UserRole> role,
                                    const PosSaleSettings& settings) {
    for (const auto& line : cart.items) {
        // Each line is checked with the role given here and the approval stored on that line,
        // against the line's current gross.
        const Check c = check({role, line.discountApproval}, lineRequest(line, line.discount), settings);
        if (c.decision != Decision::allowed)
            throw AppError(c.message + QStringLiteral(": ") + line.name,
                           QStringLiteral("line discount %1 of %2 on product %3 refused at posting")
                               .arg(line.discount)
                               .arg(line.gross())
                               .arg(line.productId));
    }
    // The cart discount is checked after the lines, with its amount recomputed from the current
    // lines.
    const Check c = check({role, cart.cartDiscountApproval}, cartRequest(cart, cart.cartDiscount()), settings);
    if (c.decision != Decision::allowed)
        throw AppError(c.message, QStringLiteral("cart discount %1 of %2 refused at posting")
                                      .arg(cart.cartDiscount())
                                      .arg(cart.afterItemsDiscount()));
}

std::optional<DiscountApproval> DiscountAuthority::approveWithPin(AuthNotifier& auth, const QString& pin,
                                                                  const DiscountRequest& request) {
    // verifyPin's result goes straight to approvalBy, so an unknown PIN yields no approval.
    return approvalBy(auth.verifyPin(pin), request);
}

void DiscountAuthority::beginApproveWithPin(AuthNotifier& auth, const QString& pin, const DiscountRequest& request,
                                            std::function<void(std::optional<DiscountApproval>)> done) {
    // The request is captured by value, so the approval matches the request as it was when the PIN
    // was entered.
    auth.beginVerifyPin(pin, [request, done = std::move(done)](const std::optional<User>& user) {
        done(approvalBy(user, request));
    });
}

std::optional<DiscountApproval> DiscountAuthority::approvalBy(const std::optional<User>& user,
                                                              const DiscountRequest& request) {
    if (!user) return std::nullopt;
    const UserRole role = roleFromText(user->role);
    // A verified user whose role lacks the approve permission yields no approval, the same result
    // as a wrong PIN.
    if (!roleMay(role, Permission::approveDiscount)) return std::nullopt;
    return DiscountApproval(user->id, role, request);
}

DiscountRequest DiscountAuthority::lineRequest(const CartItem& line, std::int64_t amount) {
    return {{false, line.productId, line.variantId, line.isOffer}, amount, line.gross()};
}

DiscountRequest DiscountAuthority::cartRequest(const CartState& cart, std::int64_t amount) {
    return {{true, 0, std::nullopt, false}, amount, cart.afterItemsDiscount()};
}

}  // namespace ledgra
