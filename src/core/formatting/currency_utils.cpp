#include "currency_utils.h"

#include "bidi_text.h"

#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <limits>

namespace ledgra {

namespace {
// Largest magnitude that converts to int64 without overflow.
constexpr double kMaxCents = 9.2e18;
}  // namespace

QString CurrencyUtils::formatAmount(std::int64_t cents, int decimalPlaces) {
    decimalPlaces = std::clamp(decimalPlaces, 0, 6);
    const bool negative = cents < 0;
    // Work on the magnitude in unsigned arithmetic so INT64_MIN cannot overflow.
    std::uint64_t mag = negative ? (~static_cast<std::uint64_t>(cents) + 1u) : static_cast<std::uint64_t>(cents);
    QString digits;
    if (decimalPlaces >= 2) {
        digits = QStringLiteral("%1.%2%3")
                     .arg(mag / 100u)
                     .arg(mag % 100u, 2, 10, QLatin1Char('0'))
                     .arg(QString(decimalPlaces - 2, u'0'));
    } else {
        const std::uint64_t divisor = decimalPlaces == 1 ? 10u : 100u;
        std::uint64_t units = mag / divisor;
        if ((mag % divisor) * 2 >= divisor) ++units;  // halves away from zero
        if (decimalPlaces == 1)
            digits = QStringLiteral("%1.%2").arg(units / 10u).arg(units % 10u);
        else
            digits = QString::number(units);
        if (units == 0) return digits;  // no "-0"
    }
    return negative ? u'-' + digits : digits;
}

namespace {
QMutex g_symbolMutex;
QString g_shopSymbol = kDefaultCurrencySymbol;
}  // namespace

QString shopCurrencySymbol() {
    QMutexLocker lock(&g_symbolMutex);
    return g_shopSymbol;
}

void setShopCurrencySymbol(const QString& symbol) {
    QMutexLocker lock(&g_symbolMutex);
    g_shopSymbol = symbol;
}

QString CurrencyUtils::formatCents(std::int64_t cents, int decimalPlaces, const QString& symbol) {
    const QString amount = formatAmount(cents, decimalPlaces);
    // A leading minus has no direction of its own: in right-to-left text it
    // would land on the far side of the digits ("500.00-"). Isolated as one
    // left-to-right run, the number reads "-500.00" in both directions.
    return (cents < 0 && amount.startsWith(u'-') ? bidi::isolateLtr(amount) : amount) + u' ' + symbol;
}

std::int64_t CurrencyUtils::roundCents(double cents) {
    if (!std::isfinite(cents) || std::fabs(cents) >= kMaxCents) return 0;
    return static_cast<std::int64_t>(std::round(cents));
}

std::int64_t CurrencyUtils::toCents(double amount) {
    if (!std::isfinite(amount)) return 0;
    return roundCents(amount * 100.0);
}

std::int64_t CurrencyUtils::parseAmount(const QString& text) {
    return readAmount(text).value_or(0);
}

std::optional<std::int64_t> CurrencyUtils::readAmount(const QString& text) {
    std::int64_t cents = 0;
    return classifyAmount(text, cents) == AmountReading::amount ? std::optional(cents) : std::nullopt;
}

CurrencyUtils::AmountReading CurrencyUtils::classifyAmount(const QString& text, std::int64_t& cents) {
    cents = 0;
    QString t = text.trimmed();
    for (auto& ch : t) {
        const char16_t c = ch.unicode();
        if (c >= u'\u0660' && c <= u'\u0669')
            ch = QChar(u'0' + (c - u'\u0660'));  // Arabic-Indic
        else if (c >= u'\u06F0' && c <= u'\u06F9')
            ch = QChar(u'0' + (c - u'\u06F0'));  // Eastern Arabic-Indic
        else if (c == u'\u066B' || c == u',')
            ch = u'.';  // decimal separators
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    // A number too large for a double reads as infinite, but not as "ok".
    if (!ok) return std::isinf(value) ? AmountReading::refused : AmountReading::notANumber;
    // Only plain decimal numbers: no exponent, "inf" or "nan".
    for (QChar ch : t)
        if (!(ch.isDigit() || ch == u'.' || ch == u'-' || ch == u'+')) return AmountReading::refused;
    if (!std::isfinite(value) || std::fabs(value * 100.0) >= kMaxCents) return AmountReading::refused;
    cents = toCents(value);
    return AmountReading::amount;
}

std::int64_t CurrencyUtils::calculateTax(std::int64_t amountCents, double ratePercent) {
    if (!std::isfinite(ratePercent)) return 0;
    return roundCents(static_cast<double>(amountCents) * ratePercent / 100.0);
}

}  // namespace ledgra
