/*
 * Reads weight or price labels from a shop scale's EAN-13 codes, maps the stored layout setting to
 * and from text, and prices weighed lines. readScaleLabel yields a label only when the layout is
 * on and the code passes every format check and its check digit. weighedPrice and weightText then
 * turn a gram value into cents and display text.
 */
#include "scale_barcode.h"

#include "core/formatting/money_math.h"

namespace ledgra {

// Round-trips with scaleLabelLayoutText, and any unrecognised text reads as off.
ScaleLabelLayout scaleLabelLayoutFrom(const QString& stored) {
    if (stored == QLatin1String("weight")) return ScaleLabelLayout::weight;
    if (stored == QLatin1String("price")) return ScaleLabelLayout::price;
    return ScaleLabelLayout::off;
}

QString scaleLabelLayoutText(ScaleLabelLayout layout) {
    switch (layout) {
    case ScaleLabelLayout::weight: return QStringLiteral("weight");
    case ScaleLabelLayout::price: return QStringLiteral("price");
    case ScaleLabelLayout::off: break;
    }
    return QStringLiteral("off");
}

// Expects twelve digits, weighted 1 and 3 alternately from the first. For 400638133393 the sum is
// 89, giving 1, and the outer modulo turns a sum ending in 0 into 0 rather than 10.
int ean13CheckDigit(const QString& firstTwelve) {
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += firstTwelve.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

ScaleLabelReading readScaleLabel(const QString& code, ScaleLabelLayout layout) {
    ScaleLabelReading reading;
    // Layout off, a wrong length, a non-ASCII digit or a first digit other than 2 all give
    // notScaleLabel. Only a wrong check digit is reported as badCheckDigit.
    if (layout == ScaleLabelLayout::off || code.size() != 13) return reading;
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return reading;  // ASCII digits only
    if (code.at(0) != QLatin1Char('2')) return reading;
    if (ean13CheckDigit(code.left(12)) != code.at(12).digitValue()) {
        reading.kind = ScaleLabelReading::Kind::badCheckDigit;
        return reading;
    }
    reading.kind = ScaleLabelReading::Kind::label;
    // Digits 3–7 are kept as text so leading zeros survive, and digits 8–12 are read as a number.
    reading.label.itemCode = code.mid(2, 5);
    reading.label.value = code.mid(7, 5).toLongLong();
    return reading;
}

std::optional<std::int64_t> weighedPrice(std::int64_t pricePerKgCents, std::int64_t grams) {
    if (pricePerKgCents < 0 || pricePerKgCents > limits::kMaxAmountCents || grams < 0 || grams > 99'999)
        return std::nullopt;
    // Both are bounded (a price ceiling, five digits of grams): no overflow here.
    const std::int64_t milli = pricePerKgCents * grams;
    // 1299 cents per kg for 750 g gives 974250 thousandths; adding 500 and dividing by 1000 gives
    // 974 cents.
    const std::int64_t cents = (milli + 500) / 1000;
    if (cents > limits::kMaxAmountCents) return std::nullopt;
    return cents;
}

QString weightText(std::int64_t grams) {
    // 1205 grams gives "1.205", with the grams padded to three digits.
    return QStringLiteral("%1.%2 كجم").arg(grams / 1000).arg(grams % 1000, 3, 10, QLatin1Char('0'));
}

}  // namespace ledgra
