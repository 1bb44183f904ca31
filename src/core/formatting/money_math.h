#pragma once

#include <QString>
#include <cstdint>

namespace ledgra {

// Business ceilings on what a person or a file may enter. Far above any shop's
// needs, and low enough that a price times a quantity, and the sums of years
// of such lines, stay well inside 64 bits.
namespace limits {
inline constexpr std::int64_t kMaxAmountCents = 100'000'000'000;  // 1,000,000,000.00
inline constexpr std::int64_t kMaxQuantity = 1'000'000;
inline constexpr std::int64_t kMaxStock = 1'000'000'000;
inline constexpr std::int64_t kMaxMultiplier = 1'000'000;
}  // namespace limits

// Sums and products of money that refuse to wrap: an AppError saying the
// figure is too large, instead of undefined behaviour and a wrong total.
std::int64_t checkedSum(std::int64_t a, std::int64_t b);
std::int64_t checkedProduct(std::int64_t a, std::int64_t b);
QString tooLargeMessage();
// For figures shown while typing, where throwing is no answer: stops at the
// 64-bit edge. Whatever is stored goes through the checked forms.
std::int64_t saturatingSum(std::int64_t a, std::int64_t b);
std::int64_t saturatingProduct(std::int64_t a, std::int64_t b);

}  // namespace ledgra
