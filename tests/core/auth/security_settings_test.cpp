/*
 * Tests the security settings: PIN length, auto-lock minutes and whether discounts need a manager.
 * parse returns an error text for each field and a value only when both fields pass. The readers
 * fall back when a stored value is missing or out of range. save writes the three keys together,
 * so a failure on any one leaves all three as they were.
 */
#include "core/auth/security_settings.h"
#include "core/business/starter_data_service.h"
#include "core/errors/app_error.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;

TEST(SecuritySettings, AcceptsOnlySensibleWholeNumbers) {
    struct Case {
        QString pinLength, autoLock;
        int shortest;
        bool pinOk, lockOk;
    };
    // From these cases: PIN length runs from `shortest` to 8 and the lock from 0 to 240. Spaces
    // are trimmed and Arabic-Indic digits are read. Decimals, negatives, empty text, letters and
    // overflowing numbers are refused. A `shortest` of 6 turns 5 into an error.
    const std::vector<Case> cases{
        {"4", "0", 4, true, true},     {"8", "240", 4, true, true},   {" 6 ", "15", 4, true, true},
        {"3", "5", 4, false, true},    {"9", "5", 4, false, true},    {"", "", 4, false, false},
        {"4.5", "-1", 4, false, false}, {"٦", "٥", 4, true, true},  {"6", "241", 4, true, false},
        {"5", "5", 6, false, true},    {"6", "5", 6, true, true},     {"abc", "99999999999", 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.pinLength + " | " + c.autoLock).toStdString());
        const auto input = security_settings::parse(c.pinLength, c.autoLock, true, c.shortest);
        EXPECT_EQ(input.pinLengthError.isEmpty(), c.pinOk);
        EXPECT_EQ(input.autoLockError.isEmpty(), c.lockOk);
        // A value exists only when neither field has an error.
        EXPECT_EQ(input.value.has_value(), c.pinOk && c.lockOk);
    }
    const auto ok = security_settings::parse("6", "15", true, 4);
    EXPECT_EQ(*ok.value, (SecuritySettings{6, 15, true}));
    EXPECT_EQ(security_settings::parse("3", "5", false, 4).pinLengthError, "طول الرمز السري رقم من 4 إلى 8");
    EXPECT_EQ(security_settings::parse("6", "300", false, 4).autoLockError, "مدة القفل رقم من 0 (بدون قفل) إلى 240 دقيقة");
}

TEST(SecuritySettings, ReadsWithTheFormsFallbacks) {
    // With nothing stored, the form texts fall back to "4" and "5", but the minutes the lock uses
    // fall back to 0, which means no lock.
    EXPECT_EQ(security_settings::pinLengthText(SettingsReader{}), "4");
    EXPECT_EQ(security_settings::autoLockText(SettingsReader{}), "5");
    EXPECT_EQ(security_settings::autoLockMinutesOf(SettingsReader{}), 0);
    EXPECT_EQ(security_settings::autoLockMinutesOf(SettingsReader({{keys::autoLockTimeout, "30"}})), 30);
    // Out-of-range stored values, -3 or 1000, read as 0 rather than being clamped to the range.
    EXPECT_EQ(security_settings::autoLockMinutesOf(SettingsReader({{keys::autoLockTimeout, "-3"}})), 0);
    EXPECT_EQ(security_settings::autoLockMinutesOf(SettingsReader({{keys::autoLockTimeout, "1000"}})), 0);
}

TEST(SecuritySettings, SavesTheThreeKeysTogetherOrNone) {
    test::TempDatabase t;
    StarterDataService(*t).ensureReady();  // administrator 1
    // Writes 6, 10 and true under the three keys as administrator 1.
    security_settings::save(*t, {6, 10, true}, 1);
    EXPECT_EQ(t->settingsDao().getValue(keys::pinLength), "6");
    EXPECT_EQ(t->settingsDao().getValue(keys::autoLockTimeout), "10");
    EXPECT_EQ(t->settingsDao().getValue(keys::requireManagerForDiscount), "true");

    // The last key written fails: the first two stay as they were.
    t->connection().exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'require_manager_for_discount' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger aborts only the third key's update. The first two keys, written before it, must
    // still hold their earlier values afterwards.
    EXPECT_ANY_THROW(security_settings::save(*t, {8, 30, false}, 1));
    EXPECT_EQ(t->settingsDao().getValue(keys::pinLength), "6");
    EXPECT_EQ(t->settingsDao().getValue(keys::autoLockTimeout), "10");
    EXPECT_EQ(t->settingsDao().getValue(keys::requireManagerForDiscount), "true");
}
