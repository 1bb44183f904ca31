/*
 * Validates the sales settings form one field at a time and returns the first problem found,
 * checking the tax rate (only when tax is on) before the discount limit and the decimal places.
 */
#include "sales_settings_rules.h"

#include "core/formatting/amount_entry.h"
#include "core/formatting/whole_number_entry.h"

namespace ledgra::sales_settings_rules {

namespace {
// A percentage with up to two decimals, read like an amount.
QString percentProblem(const QString& text, const QString& label) {
    const AmountEntry entry(text, AmountEntry::Sign::notNegative);
    if (!entry.acceptable()) return label + QStringLiteral(": ") + entry.problem();
    // Blank text skips this check, so whether it passes rests on AmountEntry alone.
    if (!text.trimmed().isEmpty() && !CurrencyUtils::readAmount(text))
        return label + QStringLiteral(": اكتب رقمًا مثل 14 أو 7.5");
    // Percentages are compared in hundredths: 100 is 10000, so 100.01 (10001) is refused and 100
    // passes.
    if (entry.cents() > 100 * 100) return label + QStringLiteral(": النسبة من 0 إلى 100");
    return {};
}
}  // namespace

QString problem(const QString& taxRate, bool taxEnabled, const QString& maxCashierDiscount,
                const QString& decimalPlaces) {
    if (taxEnabled)
        if (QString p = percentProblem(taxRate, QStringLiteral("نسبة الضريبة")); !p.isEmpty()) return p;
    if (QString p = percentProblem(maxCashierDiscount, QStringLiteral("أقصى خصم للكاشير")); !p.isEmpty()) return p;
    if (QString p = WholeNumberEntry(decimalPlaces, 0, 3, 2).problem(); !p.isEmpty())
        return QStringLiteral("عدد الخانات العشرية: ") + p;
    return {};
}

}  // namespace ledgra::sales_settings_rules
