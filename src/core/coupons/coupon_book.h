#pragma once

#include "core/database/app_database.h"
#include "coupon.h"

#include <QString>
#include <vector>

namespace ledgra {

// A coupon as the dialog typed it.
struct CouponDraft {
    QString code;
    QString valueText;
    bool isPercent = true;
    QString customerPhone;
    QString customerName;
};

// Why this coupon cannot join `existing`, in Arabic; empty when it can: the
// code's form, a code no other coupon has (a scan or a typed code could only
// ever find the first), a value above 0 read like every amount, at most 100
// for a percentage.
QString couponDraftProblem(const std::vector<Coupon>& existing, const CouponDraft& draft);

// Adds the coupon to the stored list, read and written in one transaction so
// a list changed elsewhere meanwhile is neither lost nor duplicated; only a
// user allowed to change the shop's settings, as stored now, and audited.
// Throws AppError with the problem; returns the list as stored.
std::vector<Coupon> addStoredCoupon(AppDatabase& db, const CouponDraft& draft, std::optional<std::int64_t> userId);
// Replaces the stored list (a coupon switched or deleted) the same way.
void writeStoredCoupons(AppDatabase& db, const std::vector<Coupon>& coupons, std::optional<std::int64_t> userId);

}  // namespace ledgra
