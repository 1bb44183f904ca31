#include "amount_entry.h"

#include "core/errors/app_error.h"

namespace ledgra {

AmountEntry::AmountEntry(const QString& text, Sign sign) : m_cents(CurrencyUtils::parseAmount(text)), m_sign(sign) {}

QString AmountEntry::problem() const {
    if (m_sign == Sign::notNegative && m_cents < 0) return negativeRefusal();
    return {};
}

QString AmountEntry::preview(int decimalPlaces, const QString& symbol) const {
    return QStringLiteral("سيُسجَّل: ") + CurrencyUtils::formatCents(m_cents, decimalPlaces, symbol);
}

std::int64_t AmountEntry::require() const {
    if (const QString why = problem(); !why.isEmpty())
        throw ValidationError(why, QStringLiteral("refused amount: %1 cents where a count is asked").arg(m_cents));
    return m_cents;
}

}  // namespace ledgra
