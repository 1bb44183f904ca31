#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace ledgra {

inline const QString kDefaultCurrencySymbol = QStringLiteral("ج.م");

// The symbol amounts are written with when the caller names none: the shop's
// own (the `currency_symbol` setting), kept current by whoever watches the
// settings (the application's ShopFormat); kDefaultCurrencySymbol until then.
// Safe from any thread (receipts are laid out on workers).
QString shopCurrencySymbol();
void setShopCurrencySymbol(const QString& symbol);

// Money is a signed 64-bit count of hundredths ("cents") everywhere.
class CurrencyUtils {
public:
    // "12.50 ج.م": exactly `decimalPlaces` decimals (rounded half away from
    // zero), Western digits, no grouping, symbol after one space. A negative
    // number is isolated left to right (U+2066 … U+2069) so its minus stays
    // next to its digits in right-to-left text.
    static QString formatCents(std::int64_t cents, int decimalPlaces = 2,
                               const QString& symbol = shopCurrencySymbol());
    // The number part alone, as formatCents writes it.
    static QString formatAmount(std::int64_t cents, int decimalPlaces = 2);
    // amount × 100, halves away from zero. Non-finite or out-of-range amounts
    // are unreadable and give 0.
    static std::int64_t toCents(double amount);
    // Typed text (Western or Arabic-Indic digits, "," or "٫" as the decimal
    // separator) to cents; none when it is not a plain decimal number or its
    // cents do not fit in 64 bits ("inf", "nan", "1e30", "").
    static std::optional<std::int64_t> readAmount(const QString& text);
    // readAmount, with unreadable text giving 0.
    static std::int64_t parseAmount(const QString& text);
    // How a text reads as an amount: a plain decimal number within range; not
    // a number at all; or a number that cannot be an amount (infinite, NaN,
    // with an exponent, or beyond 64-bit cents). parseAmount gives 0 for both
    // of the last two; an import must tell them apart.
    enum class AmountReading { amount, notANumber, refused };
    static AmountReading classifyAmount(const QString& text, std::int64_t& cents);
    // amount × rate ÷ 100, rounded like toCents.
    static std::int64_t calculateTax(std::int64_t amountCents, double ratePercent);
    // Rounds a real number of cents half away from zero; 0 when not representable.
    static std::int64_t roundCents(double cents);
};

}  // namespace ledgra
