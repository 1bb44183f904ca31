// The print templates: each change of the templates screen is one
// transaction, checked against the user's stored right and audited.
#include "core/auth/users_dao.h"
#include "core/business/starter_catalog.h"
#include "core/business/starter_data_service.h"
#include "core/errors/app_error.h"
#include "core/printing/print_templates_dao.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {

// Fixture over a temporary database with the starter data in place and one cashier added; admin is
// user id 1, the account the tests treat as allowed to change templates and the one the audit
// query in the first test matches.
class PrintTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before the cashier insert so the shipped templates exist for the restoring test and
        // for the counts in the first test.
        StarterDataService(*t).ensureReady();
        cashier = t->usersDao().insertUser(UsersCompanion()
                                               .set(&User::name, QString("سمر"))
                                               .set(&User::pinCode, QString("not-a-pin"))
                                               .set(&User::role, QString("cashier")));
    }
    // "name paper default" of every template, in table order.
    QStringList rows() {
        // Each row reads as name, paper and " *" when it is the default, so one list comparison
        // catches an added, renamed, re-papered or re-defaulted template; a default A5 template
        // named X reads "X A5 *".
        QStringList out;
        for (const auto& tpl : t->printTemplatesDao().all())
            out << QStringLiteral("%1 %2%3").arg(tpl.name, tpl.paperSize, tpl.isDefault ? " *" : "");
        return out;
    }
    // Gives 0 when no template has the name, which the restoring test reads as removed; with a
    // repeated name the first in table order wins.
    std::int64_t idOf(const QString& name) {
        for (const auto& tpl : t->printTemplatesDao().all())
            if (tpl.name == name) return tpl.id;
        return 0;
    }
    // Counts all audit rows, so each test compares against a count taken before it acts.
    std::int64_t auditCount() { return t->connection().queryInt("SELECT COUNT(*) FROM audit_log"); }
    test::TempDatabase t;
    std::int64_t cashier = 0;
    const std::int64_t admin = 1;
};

}  // namespace

TEST_F(PrintTemplatesTest, AddEditDefaultAndRemoveEachWriteOnceAndAreAudited) {
    const auto shipped = rows();
    ASSERT_EQ(shipped.size(), static_cast<qsizetype>(starter::defaultPrintTemplates().size()));
    const auto audits = auditCount();

    // A new template comes back with every flag off and sits last in table order.
    const auto id = print_templates::add(*t, admin, "فاتورة الفرع", "A5");
    EXPECT_EQ(rows().last(), "فاتورة الفرع A5");
    const auto added = *t->printTemplatesDao().byId(id);
    EXPECT_FALSE(added.showLogo || added.showTax || added.showBarcode || added.isDefault);

    // A paper outside the four is stored as 80 mm; the other fields stay.
    auto withTexts = added;
    // Header text and the tax flag are set straight through the DAO, so the edit below can be seen
    // to change only the name and the paper.
    withTexts.headerText = "أهلا";
    withTexts.showTax = true;
    t->printTemplatesDao().updateTemplate(withTexts);
    print_templates::edit(*t, admin, id, "فاتورة الفرع 2", "58mm");
    const auto edited = *t->printTemplatesDao().byId(id);
    EXPECT_EQ(edited.name, "فاتورة الفرع 2");
    EXPECT_EQ(edited.paperSize, "80mm");
    EXPECT_EQ(edited.headerText, std::optional<QString>("أهلا"));
    EXPECT_TRUE(edited.showTax);

    // One default: choosing one clears the flag on every other.
    print_templates::makeDefault(*t, admin, id);
    // Counts defaults over all rows, not just over the chosen one.
    int defaults = 0;
    for (const auto& tpl : t->printTemplatesDao().all()) defaults += tpl.isDefault ? 1 : 0;
    EXPECT_EQ(defaults, 1);
    EXPECT_TRUE(t->printTemplatesDao().byId(id)->isDefault);

    // Removing the default leaves none, and the removed row can be put back as it was.
    const PrintTemplate removed = print_templates::remove(*t, admin, id);
    EXPECT_EQ(removed.name, "فاتورة الفرع 2");
    EXPECT_FALSE(t->printTemplatesDao().byId(id));
    for (const auto& tpl : t->printTemplatesDao().all()) EXPECT_FALSE(tpl.isDefault) << tpl.name.toStdString();
    // putBack may hand out a new id, so the id is copied over before the whole row is compared
    // with what remove returned.
    const auto back = print_templates::putBack(*t, admin, removed);
    auto again = *t->printTemplatesDao().byId(back);
    again.id = removed.id;
    EXPECT_EQ(again, removed);
    // Five audit rows, one for each print_templates call, with the direct DAO update counted as
    // none.
    EXPECT_EQ(auditCount(), audits + 5);
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM audit_log WHERE action = 'settings_changed' AND "
                                       "details = 'قوالب الطباعة: حذف «فاتورة الفرع 2»' AND user_id = 1"),
              1);
}

TEST_F(PrintTemplatesTest, RefusalsWriteNothing) {
    const auto before = rows();
    const auto audits = auditCount();
    // A template that exists, so the cashier's refusals come from the right alone, while the last
    // two cases use an id that does not exist.
    const auto first = t->printTemplatesDao().all().front().id;
    const std::vector<std::pair<const char*, std::function<void()>>> acts{
        {"a cashier adds", [&] { print_templates::add(*t, cashier, "س", "80mm"); }},
        {"a cashier edits", [&] { print_templates::edit(*t, cashier, first, "س", "80mm"); }},
        {"a cashier removes", [&] { print_templates::remove(*t, cashier, first); }},
        {"a cashier chooses the default", [&] { print_templates::makeDefault(*t, cashier, first); }},
        {"a cashier restores", [&] { print_templates::restoreDefaults(*t, cashier); }},
        {"nobody signed in", [&] { print_templates::add(*t, std::nullopt, "س", "80mm"); }},
        {"a blank name", [&] { print_templates::add(*t, admin, "   ", "80mm"); }},
        {"a name past the column's limit", [&] { print_templates::add(*t, admin, QString(101, u'س'), "80mm"); }},
        {"a template gone meanwhile", [&] { print_templates::edit(*t, admin, 9999, "س", "80mm"); }},
        {"a default gone meanwhile", [&] { print_templates::makeDefault(*t, admin, 9999); }},
    };
    // None of the acts may write, so the loop runs them in turn on one state with no reset between
    // them.
    for (const auto& [name, act] : acts) {
        EXPECT_THROW(act(), AppError) << name;
        EXPECT_EQ(rows(), before) << name;
        EXPECT_EQ(auditCount(), audits) << name;
    }
    // nameProblem gives the blank-name message directly, without a database.
    EXPECT_EQ(print_templates::nameProblem(" "), "اكتب اسم القالب");
}

// One shipped template is removed and a custom one added: restoreDefaults re-adds only the missing
// one and returns 1, a second call returns 0, and the custom template stays, leaving one row above
// the shipped count.
TEST_F(PrintTemplatesTest, RestoringAddsOnlyTheMissingShippedTemplates) {
    const auto shipped = rows();
    const QString gone = starter::defaultPrintTemplates().front().name;
    print_templates::remove(*t, admin, idOf(gone));
    print_templates::add(*t, admin, "قالبي", "A4");
    EXPECT_EQ(print_templates::restoreDefaults(*t, admin), 1);
    EXPECT_NE(idOf(gone), 0);
    EXPECT_EQ(print_templates::restoreDefaults(*t, admin), 0);
    EXPECT_EQ(rows().size(), shipped.size() + 1);
}
