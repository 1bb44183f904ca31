#pragma once

#include "core/auth/auth_notifier.h"
#include "core/business/starter_data_service.h"
#include "core/database/database_provider.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace ledgra::test {

// A ready shop installed as the run's database, with its administrator
// (PIN 7403) signed in on `admin`.
class SignedInShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        DatabaseProvider::install(t.db.get());
        ASSERT_TRUE(admin.signIn("7403"));
    }
    void TearDown() override { DatabaseProvider::install(nullptr); }

    TempDatabase t;
    AuthNotifier admin{*t};
};

}  // namespace ledgra::test
