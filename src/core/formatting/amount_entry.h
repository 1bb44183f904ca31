#pragma once

#include "currency_utils.h"
#include "money_math.h"

#include <QString>
#include <cstdint>

namespace ledgra {

// One typed amount as every amount field reads it: the reading rules of
// CurrencyUtils (Western or Arabic-Indic digits, a comma is a decimal
// separator, blank or unreadable text is 0), the business ceiling, the line
// that shows what will be stored, and whether the field takes a negative
// amount. A number that is written but cannot be an amount ("1e3", "inf",
// more than the ceiling) is refused, never read as 0.
class AmountEntry {
public:
    enum class Sign { any, notNegative };

    explicit AmountEntry(const QString& text, Sign sign = Sign::any,
                         std::int64_t ceilingCents = limits::kMaxAmountCents);

    std::int64_t cents() const { return m_cents; }
    bool acceptable() const { return problem().isEmpty(); }
    // A plain number past the ceiling (as opposed to text that is no amount at all).
    bool beyondCeiling() const { return m_beyondCeiling; }
    // Why the amount cannot be stored here, in Arabic; empty when it can.
    QString problem() const;
    // "سيُسجَّل: 1.50 ج.م": shown under the field while typing.
    QString preview(int decimalPlaces = 2, const QString& symbol = kDefaultCurrencySymbol) const;
    // The cents to store; throws ValidationError with `problem()` when not acceptable.
    std::int64_t require() const;

    static QString negativeRefusal() { return QStringLiteral("لا يمكن أن يكون المبلغ سالبًا"); }
    static QString tooLargeRefusal(std::int64_t ceilingCents = limits::kMaxAmountCents);
    static QString notPlainRefusal() { return QStringLiteral("اكتب المبلغ بالأرقام فقط، مثل 12.50"); }

private:
    std::int64_t m_cents = 0;
    Sign m_sign = Sign::any;
    std::int64_t m_ceiling = limits::kMaxAmountCents;
    bool m_refusedReading = false;
    bool m_beyondCeiling = false;
};

}  // namespace ledgra
