/*
 * Checks a coupon typed in the dialog against the stored list and adds it, or replaces the whole
 * list, in the shop settings. addStoredCoupon reads the list, runs couponDraftProblem on it,
 * appends and writes through writeStoredCoupons inside one transaction, so the check and the write
 * see the same list.
 */
#include "coupon_book.h"

#include "core/errors/app_error.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/trimmed_text.h"
#include "core/settings/audited_settings.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "coupon_code.h"

#include <algorithm>

namespace ledgra {

QString couponDraftProblem(const std::vector<Coupon>& existing, const CouponDraft& draft) {
    const QString code = draft.code.trimmed();
    if (!isValidCouponCode(code))
        return QStringLiteral("رمز الكوبون من %1 إلى %2 أرقام").arg(kMinCouponCodeLength).arg(kMaxCouponCodeLength);
    // Both sides are trimmed, so a stored " 1234" clashes with a typed "1234".
    if (std::any_of(existing.cbegin(), existing.cend(), [&](const Coupon& c) { return c.code.trimmed() == code; }))
        return QStringLiteral("يوجد كوبون آخر بالرمز ") + code;
    // Hundredths, like any amount: "1e3", "inf" and junk are refused, not read.
    const AmountEntry value(draft.valueText, AmountEntry::Sign::notNegative);
    if (!value.acceptable()) return value.problem();
    // Zero cents is refused here, so "0" or "0.00" fails even though the not-negative entry
    // accepted it.
    if (!CurrencyUtils::readAmount(draft.valueText) || value.cents() <= 0)
        return QStringLiteral("قيمة الخصم يجب أن تكون أكبر من صفر");
    // Compared in hundredths: "100" is 10000 and passes, "100.01" is 10001 and is refused.
    if (draft.isPercent && value.cents() > 100 * 100) return QStringLiteral("نسبة الخصم لا تزيد على 100%");
    return {};
}

std::vector<Coupon> addStoredCoupon(AppDatabase& db, const CouponDraft& draft, std::optional<std::int64_t> userId) {
    return db.transaction([&] {
        // The permission is checked inside the transaction, before anything is read or written.
        requirePermission(db, userId, Permission::changeShopSettings);
        std::vector<Coupon> coupons = decodeCoupons(db.settingsDao().getValue(keys::couponsJson));
        if (const QString problem = couponDraftProblem(coupons, draft); !problem.isEmpty())
            throw ValidationError(problem, QStringLiteral("coupon refused: ") + problem);
        // The checked text becomes whole currency units through cents: "12.5" gives 1250 cents,
        // stored as 12.5.
        const double value = static_cast<double>(AmountEntry(draft.valueText).cents()) / 100.0;
        coupons.push_back({draft.code.trimmed(), value, draft.isPercent, trimmedOrNone(draft.customerPhone),
                           trimmedOrNone(draft.customerName), true});
        writeStoredCoupons(db, coupons, userId);
        return coupons;
    });
}

void writeStoredCoupons(AppDatabase& db, const std::vector<Coupon>& coupons, std::optional<std::int64_t> userId) {
    saveSettingsAs(db, {{keys::couponsJson, encodeCoupons(coupons)}}, userId, Permission::changeShopSettings,
                   QStringLiteral("الكوبونات"));
}

}  // namespace ledgra
