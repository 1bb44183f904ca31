/*
 * Money arithmetic on 64-bit integers using the GCC/Clang overflow builtins. The checked forms
 * throw AppError with one shared Arabic message for the user and an English detail naming both
 * operands. The saturating forms clamp to the int64 limits instead.
 */
#include "money_math.h"

#include "core/errors/app_error.h"

#include <limits>

namespace ledgra {

QString tooLargeMessage() {
    return QStringLiteral("الرقم أكبر من الحد الذي يمكن حسابه");
}

std::int64_t checkedSum(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        throw AppError(tooLargeMessage(), QStringLiteral("64-bit overflow adding %1 and %2").arg(a).arg(b));
    return out;
}

std::int64_t checkedProduct(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        throw AppError(tooLargeMessage(), QStringLiteral("64-bit overflow multiplying %1 by %2").arg(a).arg(b));
    return out;
}

std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // A sum can only overflow when both operands share b's sign, so b picks the edge: max + 1
    // gives max, and min + (-1) gives min.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t saturatingProduct(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    // An overflowing product takes the sign the exact result would have, e.g. -2^62 times 4 gives
    // min.
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace ledgra
