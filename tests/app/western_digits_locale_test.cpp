/*
 * Tests WesternDigitsLocale. withWesternDigits keeps an Arabic locale's words and units but
 * switches its digits, and returns an already-Western locale unchanged. An instance replaces the
 * application's default QLocale only while it is active, and restores the default when it is
 * deactivated or destroyed. DefaultLocale pins the default for one test and puts the previous
 * default back afterwards.
 */
#include "controls/western_digits_locale.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

using namespace ledgra;

namespace {
// Saves the current default before replacing it and restores it in the destructor, so a failed
// expectation cannot leak the Egyptian locale into later tests.
struct DefaultLocale {
    explicit DefaultLocale(const QLocale& locale) : saved(QLocale()) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved); }
    QLocale saved;
};
}  // namespace

TEST(WesternDigitsLocale, ArabicKeepsItsWordsWithWesternDigits) {
    const QLocale egypt(QLocale::Arabic, QLocale::Egypt);
    const QLocale western = WesternDigitsLocale::withWesternDigits(egypt);
    EXPECT_EQ(western.language(), QLocale::Arabic);
    EXPECT_EQ(western.zeroDigit(), "0");
    EXPECT_EQ(western.toString(137), "137");
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(western.monthName(month), egypt.monthName(month)) << month;
    EXPECT_EQ(western.pmText(), egypt.pmText());
    // The size unit keeps its Arabic word while the number uses Western digits.
    EXPECT_EQ(western.formattedDataSize(137), "137 بايت");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(WesternDigitsLocale::withWesternDigits(english), english) << "already Western";
}

TEST(WesternDigitsLocale, TheDefaultChangesOnlyWhileActive) {
    const QLocale egypt(QLocale::Arabic, QLocale::Egypt);
    DefaultLocale app(egypt);
    const QDateTime moment(QDate(2026, 3, 5), QTime(14, 7));
    auto scope = std::make_unique<WesternDigitsLocale>();
    scope->setActive(true);
    EXPECT_TRUE(scope->active());
    // While the scope is active, the default locale formats 5 March 2026 as "5/3/2026" in Western
    // digits.
    EXPECT_EQ(QLocale().toString(moment, "d/M/yyyy"), "5/3/2026");
    scope->setActive(true);  // twice changes nothing
    scope->setActive(false);
    EXPECT_EQ(QLocale(), egypt);
    EXPECT_EQ(QLocale().toString(137), "١٣٧") << "the application's own default again";

    scope->setActive(true);
    // Destroying the scope while it is active must restore the default just as setActive(false)
    // does.
    scope.reset();  // the chooser's screen closed with the chooser open
    EXPECT_EQ(QLocale(), egypt);
}
