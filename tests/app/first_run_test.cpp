// The first-run order on a new database, driven through the view models as
// the screens drive them.
#include "auth/pin_login_view_model.h"
#include "core/catalog/products_dao.h"
#include "core/database/connection.h"
#include "core/database/schema.h"
#include "core/settings/settings_dao.h"
#include "onboarding/business_setup_view_model.h"
#include "onboarding/device_role_view_model.h"
#include "startup/app_bootstrap.h"

#include "support/wait.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace ledgra;
using Stage = AppBootstrap::Stage;

namespace {
// Sends each character as its own keypress, as the keypad does.
void typePin(PinLoginViewModel& vm, const QString& pin) {
    for (QChar d : pin) vm.digit(QString(d));
}
}  // namespace

TEST(FirstRun, DeviceRoleThenBusinessTypeThenLoginThenSales) {
    QTemporaryDir dir;
    // The bootstrap is driven by hand with a path in a temporary directory, so the file starts
    // empty.
    auto boot = AppBootstrap::createDetached();
    boot->startWithPath(dir.filePath("tallyra.db"));
    ASSERT_EQ(boot->stage(), Stage::DeviceSetup) << boot->errorText().toStdString();

    DeviceRoleViewModel device;
    // On success the device stage is marked out of date so the bootstrap reevaluates and moves on.
    QObject::connect(&device, &DeviceRoleViewModel::finished, boot.get(), [&](bool ok) {
        if (ok) boot->invalidateDeviceSetup();
    });
    device.selectRole(true);
    EXPECT_EQ(device.deviceName(), "جهاز مصاحب");
    device.setHost(" 192.168.1.20 ");
    // Switching back to primary resets the device name but keeps the typed host.
    device.selectRole(false);  // back to primary: the typed host is kept, the name reset
    EXPECT_EQ(device.deviceName(), "الجهاز الرئيسي");
    // An empty port is stored as the default 8787.
    device.setPort("");
    device.save();
    EXPECT_EQ(device.errorText(), "");
    ASSERT_EQ(boot->stage(), Stage::BusinessSetup);
    auto& settings = boot->database()->settingsDao();
    EXPECT_EQ(settings.getValue("device_mode"), std::optional<QString>("primary"));
    // The host is saved trimmed.
    EXPECT_EQ(settings.getValue("primary_device_host"), std::optional<QString>("192.168.1.20"));
    EXPECT_EQ(settings.getValue("primary_device_port"), std::optional<QString>("8787"));
    EXPECT_EQ(settings.getValue("sync_enabled"), std::optional<QString>("true"));
    EXPECT_EQ(settings.getValue("device_setup_completed"), std::optional<QString>("true"));

    BusinessSetupViewModel business;
    QObject::connect(&business, &BusinessSetupViewModel::finished, boot.get(), [&](bool ok) {
        if (ok) boot->invalidateBusinessSetup();
    });
    EXPECT_FALSE(business.canStart());
    // Index 0 selects the restaurant type; start is allowed only once a type is chosen.
    business.select(0);  // restaurant
    EXPECT_TRUE(business.canStart());
    EXPECT_EQ(business.buttonText(), "بدء التشغيل");
    business.start();
    EXPECT_EQ(business.errorText(), "");
    ASSERT_EQ(boot->stage(), Stage::Ready);
    EXPECT_EQ(boot->currentBusinessType(), BusinessType::restaurant);
    ASSERT_NE(boot->router(), nullptr);
    EXPECT_EQ(boot->router()->currentPath(), "/login");

    PinLoginViewModel login;
    login.setAuth(boot->auth());
    // "740" then two backspaces leaves "7", one digit, so no attempt runs.
    typePin(login, "740");
    login.backspace();
    login.backspace();
    EXPECT_EQ(login.digitCount(), 1);
    EXPECT_FALSE(boot->auth()->isAuthenticated());  // fewer than four digits never attempt
    // "7" plus "111" makes four digits, "7111", which starts a check that fails.
    typePin(login, "111");
    // The PIN is checked asynchronously, so the test waits for the attempt to end; a failure
    // clears the digits.
    ASSERT_TRUE(test::waitUntil([&] { return !login.attempting(); }));  // checked aside
    EXPECT_EQ(login.errorText(), "الرمز السري غير صحيح");
    EXPECT_EQ(login.digitCount(), 0);
    login.digit("7");
    EXPECT_EQ(login.errorText(), "");  // the next digit clears the message
    // "7" plus "403" makes "7403", which the test expects to sign in and route to the sales
    // screen.
    typePin(login, "403");
    ASSERT_TRUE(test::waitUntil([&] { return !login.attempting(); }));
    EXPECT_TRUE(boot->auth()->isAuthenticated());
    EXPECT_EQ(boot->router()->currentPath(), "/pos");
    EXPECT_EQ(boot->router()->currentTitle(), "نقطة البيع");
}

TEST(FirstRun, AnOlderFileWithProductsSkipsTheBusinessScreen) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tallyra.db");
    {
        db::Connection conn(path);
        // A version-6 file that already has a product and a finished device setup.
        db::createSchemaAtVersion(conn, 6);
        conn.exec("INSERT INTO products (name_ar, unit_price) VALUES ('شاي', 500)");
        conn.exec("INSERT INTO settings (key, value) VALUES ('device_setup_completed', 'true')");
        conn.exec("PRAGMA user_version = 6");
    }
    auto boot = AppBootstrap::createDetached();
    boot->startWithPath(path);
    ASSERT_EQ(boot->stage(), Stage::Ready) << boot->errorText().toStdString();
    // The business type is inferred as retail and written to settings, so the business screen is
    // skipped.
    EXPECT_EQ(boot->currentBusinessType(), BusinessType::retail);
    EXPECT_EQ(boot->database()->settingsDao().getValue("setup_completed"), std::optional<QString>("true"));
    EXPECT_EQ(boot->database()->settingsDao().getValue("business_type"), std::optional<QString>("retail"));
}

TEST(FirstRun, AFailedBusinessSetupShowsItsMessageAndStaysUsable) {
    QTemporaryDir dir;
    auto boot = AppBootstrap::createDetached();
    boot->startWithPath(dir.filePath("tallyra.db"));
    // The trigger makes every insert into categories abort, so the business setup fails partway.
    boot->database()->connection().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON categories BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    BusinessSetupViewModel business;
    business.select(1);
    business.start();
    EXPECT_TRUE(business.errorText().startsWith("حدث خطأ: ")) << business.errorText().toStdString();
    EXPECT_FALSE(business.running());
    // After the failure the screen is no longer running and allows another start.
    EXPECT_TRUE(business.canStart());
}
