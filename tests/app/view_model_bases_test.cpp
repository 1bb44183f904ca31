/*
 * Tests the shared form and list view-model bases against a signed-in shop database. A probe form
 * hands arbitrary writes to the base's runSave. It checks how each ending is reported through
 * finished, errorText and outcomeKind, that a nested save is refused while one runs, and that a
 * missing database is reported. A real settings form shows that a refusal from the core for the
 * user's role writes nothing. The probe also shows that permissions follow the notifier the form
 * currently follows. The suppliers list shows reloads driven by committed changes to its own table
 * and by a read that fails.
 */
#include "core/auth/pin_hasher.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/expenses/expenses_dao.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "core/suppliers/suppliers_dao.h"
#include "features/common/form_view_model.h"
#include "settings/business_info_view_model.h"
#include "suppliers/suppliers_list_model.h"
#include "signed_in_shop.h"
#include "support/staff.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

using namespace ledgra;

namespace {

// The smallest form there is: one write handed to the base.
class ProbeForm : public FormViewModel {
public:
    using FormViewModel::FormViewModel;
    // Passes the write to runSave together with a success message and a context string. The
    // returned bool is what each case compares with its expected success.
    bool save(const std::function<void(AppDatabase&)>& write) {
        return runSave(write, QStringLiteral("تم الحفظ"), "saving a probe");
    }
    // Reads the permission from actingUser at the moment of the call, so it reflects whoever the
    // followed notifier has signed in now, not who was signed in when setAuth ran.
    bool mayManageCatalog() const { return actingUser().may(Permission::manageCatalog); }
};

// Counts rows straight through the connection rather than a DAO, so the check sees exactly what
// was committed.
std::int64_t supplierCount(AppDatabase& db) {
    return db.connection().queryInt("SELECT COUNT(*) FROM suppliers");
}

}  // namespace

using ViewModelBasesTest = test::SignedInShopTest;

// Every way a write can end is told once, as `finished`; a failure reads
// "حدث خطأ: " and its Arabic reason, stays on the form until the next save,
// and never leaves the form saving.
TEST_F(ViewModelBasesTest, ASaveTellsHowItEndedOnceAndAFailureReadsWithTheOnePrefix) {
    // The trigger aborts only inserts with the one name used by the "SQLite refuses" case. That
    // gives a real database error while other supplier names still insert.
    t->connection().execute(
        "CREATE TRIGGER refuse_full BEFORE INSERT ON suppliers WHEN NEW.name = 'ممتلئ' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Builds a write closure that captures the name and the admin's id by value, so each case's
    // write stands on its own inside the loop.
    const auto addSupplier = [this](const QString& name) {
        return [name, user = admin.userId()](AppDatabase& db) {
            db.suppliersDao().saveSupplier(std::nullopt, name, {}, {}, {}, user);
        };
    };
    // Supplier counts are cumulative across cases, so the single succeeding case must stay last to
    // move the count from 0 to 1.
    struct Case {
        const char* what;
        std::function<void(AppDatabase&)> write;
        bool succeeded;
        QString message;
        std::int64_t suppliersAfter;
    };
    // The three failures cover three kinds of error: an AppError whose Arabic text follows the
    // prefix, a SQLite abort mapped to a generic database message, and a std::runtime_error whose
    // English text is replaced by a generic message.
    const std::vector<Case> cases{
        {"an Arabic refusal", [](AppDatabase&) { throw AppError("المورد موقوف", "supplier 7 is inactive"); }, false,
         "حدث خطأ: المورد موقوف", 0},
        {"SQLite refuses", addSupplier("ممتلئ"), false, "حدث خطأ: تعذر تنفيذ العملية على قاعدة البيانات", 0},
        {"a library's English text", [](AppDatabase&) { throw std::runtime_error("bad_alloc somewhere"); }, false,
         "حدث خطأ: حدث خطأ غير متوقع", 0},
        {"written", addSupplier("الأمل"), true, "تم الحفظ", 1},
    };
    ProbeForm form;
    QSignalSpy finished(&form, &FormViewModel::finished);
    for (const Case& c : cases) {
        finished.clear();
        bool savingDuringWrite = false;
        // Starting at true makes the later EXPECT_FALSE fail if the write never ran, so the nested
        // attempt cannot pass by being skipped.
        bool secondSaveStarted = true;
        const bool result = form.save([&](AppDatabase& db) {
            savingDuringWrite = form.saving();
            // The nested save runs before the case's write, so it is exercised even for writes
            // that throw. It must return false without running its own write, and ADD_FAILURE
            // reports it if it does.
            secondSaveStarted = form.save([](AppDatabase&) { ADD_FAILURE() << "a second save ran during the first"; });
            c.write(db);
        });
        EXPECT_EQ(result, c.succeeded) << c.what;
        EXPECT_TRUE(savingDuringWrite) << c.what;
        EXPECT_FALSE(secondSaveStarted) << c.what << ": one save at a time";
        EXPECT_FALSE(form.saving()) << c.what;
        // The ASSERT ends the test before finished[0] would be read from an empty spy.
        ASSERT_EQ(finished.size(), 1) << c.what;
        EXPECT_EQ(finished[0], (QVariantList{c.succeeded, c.message})) << c.what;
        // The failures from earlier cases are on the same form object, so an empty errorText after
        // the succeeding case shows that a success clears it.
        EXPECT_EQ(form.errorText(), c.succeeded ? QString() : c.message) << c.what;
        EXPECT_EQ(form.outcomeKind(), c.succeeded ? "success" : "error") << c.what;
        EXPECT_EQ(supplierCount(*t), c.suppliersAfter) << c.what;
    }

    // With no installed database, runSave fails before the write is called; the ADD_FAILURE
    // catches any call.
    DatabaseProvider::install(nullptr);
    finished.clear();
    EXPECT_FALSE(form.save([](AppDatabase&) { ADD_FAILURE() << "written without a database"; }));
    // value(0) yields an empty list if finished never fired, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(finished.value(0), (QVariantList{false, "حدث خطأ: قاعدة البيانات غير جاهزة"}));
    EXPECT_FALSE(form.saving());
}

// A save the core refuses for the user's stored role: nothing written, the
// refusal on the form, and the form free for the next try.
TEST_F(ViewModelBasesTest, ASaveTheCoreRefusesLeavesTheFormNotSaving) {
    // A manager signed in through its own notifier. The refusal comes from the core for this
    // stored role.
    test::addStaff(*t, "manager", std::nullopt, PinHasher::hash("2580"));
    AuthNotifier manager{*t};
    ASSERT_TRUE(manager.signIn("2580"));
    BusinessInfoViewModel form;
    form.setAuth(&manager);
    // load fills the form from settings first, so only the business name differs when the save is
    // tried.
    form.load();
    // Kept so the test can show that the refused save left the stored name unchanged.
    const auto before = t->settingsDao().getValue(keys::businessName);
    form.setBusinessName("اسم لا يحفظ");
    QSignalSpy finished(&form, &FormViewModel::finished);

    EXPECT_FALSE(form.save());
    EXPECT_FALSE(form.saving());
    EXPECT_EQ(form.errorText(), "حدث خطأ: الإعدادات متاحة لمدير النظام فقط");
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0], (QVariantList{false, form.errorText()}));
    EXPECT_EQ(t->settingsDao().getValue(keys::businessName), before);

    // The same form, with the edited name still in it, saves under admin. This shows the refusal
    // left the form free, and the success clears errorText.
    form.setAuth(&admin);
    EXPECT_TRUE(form.save()) << form.errorText().toStdString();
    EXPECT_EQ(form.errorText(), "");
    EXPECT_EQ(t->settingsDao().getValue(keys::businessName), std::optional<QString>("اسم لا يحفظ"));
}

