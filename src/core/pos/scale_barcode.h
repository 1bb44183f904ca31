#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace ledgra {

// Labels printed by a shop's scale: EAN-13 codes in the store range (first
// two digits 20–29) that carry an item code and what the scale measured:
//   PP IIIII VVVVV C  — prefix, 5-digit item code, 5-digit value, check digit.
// The value is the weight in grams or the price in cents, as the shop's
// scale prints it (one layout per shop, chosen in the sales settings).
enum class ScaleLabelLayout { off, weight, price };

// The stored setting's text: "weight", "price"; anything else is off.
ScaleLabelLayout scaleLabelLayoutFrom(const QString& stored);
QString scaleLabelLayoutText(ScaleLabelLayout layout);

struct ScaleLabel {
    QString itemCode;   // the five digits, leading zeros kept
    std::int64_t value = 0;  // grams or cents
};

// What a scanned code is under the shop's layout.
struct ScaleLabelReading {
    enum class Kind { notScaleLabel, label, badCheckDigit };
    Kind kind = Kind::notScaleLabel;
    ScaleLabel label;
};
ScaleLabelReading readScaleLabel(const QString& code, ScaleLabelLayout layout);

// The EAN-13 check digit of the first twelve digits.
int ean13CheckDigit(const QString& firstTwelve);

// A weighed line's price: the price per kilogram for that many grams, to the
// nearest cent (half away from zero); none when it would pass the money ceiling.
std::optional<std::int64_t> weighedPrice(std::int64_t pricePerKgCents, std::int64_t grams);

// "0.750 كجم" for 750 grams.
QString weightText(std::int64_t grams);

}  // namespace ledgra
