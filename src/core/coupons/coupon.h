#pragma once

#include "core/formatting/currency_utils.h"

#include <QString>
#include <optional>
#include <vector>

namespace ledgra {

// A discount coupon of the coupon list (one JSON text in the settings).
struct Coupon {
    QString code;
    double value = 0.0;  // percent when isPercent, else currency units (not cents)
    bool isPercent = true;
    std::optional<QString> customerPhone;
    std::optional<QString> customerName;
    bool isActive = true;
    bool operator==(const Coupon&) const = default;
};

// The stored list: a missing value, text that is not a JSON array, entries
// that are not objects and entries without a code all read as nothing.
std::vector<Coupon> decodeCoupons(const std::optional<QString>& stored);
// The stored form: one object per coupon, keys in the order code, value,
// isPercent, customerPhone, customerName, isActive.
QString encodeCoupons(const std::vector<Coupon>& coupons);

// "خصم 10% - تليفون: …" or "خصم 25.0 ج.م لأي عميل" (an amount with the shop's symbol).
QString couponDescription(const Coupon& coupon, const QString& currencySymbol = kDefaultCurrencySymbol);

}  // namespace ledgra
