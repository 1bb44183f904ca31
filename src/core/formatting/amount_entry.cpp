/*
 * Reads an amount once, in the constructor, into cents and two flags. problem() reports, in this
 * order: beyond the ceiling, unreadable as an amount, then negative where the sign rule forbids
 * it. require() throws that reason.
 */
#include "amount_entry.h"

#include "core/errors/app_error.h"

namespace ledgra {

AmountEntry::AmountEntry(const QString& text, Sign sign, std::int64_t ceilingCents)
    : m_sign(sign), m_ceiling(ceilingCents) {
    std::int64_t cents = 0;
    const auto reading = CurrencyUtils::classifyAmount(text, cents);
    m_refusedReading = reading == CurrencyUtils::AmountReading::refused;
    // Blank or non-number text reads as notANumber: cents stay 0 and it is not refused, so it is
    // acceptable as 0.
    m_cents = reading == CurrencyUtils::AmountReading::amount ? cents : 0;
    // Far beyond the ceiling the reading itself is refused ("99999999999999999999").
    if (m_refusedReading) {
        const QString digits = text.trimmed();
        // Refused text made only of digits, separators and signs is taken as too large, while
        // "1e3" contains a letter and gets the not-plain refusal; readable amounts are checked
        // against the ceiling in both signs.
        bool plain = !digits.isEmpty();
        for (QChar ch : digits)
            if (!(ch.isDigit() || ch == u'.' || ch == u',' || ch == u'\u066B' || ch == u'-' || ch == u'+'))
                plain = false;
        m_beyondCeiling = plain;
    } else {
        m_beyondCeiling = m_cents > m_ceiling || m_cents < -m_ceiling;
    }
}

QString AmountEntry::tooLargeRefusal(std::int64_t ceilingCents) {
    return QStringLiteral("المبلغ أكبر من الحد المسموح (%1)").arg(CurrencyUtils::formatAmount(ceilingCents));
}

QString AmountEntry::problem() const {
    if (m_beyondCeiling) return tooLargeRefusal(m_ceiling);
    if (m_refusedReading) return notPlainRefusal();
    if (m_sign == Sign::notNegative && m_cents < 0) return negativeRefusal();
    return {};
}

QString AmountEntry::preview(int decimalPlaces, const QString& symbol) const {
    return QStringLiteral("سيُسجَّل: ") + CurrencyUtils::formatCents(m_cents, decimalPlaces, symbol);
}

std::int64_t AmountEntry::require() const {
    if (const QString why = problem(); !why.isEmpty())
        throw ValidationError(why, QStringLiteral("refused amount: %1 cents (%2)").arg(m_cents).arg(why));
    return m_cents;
}

}  // namespace ledgra
