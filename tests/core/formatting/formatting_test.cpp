/*
 * Checks the money and date helpers that turn typed text into integer cents and turn cents and
 * instants back into display text. Amounts are whole cents in an int64, and rounding is half away
 * from zero. Depending on the API, unreadable or out-of-range input becomes zero, nullopt or a
 * refusal, and checked arithmetic throws instead of wrapping. The date tests pin western digits
 * under an Arabic default locale and compare zone-based epoch conversion with the C library's
 * local time across daylight-saving changes.
 */
#include "core/errors/app_error.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/date_extensions.h"
#include "core/formatting/money_math.h"
#include "core/formatting/whole_number_entry.h"

#include <gtest/gtest.h>
#include <QTimeZone>
#include <ctime>
#include <limits>

using namespace ledgra;

// Rounds to the given number of places, half away from zero. For example, 255 cents at one place
// is 2.55, shown as 2.6, and -250 at no places is -2.5, shown as -3. A negative value is wrapped
// in left-to-right isolate marks so the sign stays with its digits. The int64 minimum case shows
// the magnitude is printed without overflowing on negation.
TEST(CurrencyUtils, FormatsCentsWithFixedDecimalsAndTheSymbolAfter) {
    struct Case {
        std::int64_t cents;
        int places;
        QString symbol;
        QString expected;
    };
    const std::vector<Case> cases{
        {255, 2, "ج.م", "2.55 ج.م"},
        {5, 2, "ج.م", "0.05 ج.م"},
        {-250, 2, "ج.م", "\u2066-2.50\u2069 ج.م"},  // the minus stays with its digits right to left
        {255, 0, "ج.م", "3 ج.م"},
        {250, 0, "ج.م", "3 ج.م"},  // halves away from zero
        {-250, 0, "ج.م", "\u2066-3\u2069 ج.م"},
        {-4, 0, "ج.م", "0 ج.م"},  // no negative zero
        {255, 1, "ج.م", "2.6 ج.م"},
        {1000, 3, "ج.م", "10.000 ج.م"},
        {123456789, 2, "$", "1234567.89 $"},  // no grouping
        {std::numeric_limits<std::int64_t>::min(), 2, "ج.م", "\u2066-92233720368547758.08\u2069 ج.م"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyUtils::formatCents(c.cents, c.places, c.symbol), c.expected) << c.cents << " @" << c.places;
    // With no further arguments it uses two places and the default symbol.
    EXPECT_EQ(CurrencyUtils::formatCents(255), "2.55 ج.م");
    EXPECT_EQ(CurrencyUtils::formatAmount(-250), "-2.50");  // the bare number, for editing
}

// An entry keeps the parsed cents even when it has a problem, so the preview always shows what
// would be stored. For example, -500 under notNegative still reads -50000 cents but carries the
// negative refusal. Text that is no number at all reads as zero with no problem. A number past the
// 1000000000.00 ceiling, exponent notation or inf is refused.
TEST(AmountEntry, ShowsWhatWillBeStoredAndRefusesNegativeCounts) {
    struct Case {
        QString text;
        AmountEntry::Sign sign;
        std::int64_t cents;
        QString preview;
        QString problem;
    };
    using S = AmountEntry::Sign;
    const QString negative = AmountEntry::negativeRefusal();
    const QString tooLarge = "المبلغ أكبر من الحد المسموح (1000000000.00)";
    const std::vector<Case> cases{
        {"1,500", S::any, 150, "سيُسجَّل: 1.50 ج.م", ""},  // a comma is the decimal separator
        {"abc", S::notNegative, 0, "سيُسجَّل: 0.00 ج.م", ""},
        {"", S::notNegative, 0, "سيُسجَّل: 0.00 ج.م", ""},
        {"٢٥٠", S::notNegative, 25000, "سيُسجَّل: 250.00 ج.م", ""},
        {"-500", S::any, -50000, "سيُسجَّل: \u2066-500.00\u2069 ج.م", ""},
        {"-500", S::notNegative, -50000, "سيُسجَّل: \u2066-500.00\u2069 ج.م", negative},
        {"-0.001", S::notNegative, 0, "سيُسجَّل: 0.00 ج.م", ""},  // rounds to nothing
        // The business ceiling, and numbers that are written but are no amount.
        {"1000000000", S::any, 100000000000, "سيُسجَّل: 1000000000.00 ج.م", ""},
        {"1000000000.01", S::any, 100000000001, "سيُسجَّل: 1000000000.01 ج.م", tooLarge},
        {"-1000000000.01", S::any, -100000000001, "سيُسجَّل: \u2066-1000000000.01\u2069 ج.م", tooLarge},
        {"92233720368547758", S::any, 0, "سيُسجَّل: 0.00 ج.م", tooLarge},
        {"1e3", S::any, 0, "سيُسجَّل: 0.00 ج.م", AmountEntry::notPlainRefusal()},
        {"inf", S::any, 0, "سيُسجَّل: 0.00 ج.م", AmountEntry::notPlainRefusal()},
    };
    // An entry is acceptable exactly when problem() is empty, and require() then returns the
    // cents; otherwise require() throws ValidationError.
    for (const auto& c : cases) {
        const AmountEntry entry(c.text, c.sign);
        EXPECT_EQ(entry.cents(), c.cents) << c.text.toStdString();
        EXPECT_EQ(entry.preview(), c.preview) << c.text.toStdString();
        EXPECT_EQ(entry.problem(), c.problem) << c.text.toStdString();
        EXPECT_EQ(entry.acceptable(), c.problem.isEmpty());
        if (c.problem.isEmpty())
            EXPECT_EQ(entry.require(), c.cents);
        else
            EXPECT_THROW(entry.require(), ValidationError);
    }
    // preview can also take other places and another symbol: 2.5 at three places shows 2.500.
    EXPECT_EQ(AmountEntry("2.5").preview(3, "$"), "سيُسجَّل: 2.500 $");
    EXPECT_EQ(negative, "لا يمكن أن يكون المبلغ سالبًا");
}

// Spaces are trimmed and a leading plus is allowed. Arabic-Indic and Eastern Arabic-Indic digits
// count as digits. A range problem names the bound that was broken, but a negative typed where the
// minimum is zero gets the negative message. A number too long for int64 reports the maximum, not
// junk. Empty text yields the blank value when one is given; whitespace alone without a blank
// value is reported as required.
TEST(WholeNumberEntry, ReadsDigitsOfEitherScriptWithinTheFieldsBounds) {
    struct Case {
        QString text;
        std::int64_t min, max;
        std::optional<std::int64_t> blank;
        std::optional<std::int64_t> value;
        QString problem;
    };
    const QString notNumber = "اكتب رقمًا صحيحًا بدون كسور أو حروف";
    const std::vector<Case> cases{
        {" 42 ", 0, 100, std::nullopt, 42, ""},
        {"٤٢", 0, 100, std::nullopt, 42, ""},
        {"۱۲", 0, 100, std::nullopt, 12, ""},
        {"+7", 0, 100, std::nullopt, 7, ""},
        {"-3", -5, 5, std::nullopt, -3, ""},
        {"-3", 0, 100, std::nullopt, std::nullopt, "لا يمكن أن يكون الرقم سالبًا"},
        {"0", 1, 100, std::nullopt, std::nullopt, "أقل قيمة مسموحة 1"},
        {"101", 0, 100, std::nullopt, std::nullopt, "أكبر قيمة مسموحة 100"},
        {"99999999999999999999999", 0, 100, std::nullopt, std::nullopt, "أكبر قيمة مسموحة 100"},
        {"", 0, 100, 4, 4, ""},
        {"  ", 0, 100, std::nullopt, std::nullopt, "هذا الحقل مطلوب"},
        {"2.5", 0, 100, std::nullopt, std::nullopt, notNumber},
        {"1e3", 0, 100000, std::nullopt, std::nullopt, notNumber},
        {"abc", 0, 100, 0, std::nullopt, notNumber},  // junk is never the blank value
        {"-", 0, 100, std::nullopt, std::nullopt, notNumber},
        {"1 2", 0, 100, std::nullopt, std::nullopt, notNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const WholeNumberEntry entry(c.text, c.min, c.max, c.blank);
        EXPECT_EQ(entry.value(), c.value);
        EXPECT_EQ(entry.problem(), c.problem);
        if (c.value)
            EXPECT_EQ(entry.require(), *c.value);
        else
            EXPECT_THROW(entry.require(), ValidationError);
    }
    // Passing a field name to require puts it before the message, followed by a colon and a space.
    try {
        WholeNumberEntry("x", 0, 9).require("الكمية");
        FAIL() << "junk accepted";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.userMessage(), "الكمية: " + notNumber);
    }
}

// checkedSum and checkedProduct throw AppError on any result outside int64. Max-1 plus 1 lands
// exactly on the maximum, while plus 2 does not. The largest amount times the largest quantity,
// 10^17, must still fit.
TEST(MoneyMath, RefusesToWrapInsteadOfGivingAWrongTotal) {
    const std::int64_t big = std::numeric_limits<std::int64_t>::max() - 1;
    EXPECT_EQ(checkedSum(big, 1), std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(checkedSum(big, 2), AppError);
    EXPECT_THROW(checkedSum(std::numeric_limits<std::int64_t>::min(), -1), AppError);
    EXPECT_EQ(checkedProduct(limits::kMaxAmountCents, limits::kMaxQuantity), 100'000'000'000'000'000);
    EXPECT_THROW(checkedProduct(big / 2, 3), AppError);
}

// toCents rounds half away from zero, so 0.125 becomes 12.5 cents and then 13. The double for
// 19.99 sits slightly below 19.99, yet it still gives 1999. Infinity, NaN and values whose cents
// exceed int64, such as -1e17, all give 0. parseAmount also accepts the Arabic decimal separator,
// a comma, Arabic-Indic or Eastern digits and surrounding spaces, and maps every unreadable text
// to 0.
TEST(CurrencyUtils, ConvertsAmountsToCentsAndRejectsUnreadableOnes) {
    EXPECT_EQ(CurrencyUtils::toCents(0.125), 13);
    EXPECT_EQ(CurrencyUtils::toCents(19.99), 1999);
    EXPECT_EQ(CurrencyUtils::toCents(-0.125), -13);
    EXPECT_EQ(CurrencyUtils::toCents(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(CurrencyUtils::toCents(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(CurrencyUtils::toCents(1e300), 0);
    EXPECT_EQ(CurrencyUtils::toCents(-1e17), 0);

    struct Case {
        QString text;
        std::int64_t cents;
    };
    const std::vector<Case> typed{
        {"12.5", 1250}, {" 7 ", 700}, {"٣٥٫٥", 3550}, {"۱۰", 1000}, {"0,75", 75},
        {"", 0},        {"inf", 0},   {"nan", 0},     {"1e300", 0}, {"99999999999999999999", 0},
        {"abc", 0},     {"-3", -300},
    };
    for (const auto& c : typed) EXPECT_EQ(CurrencyUtils::parseAmount(c.text), c.cents) << c.text.toStdString();
}

// readAmount returns nullopt instead of 0 for anything it cannot read, so a typed 0 is told apart
// from empty text; 12.345 rounds to 1235 cents. The 17-digit whole number is refused even though
// its value times 100 would still just fit in int64.
TEST(CurrencyUtils, ReadAmountTellsUnreadableFromZero) {
    struct Case {
        QString text;
        std::optional<std::int64_t> cents;
    };
    const std::vector<Case> typed{
        {"0", 0},         {"12,5", 1250},   {"12.345", 1235}, {"-1", -100},
        {"٣٥٫٥", 3550},   {"", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e30", std::nullopt}, {"92233720368547758", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const auto& c : typed) EXPECT_EQ(CurrencyUtils::readAmount(c.text), c.cents) << c.text.toStdString();
}

// An import tells text that is no number from a number that cannot be an amount.
TEST(CurrencyUtils, ReadsAmountsTellingUnreadableFromRefused) {
    using R = CurrencyUtils::AmountReading;
    struct Case {
        QString text;
        R reading;
        std::int64_t cents;
    };
    const std::vector<Case> cases{
        {"12.5", R::amount, 1250},     {"٣٥٫٥", R::amount, 3550},      {"-3", R::amount, -300},
        {"", R::notANumber, 0},        {"abc", R::notANumber, 0},      {"1.2.3", R::notANumber, 0},
        {"inf", R::refused, 0},        {"nan", R::refused, 0},         {"1e2", R::refused, 0},
        {"1e300", R::refused, 0},      {"1e400", R::refused, 0},       {"99999999999999999999", R::refused, 0},
        {"92233720368547758.07", R::refused, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1 so the check proves classifyAmount writes cents on every path, failures
        // included.
        std::int64_t cents = -1;
        EXPECT_EQ(CurrencyUtils::classifyAmount(c.text, cents), c.reading) << c.text.toStdString();
        EXPECT_EQ(cents, c.cents) << c.text.toStdString();
    }
}

// Tax is the amount times the percent over 100, rounded half away from zero. So 5 at 14% is 0.7,
// giving 1, and 25 at 10% is 2.5, giving 3. A NaN rate gives 0.
TEST(CurrencyUtils, CalculatesTaxRoundedHalfAwayFromZero) {
    EXPECT_EQ(CurrencyUtils::calculateTax(1000, 14), 140);
    EXPECT_EQ(CurrencyUtils::calculateTax(5, 14), 1);
    EXPECT_EQ(CurrencyUtils::calculateTax(25, 10), 3);
    EXPECT_EQ(CurrencyUtils::calculateTax(1000, std::numeric_limits<double>::quiet_NaN()), 0);
}

// Dates come out as zero-padded year/month/day with a 24-hour time in western digits, even under
// the Arabic default locale. endOfDay moves to the day's last millisecond and leaves a value
// already there unchanged; startOfDay gives local midnight. The locale reset at the end is always
// reached, because only EXPECTs come before it.
TEST(DateExtensions, FormatsWithWesternDigitsAndEndsTheDay) {
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));  // as the app runs
    const QDateTime dt(QDate(2024, 3, 7), QTime(9, 5, 30), Qt::LocalTime);
    EXPECT_EQ(DateExtensions::toDateString(dt), "2024/03/07");
    EXPECT_EQ(DateExtensions::toDateTimeString(dt), "2024/03/07 09:05");
    EXPECT_EQ(DateExtensions::toDateTimeString(QDateTime(QDate(2024, 3, 7), QTime(21, 0), Qt::LocalTime)),
              "2024/03/07 21:00");
    const QDateTime end = DateExtensions::endOfDay(dt);
    EXPECT_EQ(end.date(), QDate(2024, 3, 7));
    EXPECT_EQ(end.time(), QTime(23, 59, 59, 999));
    EXPECT_EQ(DateExtensions::endOfDay(QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59, 999), Qt::LocalTime)), end);
    EXPECT_EQ(DateExtensions::startOfDay(dt), QDateTime(QDate(2024, 3, 7), QTime(0, 0), Qt::LocalTime));
    QLocale::setDefault(QLocale::c());
}

namespace {

// Switches the C library's local zone for one test and restores it after.
class ScopedTz {
public:
    // Saves whether TZ was set and its old value before replacing it. tzset makes the C library
    // reread TZ, so local-time conversion follows the new zone at once.
    explicit ScopedTz(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // Puts back the saved TZ, or removes it if none was set, then rereads it so later tests see
    // the original local time.
    ~ScopedTz() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

}  // namespace

// Stored instants read through a zone resolved once give exactly what the C
// library's local time gives, on both sides of each daylight-saving change.
TEST(DateExtensions, EpochSecondsInAZoneMatchLocalTimeAcrossDaylightSaving) {
    // For each zone, the process TZ and the QTimeZone name the same zone, so conversion through
    // Qt::LocalTime serves as the reference. Each day is sampled every 900 seconds, from 6 hours
    // before to 30 hours after its UTC midnight: 145 instants. A mismatch in date, time, offset or
    // epoch stops the test at the first failure.
    for (const char* name : {"Europe/Berlin", "America/New_York", "Africa/Cairo", "Asia/Riyadh"}) {
        ScopedTz tz(name);
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid()) << name;
        for (const QDate day : {QDate(2024, 3, 10), QDate(2024, 3, 31), QDate(2024, 4, 26), QDate(2024, 10, 27),
                                QDate(2024, 10, 31), QDate(2024, 11, 3), QDate(2031, 7, 1)}) {
            const qint64 midnight = QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
            for (qint64 s = midnight - 6 * 3600; s <= midnight + 30 * 3600; s += 900) {
                const QDateTime expected = QDateTime::fromSecsSinceEpoch(s, Qt::LocalTime);
                const QDateTime got = DateExtensions::fromEpochSeconds(s, zone);
                ASSERT_EQ(got.date(), expected.date()) << name << " " << s;
                ASSERT_EQ(got.time(), expected.time()) << name << " " << s;
                ASSERT_EQ(got.offsetFromUtc(), expected.offsetFromUtc()) << name << " " << s;
                ASSERT_EQ(got.toSecsSinceEpoch(), s);
                ASSERT_EQ(got, expected);
            }
        }
    }
}

// at() turns a UTC wall time into epoch seconds. Each case fixes an instant on one side of a
// change and checks the Berlin local time and offset that fromEpochSeconds gives for it.
TEST(DateExtensions, SpringForwardAndFallBackInBerlin) {
    const QTimeZone berlin("Europe/Berlin");
    const auto at = [](int month, int day, int h, int m) {
        return QDateTime(QDate(2024, month, day), QTime(h, m), Qt::UTC).toSecsSinceEpoch();
    };
    const struct {
        qint64 seconds;
        QTime local;
        int offsetHours;
    } cases[] = {
        {at(3, 31, 0, 59), QTime(1, 59), 1},   // last minute of winter time
        {at(3, 31, 1, 0), QTime(3, 0), 2},     // clocks jump from 02:00 to 03:00
        {at(10, 27, 0, 30), QTime(2, 30), 2},  // first 02:30
        {at(10, 27, 1, 30), QTime(2, 30), 1},  // the repeated 02:30
    };
    for (const auto& c : cases) {
        const QDateTime got = DateExtensions::fromEpochSeconds(c.seconds, berlin);
        EXPECT_EQ(got.time(), c.local) << c.seconds;
        EXPECT_EQ(got.offsetFromUtc(), c.offsetHours * 3600) << c.seconds;
    }
}

// Without a zone argument, fromEpochSeconds reads the seconds in local time. A local value written
// out as epoch seconds therefore comes back equal, date and time alike.
TEST(DateExtensions, StoredSecondsComeBackAsTheSameLocalInstant) {
    const QDateTime written(QDate(2024, 3, 7), QTime(9, 5, 30), Qt::LocalTime);
    const QDateTime read = DateExtensions::fromEpochSeconds(written.toSecsSinceEpoch());
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.date(), written.date());
    EXPECT_EQ(read.time(), written.time());
}
