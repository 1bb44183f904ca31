/*
 * Tests QuickNotesViewModel against a real temporary database and a CartNotifier. It covers
 * opening a cart line's note editor, tapping ready-made notes into its text, and keeping the
 * stored list of ready notes. The fixture seeds the starter data, installs the database as the one
 * DatabaseProvider hands out, and fills a cart with two lines, the second already holding a note.
 * TearDown uninstalls the database. The static helpers withNote and readyNotesFrom are checked
 * without a fixture, from tables of inputs.
 */
#include "core/business/starter_data_service.h"
#include "core/database/database_provider.h"
#include "core/pos/cart_notifier.h"
#include "core/settings/setting_keys.h"
#include "pos/quick_notes_view_model.h"
#include "support/temp_database.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ledgra;

namespace {

// A ready shop (the ready-made notes seeded) and a cart with two lines.
class QuickNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StarterDataService(*t).ensureReady();
        // The view model is given no database of its own, so the installed one is where its
        // settings are read and written.
        DatabaseProvider::install(t.db.get());
        cart.addItem(line("شاي"));
        cart.addItem(line("قهوة"));
        // Index 1 is the second line added, so only that line starts with a note.
        cart.setItemNotes(1, "بدون سكر");
        vm.setCart(&cart);
    }
    void TearDown() override { DatabaseProvider::install(nullptr); }

    static CartItem line(const QString& name) {
        CartItem item;
        // Deriving the id from the name's length keeps the two lines' ids different, three and
        // four characters.
        item.productId = name.size();
        item.name = name;
        item.unitPrice = 1500;
        return item;
    }
    std::optional<QString> storedNotes() { return t->settingsDao().getValue(keys::quickSaleNotes); }

    test::TempDatabase t;
    CartNotifier cart;
    QuickNotesViewModel vm;
};

TEST_F(QuickNotesTest, OpensOnTheLinesNameAndNotes) {
    ASSERT_TRUE(vm.openFor(1));
    // The title is built from the name of the line at index 1.
    EXPECT_EQ(vm.title(), "ملاحظات قهوة");
    EXPECT_EQ(vm.notes(), "بدون سكر");
    EXPECT_EQ(vm.readyNotes(), keys::defaultQuickSaleNotes());
    // openFor takes a line index: 2 is past the two lines and -1 is before them, so both are
    // refused.
    EXPECT_FALSE(vm.openFor(2));
    EXPECT_FALSE(vm.openFor(-1));
}

TEST_F(QuickNotesTest, TappingTheSameChipTwiceAddsItOnce) {
    ASSERT_TRUE(vm.openFor(1));
    QSignalSpy changed(&vm, &QuickNotesViewModel::notesChanged);
    vm.tapNote("حار");
    vm.tapNote("حار");
    EXPECT_EQ(vm.notes(), "بدون سكر، حار");
    // The second tap finds the note already among the parts. It leaves the text as it was and
    // emits no second notesChanged.
    EXPECT_EQ(changed.count(), 1);
}

