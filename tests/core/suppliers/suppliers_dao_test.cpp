/*
 * Exercises the suppliers DAO against a temporary database. Saving with no id inserts a row, and
 * saving with an id rewrites that row. Text is trimmed and blank optional fields are stored as
 * none. A bad name or phone raises a ValidationError and writes nothing. Soft-deleted rows drop
 * out of all() and cannot be edited.
 */
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/suppliers/suppliers_dao.h"
#include "support/staff.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

using namespace ledgra;
using ledgra::test::TempDatabase;

// Trimmed text, blanks stored as none; an edit replaces the whole row.
TEST(SuppliersDao, SavesTrimmedFieldsAndBlanksAsNone) {
    TempDatabase t;
    // A manager staff row gives every save below an acting staff id.
    const std::int64_t kManager = test::addStaff(*t, "manager");
    auto& dao = t->suppliersDao();
    // With no id the call inserts. The name keeps its inner space but loses the outer ones, and
    // the whitespace-only address and newline-only notes both become none.
    const auto id = dao.saveSupplier(std::nullopt, "  شركة النور ", " 0100 ", "  ", "\n", kManager);
    auto row = *dao.getById(id);
    EXPECT_EQ(row.name, "شركة النور");
    EXPECT_EQ(row.phone, std::optional<QString>("0100"));
    EXPECT_EQ(row.address, std::nullopt);
    EXPECT_EQ(row.notes, std::nullopt);

    // Passing the id updates that row in place and returns the same id. The empty phone now clears
    // the stored one, so an edit does not merge with old values.
    EXPECT_EQ(dao.saveSupplier(id, "شركة النور", "", "القاهرة", "دفع شهري", kManager), id);
    row = *dao.getById(id);
    EXPECT_EQ(row.phone, std::nullopt);  // cleared on edit
    EXPECT_EQ(row.address, std::optional<QString>("القاهرة"));
    EXPECT_EQ(row.notes, std::optional<QString>("دفع شهري"));
    // A single row shows the edit did not insert a second supplier.
    EXPECT_EQ(dao.all().size(), 1u);
}

TEST(SuppliersDao, RefusedFieldsWriteNothing) {
    struct Case {
        QString name, phone, reason;
    };
    // Each case breaks one rule: a name that trims to empty, a 101-character name, or a
    // 21-character phone. The reason field holds the exact user message expected.
    const std::vector<Case> cases{
        {"   ", "", "الاسم مطلوب"},
        {QString(101, u'م'), "", "الاسم أطول من 100 حرفاً"},
        {"مورد", QString(21, u'1'), "رقم الهاتف أطول من 20 حرفاً"},
    };
    TempDatabase t;
    const std::int64_t kManager = test::addStaff(*t, "manager");
    for (const auto& c : cases) {
        try {
            t->suppliersDao().saveSupplier(std::nullopt, c.name, c.phone, "", "", kManager);
            ADD_FAILURE() << c.reason.toStdString() << ": saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.userMessage(), c.reason);
        }
    }
    // None of the refused cases may leave a row behind.
    EXPECT_TRUE(t->suppliersDao().all().empty());
    // Exactly 20 characters fit the column.
    EXPECT_NO_THROW(t->suppliersDao().saveSupplier(std::nullopt, "مورد", QString(20, u'1'), "", "", kManager));
}

TEST(SuppliersDao, DeletedSuppliersAreNotListedNorEdited) {
    TempDatabase t;
    const std::int64_t kManager = test::addStaff(*t, "manager");
    auto& dao = t->suppliersDao();
    const auto kept = dao.saveSupplier(std::nullopt, "أ", "", "", "", kManager);
    const auto gone = dao.saveSupplier(std::nullopt, "ب", "", "", "", kManager);
    // The soft delete is done by raw SQL, so only the DAO's handling of is_deleted is under test.
    t->connection().execute("UPDATE suppliers SET is_deleted = 1 WHERE id = ?", {gone});
    const auto rows = dao.all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().id, kept);
    // Editing a soft-deleted id throws an AppError instead of reviving the row or inserting a new
    // one.
    EXPECT_THROW(dao.saveSupplier(gone, "ب", "", "", "", kManager), AppError);
}
