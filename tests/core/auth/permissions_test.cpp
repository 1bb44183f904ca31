// Each writing service driven as a cashier, as a script or a stale screen
// could: every write is refused by the service itself and nothing changes.
#include "core/auth/auth_notifier.h"
#include "core/auth/permissions.h"
#include "core/auth/security_settings.h"
#include "core/auth/user_accounts.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/coupons/coupon_book.h"
#include "core/errors/app_error.h"
#include "core/settings/audited_settings.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;

// Each row states whether a manager and a cashier hold the permission. Every row also checks that
// an administrator holds it, that no role (nullopt) holds it, and that it has a refusal text.
TEST(Permissions, TheTableGivesEachRoleItsRights) {
    const std::vector<std::tuple<Permission, bool, bool>> rows{
        // permission, manager, cashier (an administrator may do everything)
        {Permission::sell, true, true},
        {Permission::refund, true, false},
        {Permission::deleteHeldInvoice, true, false},
        {Permission::manageCatalog, true, false},
        {Permission::importCatalog, false, false},
        {Permission::recordExpense, true, false},
        {Permission::manageCustomers, true, false},
        {Permission::manageUsers, false, false},
        {Permission::changeSecuritySettings, false, false},
        {Permission::changeShopSettings, false, false},
        {Permission::backup, false, false},
        {Permission::restore, false, false},
        {Permission::approveDiscount, true, false},
    };
    for (const auto& [permission, manager, cashier] : rows) {
        // The enum's integer value names the row in a failure message.
        SCOPED_TRACE(static_cast<int>(permission));
        EXPECT_TRUE(roleMay(UserRole::admin, permission));
        EXPECT_EQ(roleMay(UserRole::manager, permission), manager);
        EXPECT_EQ(roleMay(UserRole::cashier, permission), cashier);
        // std::nullopt stands for no signed-in user.
        EXPECT_FALSE(roleMay(std::nullopt, permission));
        EXPECT_FALSE(refusalText(permission).isEmpty());
    }
}

TEST(Permissions, EveryServiceRefusesACashierAndWritesNothing) {
    test::TempDatabase t;
    StarterDataService(*t).ensureReady();
    auto& db = *t;
    // The cashier is inserted straight into the table and never signs in. The services below get
    // only this id as the acting user.
    const std::int64_t cashier = db.usersDao().insertUser(UsersCompanion()
                                                               .set(&User::name, QString("سمر"))
                                                               .set(&User::pinCode, QString("not-a-pin"))
                                                               .set(&User::role, QString("cashier")));
    // Id 1 is the administrator that ensureReady creates.
    const std::int64_t admin = 1;
    // Joins every settings key and value, each user's id, role, PIN column and active flag, and
    // the audit row count. Any write by a refused act then shows up as a difference.
    auto snapshot = [&] {
        QStringList rows;
        for (const char* sql : {"SELECT group_concat(key || '=' || COALESCE(value, ''), '|') FROM settings",
                                "SELECT group_concat(id || role || pin_code || is_active, '|') FROM users",
                                "SELECT COUNT(*) FROM audit_log"}) {
            auto& st = db.connection().prepare(sql);
            st.bindAll({});
            // A query with no row gives an empty string. reset() readies the prepared statement
            // for the next snapshot.
            rows << (st.step() ? st.textValue(0) : QString());
            st.reset();
        }
        return rows;
    };
    const QStringList before = snapshot();
    UserAccounts accounts(db);
    // Rivals for a new account (id 0), taken once and used by the act that adds an administrator.
    const auto rivals = accounts.pinRivals(0);
    const std::vector<std::pair<const char*, std::function<void()>>> acts{
        {"security settings: approvals off, shorter lock",
         [&] { security_settings::save(db, {4, 0, false}, cashier); }},
        {"discount limit of 100 %",
         [&] {
             saveSettingsAs(db, {{keys::maxCashierDiscount, "100"}}, cashier, Permission::changeShopSettings, "x");
         }},
        {"a coupon", [&] { addStoredCoupon(db, {"4321", "50", true, {}, {}}, cashier); }},
        {"an active administrator",
         [&] {
             accounts.save({0, "دخيل", "5678", UserRole::admin, true}, UserAccounts::preparePin("5678", rivals), rivals,
                           cashier);
         }},
        {"the administrator's PIN replaced",
         [&] {
             const auto r = accounts.pinRivals(admin);
             // Rivals are taken for the account whose PIN is changed, the administrator, as
             // changePin expects.
             accounts.changePin(admin, UserAccounts::preparePin("9999", r), r, cashier);
         }},
    };
    for (const auto& [what, act] : acts) {
        SCOPED_TRACE(what);
        // Each act must throw AppError and must leave the snapshot equal to the one taken before
        // any act. A refusal that wrote part of its change would show here.
        EXPECT_THROW(act(), AppError);
        EXPECT_EQ(snapshot(), before);
    }
    // The same acts as the administrator go through and are audited.
    security_settings::save(db, {4, 5, true}, admin);
    // Exactly one settings_changed row for user 1. The refused acts above added none, or the
    // snapshot check would have failed.
    EXPECT_EQ(db.connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE action = 'settings_changed' AND user_id = 1"),
              1);
}
