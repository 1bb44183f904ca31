/*
 * Shared setup for the point-of-sale view model tests. SetUp seeds a temporary database with
 * starter data, turns tax off, installs it as the process-wide database and only then creates the
 * sign-in notifier on it; TearDown uninstalls it. The helpers insert products, users and customers
 * and return their new ids, and add() puts a product into the fixture's one cart. RecordingPrinter
 * stands in for sale printing: it keeps each job and answers either with a ready future or with a
 * promise that stays open until the test calls finishPending().
 */
#pragma once

#include "core/auth/auth_notifier.h"
#include "core/auth/pin_hasher.h"
#include "core/auth/users_dao.h"
#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "core/customers/customers_dao.h"
#include "core/database/database_provider.h"
#include "core/pos/cart_notifier.h"
#include "core/printing/sale_printer.h"
#include "core/settings/settings_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace ledgra::test {

// Records every sale handed to printing and answers with `result`, at once
// or, when `deferred`, through a promise the test fulfils later.
struct RecordingPrinter : SalePrinter {
    std::vector<SalePrintJob> jobs;
    PrintOutcome result;
    bool deferred = false;
    // Holds the open promise of the latest deferred job. finishPending() dereferences it without a
    // check, so it may only be called after a deferred printSaleDocuments call.
    std::optional<QPromise<PrintOutcome>> pending;

    QFuture<PrintOutcome> printSaleDocuments(AppDatabase&, const SalePrintJob& job) override {
        jobs.push_back(job);
        if (!deferred) return QtFuture::makeReadyFuture(result);
        // emplace destroys any earlier promise still held, so only the most recent deferred job
        // can be finished.
        pending.emplace();
        pending->start();
        return pending->future();
    }
    void finishPending() {
        pending->addResult(result);
        pending->finish();
    }
};

// A fresh shop with its administrator (PIN 7403, open cash session), the one
// cart and the sign-in state, installed as the run's database.
class PosViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        t->settingsDao().setValues({{"tax_enabled", "false"}});
        DatabaseProvider::install(t.db.get());
        // Created last, after the settings are written and the database is installed, so it sees
        // the prepared shop.
        auth = std::make_unique<AuthNotifier>(*t);
    }
    void TearDown() override { DatabaseProvider::install(nullptr); }

    std::int64_t product(const QString& name, std::int64_t price, std::int64_t stock = 100) {
        return t->productsDao().insertProduct(ProductsCompanion()
                                                  .set(&Product::nameAr, name)
                                                  .set(&Product::unitPrice, price)
                                                  .set(&Product::stockQty, stock)
                                                  .set(&Product::trackStock, true));
    }
    void add(std::int64_t productId, std::int64_t qty = 1) {
        cart.addItem(CartItem::fromProduct(*t->productsDao().getById(productId)));
        // Sets the quantity on the last row, which is the product just added when addItem starts a
        // new row: with one row already in the cart, the new row is index 1.
        cart.updateQty(static_cast<int>(cart.state().items.size()) - 1, qty);
    }
    std::int64_t user(const QString& name, const QString& pin, const QString& role) {
        return t->usersDao().insertUser(UsersCompanion()
                                            .set(&User::name, name)
                                            .set(&User::pinCode, PinHasher::hash(pin))
                                            .set(&User::role, role)
                                            .set(&User::isActive, true));
    }
    std::int64_t customer(const QString& name) {
        return t->customersDao().insertCustomer(CustomersCompanion().set(&Customer::name, name));
    }

    // Declared before auth and cart, so it is built first and destroyed after both.
    TempDatabase t;
    std::unique_ptr<AuthNotifier> auth;
    CartNotifier cart;
};

}  // namespace ledgra::test
