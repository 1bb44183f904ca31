/*
 * Checks the cash session screen's view model: closing and opening the drawer's session, how typed
 * counts are read or refused, the error text kept after a failure, the finished signal for each
 * attempt, and the closing summary. The fixture signs in the administrator, who already has an
 * open session when each test starts, so the tests close a session before opening one.
 */
#include "cash_sessions/cash_session_view_model.h"
#include "core/sales/cash_sessions_dao.h"
#include "signed_in_shop.h"

#include <gtest/gtest.h>

using namespace ledgra;

// The administrator signed in, on the screen of his start-up session.
class CashSessionViewModelTest : public test::SignedInShopTest {
protected:
    // The open session is found as soon as the auth is given.
    void SetUp() override {
        SignedInShopTest::SetUp();
        vm.setAuth(&admin);
        ASSERT_TRUE(vm.hasOpenSession());
    }
    CashSessionViewModel vm;
};

// A failed opening keeps its message after the screen reloads.
TEST_F(CashSessionViewModelTest, AFailedOpeningSaysWhy) {
    EXPECT_EQ(vm.stats().size(), 6);

    // "12,5" is stored as 1250 hundredths, and the notes are kept as given.
    vm.closeSession("12,5", "درج ناقص");
    EXPECT_FALSE(vm.hasOpenSession());
    EXPECT_EQ(vm.errorText(), "");
    const auto closed = t->cashSessionsDao().history().front();
    EXPECT_EQ(closed.actualCount, std::optional<std::int64_t>(1250));
    EXPECT_EQ(closed.notes, std::optional<QString>("درج ناقص"));

    // A trigger that aborts every insert into cash_sessions makes the next opening fail inside the
    // database. The error keeps its prefix, and saving is false again afterwards.
    t->connection().exec("CREATE TRIGGER refuse BEFORE INSERT ON cash_sessions BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    vm.openSession("100");
    EXPECT_FALSE(vm.hasOpenSession());
    EXPECT_TRUE(vm.errorText().startsWith("حدث خطأ: ")) << vm.errorText().toStdString();
    EXPECT_FALSE(vm.saving());
}

// A negative count is refused with its reason; a close or an opening tells
// the screen, which empties the opening form.
TEST_F(CashSessionViewModelTest, RefusesNegativeCountsAndTellsEachOpeningAndClose) {
    QStringList outcomes;
    QObject::connect(&vm, &CashSessionViewModel::finished, [&](bool ok, const QString& message) {
        outcomes << (ok ? "ok: " : "refused: ") + message;
    });

    // A negative count is refused before anything is written: the session stays open and errorText
    // gives the reason.
    vm.closeSession("-20", "");
    EXPECT_TRUE(vm.hasOpenSession());
    EXPECT_EQ(vm.errorText(), "حدث خطأ: لا يمكن أن يكون المبلغ سالبًا");
    vm.closeSession("20", "");
    EXPECT_FALSE(vm.hasOpenSession());
    // A success clears the earlier error.
    EXPECT_EQ(vm.errorText(), "");

    vm.openSession("-500");
    EXPECT_FALSE(vm.hasOpenSession());
    EXPECT_EQ(vm.errorText(), "حدث خطأ: لا يمكن أن يكون المبلغ سالبًا");
    vm.openSession("1,5");
    ASSERT_TRUE(vm.hasOpenSession());
    EXPECT_EQ(vm.openingText(), "1.50 ج.م");
    // One finished signal per attempt, in order, refusals included.
    EXPECT_EQ(outcomes, (QStringList{"refused: حدث خطأ: لا يمكن أن يكون المبلغ سالبًا", "ok: تم إغلاق الوردية",
                                     "refused: حدث خطأ: لا يمكن أن يكون المبلغ سالبًا", "ok: تم فتح الوردية"}));
}

// The close shows what the drawer should hold against what was counted, stays
// on screen until dismissed, and joins the history.
TEST_F(CashSessionViewModelTest, AClosingShowsTheCountAgainstTheDrawerUntilDismissed) {
    // No sales were made in this session, so the drawer should hold 0.00 and any count is a
    // surplus.
    EXPECT_EQ(vm.expectedCashText(), "0.00 ج.م");
    EXPECT_EQ(vm.differenceFor("5"), "الفرق: زيادة 5.00 ج.م");
    EXPECT_EQ(vm.differenceFor(""), "");
    // Blank and negative counts give no difference line. countWritten accepts "0" and "12,5" and
    // refuses blanks, negatives and "1e3".
    EXPECT_EQ(vm.differenceFor("-5"), "");
    for (const auto& [typed, written] : {std::pair{"0", true}, std::pair{"12,5", true}, std::pair{"", false},
                                         std::pair{"  ", false}, std::pair{"-5", false}, std::pair{"1e3", false}})
        EXPECT_EQ(vm.countWritten(typed), written) << typed;

    // The summary stays shown until dismissSummary. Its last row is the counted cash, and the new
    // history entry carries the same difference.
    vm.closeSession("12,5", "");
    ASSERT_TRUE(vm.showingSummary());
    EXPECT_EQ(vm.summaryDifference(), "الفرق: زيادة 12.50 ج.م");
    EXPECT_FALSE(vm.summaryShort());
    const QVariantList rows = vm.summaryRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.back().toMap().value("label").toString(), "النقدية المعدودة");
    EXPECT_EQ(rows.back().toMap().value("value").toString(), "12.50 ج.م");
    ASSERT_FALSE(vm.history().isEmpty());
    EXPECT_EQ(vm.history().front().toMap().value("difference").toString(), "زيادة 12.50 ج.م");

    vm.dismissSummary();
    EXPECT_FALSE(vm.showingSummary());
}
