/*
 * Makes and checks numeric coupon codes: generateCouponCode draws digits from a DigitSource and
 * moves to longer codes when draws at one length keep hitting taken ones.
 */
#include "coupon_code.h"

#include "core/errors/app_error.h"

#include <QRandomGenerator>
#include <algorithm>

namespace ledgra {

DigitSource secureDigits() {
    return [] { return static_cast<int>(QRandomGenerator::system()->bounded(10u)); };
}

int couponCodeLength(std::int64_t customerCount) {
    int length = kMinCouponCodeLength;
    // 99 customers keep 4 digits, 100 give 5, 1000 give 6; the loop stops at 8.
    for (std::int64_t limit = 100; customerCount >= limit && length < kMaxCouponCodeLength; limit *= 10) ++length;
    return length;
}

QString generateCouponCode(int length, const QSet<QString>& taken, const DigitSource& digits) {
    // An out-of-range length is clamped: 2 starts at 4, 12 at 8.
    for (int size = std::clamp(length, kMinCouponCodeLength, kMaxCouponCodeLength); size <= kMaxCouponCodeLength;
         ++size) {
        for (int attempt = 0; attempt < kCouponCodeTriesPerLength; ++attempt) {
            QString code;
            code.reserve(size);
            // A digit source returning 12 gives '9', and -1 gives '0'.
            for (int i = 0; i < size; ++i) code += QChar(u'0' + std::clamp(digits(), 0, 9));
            if (!taken.contains(code)) return code;
        }
    }
    // Starting at 4 digits, this follows 5 lengths of 50 draws, 250 in all.
    throw AppError(QStringLiteral("تعذر إنشاء كود جديد للكوبون"),
                   QStringLiteral("no free coupon code found with %1 draws per length up to %2 digits (%3 codes taken)")
                       .arg(kCouponCodeTriesPerLength)
                       .arg(kMaxCouponCodeLength)
                       .arg(taken.size()));
}

bool isValidCouponCode(const QString& code) {
    const QString text = code.trimmed();
    if (text.size() < kMinCouponCodeLength || text.size() > kMaxCouponCodeLength) return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace ledgra
