#pragma once

#include "currency_utils.h"

#include <QString>
#include <cstdint>

namespace ledgra {

// One typed amount as every amount field reads it: the reading rules of
// CurrencyUtils::parseAmount (a comma is a decimal separator, unreadable text
// is 0), the line that shows what will be stored, and whether the field takes
// a negative amount.
class AmountEntry {
public:
    enum class Sign { any, notNegative };

    explicit AmountEntry(const QString& text, Sign sign = Sign::any);

    std::int64_t cents() const { return m_cents; }
    bool acceptable() const { return problem().isEmpty(); }
    // Why the amount cannot be stored here, in Arabic; empty when it can.
    QString problem() const;
    // "سيُسجَّل: 1.50 ج.م": shown under the field while typing.
    QString preview(int decimalPlaces = 2, const QString& symbol = kDefaultCurrencySymbol) const;
    // The cents to store; throws ValidationError with `problem()` when not acceptable.
    std::int64_t require() const;

    static QString negativeRefusal() { return QStringLiteral("لا يمكن أن يكون المبلغ سالبًا"); }

private:
    std::int64_t m_cents = 0;
    Sign m_sign = Sign::any;
};

}  // namespace ledgra
