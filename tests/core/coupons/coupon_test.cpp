/*
 * Checks coupon storage and coupon codes. decodeCoupons reads a stored JSON list leniently, and
 * encodeCoupons writes one back with a fixed key order that decodes to the same list.
 * couponDescription builds the summary shown for a coupon, with an optional currency symbol. The
 * code functions choose a length from the customer count, validate a code, and draw unused codes
 * from a digit source that the cases replace with fixed sequences.
 */
#include "core/coupons/coupon.h"
#include "core/coupons/coupon_code.h"
#include "core/errors/app_error.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {

struct DecodeCase {
    const char* name;
    std::optional<QString> stored;
    std::vector<Coupon> expected;
};

// Argument order follows the aggregate initialisation: code, value, isPercent, phone, name,
// active; by default a coupon is an active percentage with no customer.
Coupon coupon(const QString& code, double value, bool isPercent = true, std::optional<QString> phone = {},
              std::optional<QString> name = {}, bool active = true) {
    return {code, value, isPercent, std::move(phone), std::move(name), active};
}

}  // namespace

// Traced: the text "15" reads as 15 and "abc" as 0; a quoted "false" leaves isPercent true because
// only a JSON false switches it off; the numbers 5678 and 1001 become text; a null name is absent;
// entries with an empty or missing code are dropped.
TEST(CouponDecoding, ReadsStoredListsAndFallsBackOnBadContent) {
    const std::vector<DecodeCase> cases{
        {"missing", std::nullopt, {}},
        {"not json", QStringLiteral("[{"), {}},
        {"object, not array", QStringLiteral(R"({"code":"1234"})"), {}},
        {"non-objects skipped", QStringLiteral(R"([1,"x",null,{"code":"1234","value":5}])"), {coupon("1234", 5)}},
        {"no isPercent reads as percent",
         QStringLiteral(R"([{"code":"1111","value":10,"isActive":true}])"),
         {coupon("1111", 10)}},
        {"value as text", QStringLiteral(R"([{"code":"2222","value":"15"}])"), {coupon("2222", 15)}},
        {"unreadable value is 0", QStringLiteral(R"([{"code":"3333","value":"abc"}])"), {coupon("3333", 0)}},
        {"only false switches off",
         QStringLiteral(R"([{"code":"4444","value":1,"isPercent":"false","isActive":false}])"),
         {coupon("4444", 1, true, {}, {}, false)}},
        {"numeric code and phone as text",
         QStringLiteral(R"([{"code":5678,"value":2.5,"isPercent":false,"customerPhone":1001,"customerName":null}])"),
         {coupon("5678", 2.5, false, QStringLiteral("1001"))}},
        {"empty or absent codes dropped", QStringLiteral(R"([{"code":"","value":3},{"value":4}])"), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeCoupons(c.stored), c.expected) << c.name;
}

// Absent phone or name is written as null and 10 as 10 without a decimal part, and decoding the
// text gives back an equal list.
TEST(CouponEncoding, KeepsKeyOrderAndReadsBackTheSame) {
    const std::vector<Coupon> list{coupon("0123", 10, true, QStringLiteral("0100"), std::nullopt, false),
                                   coupon("98765", 25.5, false, std::nullopt, QStringLiteral("منى"))};
    const QString text = encodeCoupons(list);
    EXPECT_EQ(text,
              QStringLiteral(R"([{"code":"0123","value":10,"isPercent":true,"customerPhone":"0100",)"
                             R"("customerName":null,"isActive":false},{"code":"98765","value":25.5,)"
                             R"("isPercent":false,"customerPhone":null,"customerName":"منى","isActive":true}])"));
    EXPECT_EQ(decodeCoupons(text), list);
    EXPECT_EQ(encodeCoupons({}), "[]");
}

// Traced: fixed amounts show at least one decimal (25.0) or two when needed (12.75); percentages
// are rounded to whole numbers, 12.5 giving 13; empty phone and name strings count as absent.
TEST(CouponDescription, NamesTheAmountAndTheLink) {
    const struct {
        Coupon coupon;
        const char* expected;
    } cases[]{
        {coupon("1", 25, false), "خصم 25.0 ج.م لأي عميل"},
        {coupon("1", 12.75, false), "خصم 12.75 ج.م لأي عميل"},
        {coupon("1", 10, true, QStringLiteral("01001234567")), "خصم 10% - تليفون: 01001234567"},
        {coupon("1", 12.5, true, {}, QStringLiteral("سارة")), "خصم 13% - اسم: سارة"},
        {coupon("1", 5, true, QStringLiteral("0100"), QStringLiteral("سارة")), "خصم 5% - تليفون: 0100 - اسم: سارة"},
        {coupon("1", 5, true, QStringLiteral(""), QStringLiteral("")), "خصم 5% لأي عميل"},
    };
    for (const auto& c : cases) EXPECT_EQ(couponDescription(c.coupon), QString::fromUtf8(c.expected));
    // The amount carries the shop's own symbol, or none when it set none; a percentage has none.
    EXPECT_EQ(couponDescription(coupon("1", 25, false), "ر.س"), "خصم 25.0 ر.س لأي عميل");
    EXPECT_EQ(couponDescription(coupon("1", 25, false), ""), "خصم 25.0 لأي عميل");
    EXPECT_EQ(couponDescription(coupon("1", 10, true), "ر.س"), "خصم 10% لأي عميل");
}

// Four digits up to 99 customers, then one more per power of ten (100 → 5, 1000 → 6, 10000 → 7),
// held at 8 from 100000 on, even for 5000000.
TEST(CouponCode, LengthGrowsWithTheNumberOfCustomers) {
    const std::pair<std::int64_t, int> cases[]{{0, 4},     {99, 4},    {100, 5},    {150, 5},       {999, 5},
                                               {1000, 6},  {9999, 6},  {10000, 7},  {99999, 7},     {100000, 8},
                                               {5000000, 8}};
    for (const auto& [customers, length] : cases) EXPECT_EQ(couponCodeLength(customers), length) << customers;
}

// Surrounding spaces are trimmed before checking, but inner spaces, letters and Arabic-Indic
// digits are refused.
TEST(CouponCode, AcceptsFourToEightAsciiDigitsOnly) {
    const std::pair<const char*, bool> cases[]{
        {"1234", true},   {" 12345678 ", true}, {"0000", true},      {"123", false},
        {"123456789", false}, {"12a4", false},  {"١٢٣٤", false},     {"12 34", false}, {"", false},
    };
    for (const auto& [code, ok] : cases) EXPECT_EQ(isValidCouponCode(QString::fromUtf8(code)), ok) << code;
}

// The fixed source draws 0, 4, 2, 7 for "0427"; after rewinding, that same code is taken, so the
// next four draws, all 1, give "1111".
TEST(CouponCode, DrawsDigitsAndAvoidsTakenCodes) {
    std::vector<int> digits{0, 4, 2, 7, 1, 1, 1, 1};
    std::size_t next = 0;
    const DigitSource source = [&] { return digits[next++ % digits.size()]; };
    EXPECT_EQ(generateCouponCode(4, {}, source), "0427");
    next = 0;
    EXPECT_EQ(generateCouponCode(4, {QStringLiteral("0427")}, source), "1111");
    // Without a source, only the length and validity of the drawn code can be checked.
    const QString secure = generateCouponCode(6, {});
    EXPECT_TRUE(isValidCouponCode(secure));
    EXPECT_EQ(secure.size(), 6);
}

TEST(CouponCode, MovesToTheNextLengthWhenALengthIsExhaustedAndGivesUpAfterEight) {
    // A source that always draws 7: every length has exactly one code.
    int draws = 0;
    const DigitSource sevens = [&] {
        ++draws;
        return 7;
    };
    // With only sevens every length has one code; "7777" is taken, so each try at length 4 costs 4
    // draws until the tries run out, then the first 5-digit try succeeds with 5 draws.
    EXPECT_EQ(generateCouponCode(4, {QStringLiteral("7777")}, sevens), "77777");
    EXPECT_EQ(draws, kCouponCodeTriesPerLength * 4 + 5);

    // With all five codes from 7777 to 77777777 taken, every length is tried in full, 4 + 5 + 6 +
    // 7 + 8 draws per try, before AppError is thrown.
    QSet<QString> taken;
    for (int length = 4; length <= 8; ++length) taken.insert(QString(length, u'7'));
    draws = 0;
    EXPECT_THROW(generateCouponCode(4, taken, sevens), AppError);
    EXPECT_EQ(draws, kCouponCodeTriesPerLength * (4 + 5 + 6 + 7 + 8));
}