TEST(QuickNoteAppending, AppendsUnlessAPartAlreadyHoldsTheNote) {
    struct Case {
        QString current;
        QString note;
        QString expected;
    };
    // As the rows show, blank current text gives the note alone, and a blank note changes nothing.
    // Otherwise the note is appended after "، " unless some trimmed part equals it exactly.
    const Case cases[] = {
        {"", "حار", "حار"},
        {"   ", "حار", "حار"},
        {"بدون سكر", "حار", "بدون سكر، حار"},
        {"بدون سكر ،حار ", "حار", "بدون سكر ،حار "},  // parts are compared trimmed
        {"حار جداً", "حار", "حار جداً، حار"},         // a part must equal the note, not contain it
        {"بارد", "  ", "بارد"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickNotesViewModel::withNote(c.current, c.note), c.expected) << c.current.toStdString();
}

TEST(QuickNoteList, ReadsTextEntriesAndFallsBackToTheDefaults) {
    const QStringList defaults = keys::defaultQuickSaleNotes();
    struct Case {
        const char* name;
        std::optional<QString> stored;
        QStringList expected;
    };
    // Any text that does not parse, is not a list, or yields no non-blank entry falls back to the
    // defaults. The cleaned row shows entries trimmed, blanks, nulls and repeats dropped, and the
    // number 7 kept as "7".
    const Case cases[] = {
        {"absent", std::nullopt, defaults},
        {"damaged", QStringLiteral("[\"حار\", "), defaults},
        {"not a list", QStringLiteral("{\"a\": \"حار\"}"), defaults},
        {"empty list", QStringLiteral("[]"), defaults},
        {"only blanks", QStringLiteral("[\"  \", \"\"]"), defaults},
        {"cleaned", QStringLiteral("[\" حار \", \"\", \"حار\", 7, null, \"بارد\"]"), {"حار", "7", "بارد"}},
    };
    for (const auto& c : cases) EXPECT_EQ(QuickNotesViewModel::readyNotesFrom(c.stored), c.expected) << c.name;
}

TEST_F(QuickNotesTest, ADamagedStoredListOffersTheDefaults) {
    t->settingsDao().setValue(keys::quickSaleNotes, "[\"حار\"");
    ASSERT_TRUE(vm.openFor(0));
    EXPECT_EQ(vm.readyNotes(), keys::defaultQuickSaleNotes());
}

// An empty list is stored as "[]" rather than removed. readyNotesFrom treats it like no list, so a
// new view model offers the defaults again.
TEST_F(QuickNotesTest, RemovingEveryReadyNoteStoresAnEmptyListAndTheDefaultsShowNextTime) {
    ASSERT_TRUE(vm.openFor(0));
    for (const QString& note : keys::defaultQuickSaleNotes()) vm.deleteReadyNote(note);
    EXPECT_TRUE(vm.readyNotes().isEmpty());
    EXPECT_EQ(storedNotes(), "[]");

    QuickNotesViewModel again;
    again.setCart(&cart);
    ASSERT_TRUE(again.openFor(0));
    EXPECT_EQ(again.readyNotes(), keys::defaultQuickSaleNotes());
}

TEST_F(QuickNotesTest, DeletingOneNoteStoresTheRestAtOnce) {
    ASSERT_TRUE(vm.openFor(0));
    vm.deleteReadyNote("حار");
    QStringList rest = keys::defaultQuickSaleNotes();
    rest.removeAll("حار");
    EXPECT_EQ(vm.readyNotes(), rest);
    EXPECT_EQ(QuickNotesViewModel::readyNotesFrom(storedNotes()), rest);
}

// Stored text that is not JSON starts the list from the defaults. The first addition then writes
// those defaults together with the trimmed new note.
TEST_F(QuickNotesTest, AnAddedNoteIsStoredWithTheWholeList) {
    t->settingsDao().setValue(keys::quickSaleNotes, "not json");
    ASSERT_TRUE(vm.openFor(0));
    EXPECT_TRUE(vm.addReadyNote("  صوص على جنب "));
    const QStringList expected = keys::defaultQuickSaleNotes() + QStringList{"صوص على جنب"};
    EXPECT_EQ(vm.readyNotes(), expected);
    EXPECT_EQ(QuickNotesViewModel::readyNotesFrom(storedNotes()), expected) << "the defaults are stored too";

    // The same note again, now stored trimmed, and a blank entry are both refused, and the list is
    // left as it was.
    EXPECT_FALSE(vm.addReadyNote("صوص على جنب"));
    EXPECT_FALSE(vm.addReadyNote("   "));
    EXPECT_EQ(vm.readyNotes(), expected);
}

TEST_F(QuickNotesTest, SaveStoresTheTrimmedNotesAndRemoveClearsThem) {
    ASSERT_TRUE(vm.openFor(0));
    // The surrounding spaces are typed on purpose. save trims them before the text goes into the
    // cart line.
    vm.setNotes("  بدون ثلج، حار  ");
    EXPECT_TRUE(vm.save());
    EXPECT_EQ(cart.state().items[0].notes, "بدون ثلج، حار");
    EXPECT_EQ(cart.state().items[1].notes, "بدون سكر") << "only the opened line changes";

    ASSERT_TRUE(vm.openFor(1));
    EXPECT_TRUE(vm.removeNotes());
    // removeNotes leaves the line with no notes value at all, not an empty string.
    EXPECT_FALSE(cart.state().items[1].notes.has_value());
}

TEST_F(QuickNotesTest, NotesThatLeaveTheNameNoRoomAreRefusedWithTheCartsMessage) {
    ASSERT_TRUE(vm.openFor(0));
    // 400 characters of notes are refused by the cart. The view model shows the cart's message,
    // and the line keeps no notes.
    vm.setNotes(QString(400, u'ح'));
    EXPECT_FALSE(vm.save());
    EXPECT_TRUE(vm.errorText().startsWith("الملاحظة طويلة جداً")) << vm.errorText().toStdString();
    EXPECT_FALSE(cart.state().items[0].notes.has_value());

    vm.setNotes("حار");
    EXPECT_TRUE(vm.save());
    // A later successful save clears the earlier error text.
    EXPECT_EQ(vm.errorText(), "");
}

}  // namespace
