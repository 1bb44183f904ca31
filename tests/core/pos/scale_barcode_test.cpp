/*
 * Reads scale-label barcodes under each shop layout, prices weighed lines from a per-kilo price,
 * formats grams as kilograms and round-trips the stored layout setting.
 */
#include "core/pos/scale_barcode.h"

#include <gtest/gtest.h>

using namespace ledgra;

// Scale labels: PP IIIII VVVVV C. The codes below carry check digits worked
// out by hand (and 4006381333931, a well-known EAN-13, checks the sum).
TEST(ScaleLabel, CodesAreReadByTheShopsLayout) {
    using Kind = ScaleLabelReading::Kind;
    struct Case {
        const char* code;
        ScaleLabelLayout layout;
        Kind kind;
        const char* itemCode;
        std::int64_t value;
    };
    // A code splits into a two-digit prefix, a five-digit item code, a five-digit value and a
    // check digit, so 2001234007504 gives item 01234 and value 750. A wrong final digit gives
    // badCheckDigit; layout off, a foreign prefix, twelve digits, a letter or non-ASCII digits
    // give notScaleLabel.
    const Case cases[] = {
        {"2001234007504", ScaleLabelLayout::weight, Kind::label, "01234", 750},
        {"2101234012505", ScaleLabelLayout::price, Kind::label, "01234", 1250},
        {"2909999123456", ScaleLabelLayout::weight, Kind::label, "09999", 12345},
        {"2001234007505", ScaleLabelLayout::weight, Kind::badCheckDigit, "", 0},
        {"2001234007504", ScaleLabelLayout::off, Kind::notScaleLabel, "", 0},
        {"4006381333931", ScaleLabelLayout::weight, Kind::notScaleLabel, "", 0},  // not the store range
        {"200123400750", ScaleLabelLayout::weight, Kind::notScaleLabel, "", 0},   // twelve digits
        {"20012340075a4", ScaleLabelLayout::weight, Kind::notScaleLabel, "", 0},
        {"٢٠٠١٢٣٤٠٠٧٥٠٤", ScaleLabelLayout::weight, Kind::notScaleLabel, "", 0},  // scanners type ASCII
    };
    for (const Case& c : cases) {
        const ScaleLabelReading r = readScaleLabel(QString::fromUtf8(c.code), c.layout);
        EXPECT_EQ(r.kind, c.kind) << c.code;
        // Item code and value are checked only for codes that read as labels.
        if (c.kind != Kind::label) continue;
        EXPECT_EQ(r.label.itemCode, QString::fromLatin1(c.itemCode)) << c.code;
        EXPECT_EQ(r.label.value, c.value) << c.code;
    }
    EXPECT_EQ(ean13CheckDigit("400638133393"), 1);
}

TEST(ScaleLabel, AWeightPricesTheLineToTheNearestCent) {
    // Grams times the per-kilo price over 1000, rounded half up: 13000 × 750 / 1000 = 9750, 999 ×
    // 1 gives 0.999 and so 1, and 1001 × 500 gives 500.5 and so 501. An amount past the ceiling or
    // a negative price gives no value.
    EXPECT_EQ(weighedPrice(13000, 750), 9750);   // 130.00 a kilo, 750 g
    EXPECT_EQ(weighedPrice(999, 1), 1);          // 0.999 cents rounds up
    EXPECT_EQ(weighedPrice(999, 0), 0);
    EXPECT_EQ(weighedPrice(1001, 500), 501);     // 500.5 rounds half up
    EXPECT_EQ(weighedPrice(100'000'000'000, 99'999), std::nullopt) << "past the money ceiling";
    EXPECT_EQ(weighedPrice(-1, 10), std::nullopt);
    EXPECT_EQ(weightText(750), QStringLiteral("0.750 كجم"));
    EXPECT_EQ(weightText(12345), QStringLiteral("12.345 كجم"));
    // Each layout written as text reads back as itself, and unknown text falls back to off.
    for (const auto layout : {ScaleLabelLayout::off, ScaleLabelLayout::weight, ScaleLabelLayout::price})
        EXPECT_EQ(scaleLabelLayoutFrom(scaleLabelLayoutText(layout)), layout);
    EXPECT_EQ(scaleLabelLayoutFrom("grams"), ScaleLabelLayout::off) << "an unknown stored value reads as off";
}
