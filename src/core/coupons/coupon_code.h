#pragma once

#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>

namespace ledgra {

inline constexpr int kMinCouponCodeLength = 4;
inline constexpr int kMaxCouponCodeLength = 8;
// Draws at one length before a longer code is tried.
inline constexpr int kCouponCodeTriesPerLength = 50;

// A digit 0..9 from the source of new codes.
using DigitSource = std::function<int()>;
// Digits from the system's cryptographically secure generator.
DigitSource secureDigits();

// Digits of a new code for a shop with this many customers: 4 up to 99,
// one more per tenfold, at most 8.
int couponCodeLength(std::int64_t customerCount);

// A code of `length` random digits (a leading 0 allowed) that is not in
// `taken`. When every draw at one length is taken, the next length is tried;
// throws AppError once 8 digits give no free code either.
QString generateCouponCode(int length, const QSet<QString>& taken, const DigitSource& digits = secureDigits());

// 4 to 8 ASCII digits after trimming (other scripts' digits are refused).
bool isValidCouponCode(const QString& code);

}  // namespace ledgra