// The acting user is followed through sign-outs: what a form may do is read
// from who is signed in now.
TEST_F(ViewModelBasesTest, TheActingUserIsFollowedAcrossSignOuts) {
    ProbeForm form;
    QSignalSpy changed(&form, &FormViewModel::authChanged);
    form.setAuth(&admin);
    // Setting the same notifier a second time emits nothing.
    form.setAuth(&admin);
    EXPECT_EQ(changed.size(), 1) << "the same notifier again is no change";
    EXPECT_TRUE(form.mayManageCatalog());
    // Logging out on the followed notifier emits authChanged on the form, and the permission is
    // then read for nobody signed in.
    admin.logout();
    EXPECT_EQ(changed.size(), 2);
    EXPECT_FALSE(form.mayManageCatalog());
    // Dropping the notifier counts as a change and stops following admin, so the sign-in below
    // reaches the form neither as a signal nor as a permission.
    form.setAuth(nullptr);
    EXPECT_EQ(changed.size(), 3);
    ASSERT_TRUE(admin.signIn("7403"));
    EXPECT_EQ(changed.size(), 3) << "a notifier no longer followed";
    EXPECT_FALSE(form.mayManageCatalog());
}

// A whole list reads again after a committed change to its own table only,
// and a read that fails empties it and says why.
TEST_F(ViewModelBasesTest, AWholeListFollowsItsTableAndSaysWhenItCannotReadIt) {
    // Built over an empty suppliers table. emptyTitle is non-empty only while count is zero.
    SuppliersListModel list;
    QSignalSpy counted(&list, &WholeListModel::countChanged);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.emptyTitle(), "لا يوجد موردون");

    t->suppliersDao().saveSupplier(std::nullopt, "الأمل", {}, {}, {}, admin.userId());
    EXPECT_EQ(list.count(), 0) << "the change arrives through the event loop";
    test::processEvents();
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.emptyTitle(), "");
    // One countChanged for the move from 0 to 1 rows.
    EXPECT_EQ(counted.size(), 1);

    t->expensesDao().recordExpense("كهرباء", 1000, {}, 1);
    test::processEvents();
    EXPECT_EQ(counted.size(), 1) << "another table's change reads nothing";

    // Renaming the table makes the list's query fail. reload then empties both count and rowCount
    // and sets the prefixed database message.
    t->connection().execute("ALTER TABLE suppliers RENAME TO suppliers_away");
    list.reload();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.errorText(), "حدث خطأ: تعذر تنفيذ العملية على قاعدة البيانات");

    // With the table restored, a reload brings the row back and clears errorText.
    t->connection().execute("ALTER TABLE suppliers_away RENAME TO suppliers");
    list.reload();
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.errorText(), "");
    EXPECT_EQ(list.data(list.index(0), SuppliersListModel::NameRole).toString(), "الأمل");
}
