/*
 * Tests the setup gates in SetupStatusService. Business setup status is decided from
 * setup_completed, business_type and whether any product exists, and the call writes back the
 * values it settles on. Device setup status comes from the stored device settings, compared
 * exactly and left untrimmed. The last test covers the exact-match parsing of business type names
 * and the search hint wording for each type.
 */
#include "core/setup/setup_status.h"
#include "core/catalog/products_dao.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

namespace {
// A product with only a name and a unit price is enough to make the catalog non-empty.
void addProduct(AppDatabase& db) {
    db.productsDao().insertProduct(
        ProductsCompanion().set(&Product::nameAr, QString("قهوة")).set(&Product::unitPrice, std::int64_t{100}));
}
}  // namespace

TEST(BusinessSetupGate, DecidesFromTheStoredSettingsAndTheCatalog) {
    struct Case {
        const char* name;
        std::optional<QString> setupCompleted;
        std::optional<QString> businessType;
        bool hasProducts;
        BusinessSetupStatus expected;
        std::optional<QString> storedTypeAfter;
        std::optional<QString> storedCompletedAfter;
    };
    // Worked cases: a completed setup with a missing, blank or unknown type becomes retail, and
    // retail is stored. A padded " retail" is stored trimmed. Products with no setup_completed
    // count as a completed old file, and both settings are written. A stored "false" stays
    // incomplete with its type untouched.
    const std::vector<Case> cases{
        {"empty database", {}, {}, false, {false, {}}, {}, {}},
        {"completed grocery", "true", "grocery", false, {true, BusinessType::grocery}, "grocery", "true"},
        {"completed, type missing", "true", {}, false, {true, BusinessType::retail}, "retail", "true"},
        {"completed, type blank", "true", "  ", false, {true, BusinessType::retail}, "retail", "true"},
        {"completed, type unknown", "true", "bakery", false, {true, BusinessType::retail}, "retail", "true"},
        {"completed, type padded", "true", " retail", true, {true, BusinessType::retail}, "retail", "true"},
        {"old file with products", {}, {}, true, {true, BusinessType::retail}, "retail", "true"},
        {"old file with products and a type", {}, "pharmacy", true, {true, BusinessType::pharmacy}, "pharmacy", "true"},
        {"not completed, type stored, no products", "false", "gym", false, {false, {}}, "gym", "false"},
    };
    for (const auto& c : cases) {
        TempDatabase t;
        auto& s = t->settingsDao();
        if (c.setupCompleted) s.setValue("setup_completed", *c.setupCompleted);
        if (c.businessType) s.setValue("business_type", *c.businessType);
        if (c.hasProducts) addProduct(*t);
        // The status is checked before the stored values, because the same call writes the
        // repaired type and completed flag.
        EXPECT_EQ(SetupStatusService::businessSetupStatus(*t), c.expected) << c.name;
        EXPECT_EQ(s.getValue("business_type"), c.storedTypeAfter) << c.name;
        EXPECT_EQ(s.getValue("setup_completed"), c.storedCompletedAfter) << c.name;
    }
    // With no status, or an incomplete one, the type falls back to retail.
    EXPECT_EQ(currentBusinessType(std::nullopt), BusinessType::retail);
    EXPECT_EQ(currentBusinessType(BusinessSetupStatus{false, {}}), BusinessType::retail);
    EXPECT_EQ(currentBusinessType(BusinessSetupStatus{true, BusinessType::gym}), BusinessType::gym);
}

TEST(DeviceSetupGate, ReadsTheStoredDeviceSettingsUntrimmed) {
    TempDatabase t;
    // Nothing stored gives the default status, whose port is "8787".
    EXPECT_EQ(SetupStatusService::deviceSetupStatus(*t), DeviceSetupStatus{});
    EXPECT_EQ(SetupStatusService::deviceSetupStatus(*t).primaryPort, "8787");

    auto& s = t->settingsDao();
    s.setValue("device_setup_completed", "true");
    s.setValue("device_mode", "secondary");
    // The leading space is kept in the host, because this gate does not trim.
    s.setValue("primary_device_host", " 192.168.1.5");
    s.setValue("primary_device_port", "9000");
    s.setValue("sync_enabled", "true");
    const auto status = SetupStatusService::deviceSetupStatus(*t);
    EXPECT_TRUE(status.completed);
    EXPECT_EQ(status.mode, PosDeviceMode::secondary);
    EXPECT_EQ(status.primaryHost, " 192.168.1.5");
    EXPECT_EQ(status.primaryPort, "9000");
    EXPECT_TRUE(status.syncEnabled);

    // Values are matched exactly: "Secondary" falls back to primary, and "TRUE" leaves setup not
    // completed.
    s.setValue("device_mode", "Secondary");
    s.setValue("device_setup_completed", "TRUE");
    const auto other = SetupStatusService::deviceSetupStatus(*t);
    EXPECT_EQ(other.mode, PosDeviceMode::primary);
    EXPECT_FALSE(other.completed);
}

TEST(BusinessTypes, ParseOnlyExactNames) {
    EXPECT_EQ(parseBusinessType(QString("restaurant")), BusinessType::restaurant);
    EXPECT_EQ(parseBusinessType(QString("gym")), BusinessType::gym);
    // Parsing is case- and space-sensitive, and an absent name gives no type.
    EXPECT_FALSE(parseBusinessType(QString("Restaurant")).has_value());
    EXPECT_FALSE(parseBusinessType(QString("retail ")).has_value());
    EXPECT_FALSE(parseBusinessType(std::nullopt).has_value());
    // Each listed type's name parses back to the same type.
    for (const auto& info : allBusinessTypes()) EXPECT_EQ(parseBusinessType(info.name), info.type);
    EXPECT_EQ(wordingOf(BusinessType::pharmacy).searchHint, "بحث عن دواء أو مسح باركود...");
    EXPECT_EQ(wordingOf(BusinessType::grocery).searchHint, "بحث عن منتج أو مسح باركود...");
    EXPECT_EQ(wordingOf(BusinessType::gym).searchHint, "بحث عن اشتراك أو خدمة...");
}
