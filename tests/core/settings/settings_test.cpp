/*
 * Covers three layers of settings. SettingsDao stores key/value rows, holds them in memory between
 * reads and keeps a config revision. SettingsReader turns a SettingsMap into typed values, with a
 * fallback for each key. StarterDataService seeds default rows. The first tests check single
 * writes, NULL values and the all-or-nothing bulk write. The later ones check that the in-memory
 * rows and the revision follow every kind of change to the table, including rolled-back
 * transactions, savepoints and writes from a second connection on the same file.
 */
#include "core/business/starter_data_service.h"
#include "core/errors/app_error.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "core/settings/settings_reader.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <functional>

using namespace ledgra;
using ledgra::test::TempDatabase;

// Two writes to one key must leave a single row holding the second value, so setValue updates the
// existing row instead of adding one.
TEST(SettingsDao, SetValueInsertsThenUpdatesInPlace) {
    TempDatabase t;
    auto& s = t->settingsDao();
    EXPECT_FALSE(s.getValue("currency_symbol").has_value());
    s.setValue("currency_symbol", "ر.س");
    s.setValue("currency_symbol", "$");
    EXPECT_EQ(s.getValue("currency_symbol"), std::optional<QString>("$"));
    EXPECT_EQ(t->connection().queryInt("SELECT COUNT(*) FROM settings"), 1);
}

// The row is inserted directly because setValue takes a string and cannot store NULL. getValue
// then reports the key as absent, while getAll keeps the key with an empty string, so the map
// cannot tell NULL from "".
TEST(SettingsDao, NullValuesAreNoneOneByOneAndEmptyInTheMap) {
    TempDatabase t;
    t->connection().execute("INSERT INTO settings (key, value) VALUES ('business_email', NULL)");
    EXPECT_FALSE(t->settingsDao().getValue("business_email").has_value());
    const auto all = t->settingsDao().getAll();
    ASSERT_TRUE(all.contains("business_email"));
    EXPECT_EQ(all.value("business_email"), "");
}

// The trigger aborts only the insert of 'bad', yet the earlier 'a' row must not survive either. A
// failed setValues therefore leaves the table as it was.
TEST(SettingsDao, SetValuesWritesAllOrNothing) {
    TempDatabase t;
    t->connection().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(t->settingsDao().setValues({{"a", "1"}, {"bad", "2"}}), DatabaseError);
    EXPECT_TRUE(t->settingsDao().getAll().isEmpty());
}

// Each reader returns a different type, so every case wraps its accessor in a lambda returning
// QVariant. Integer results are cast to qint64 in both the lambda and the expected value, so both
// sides carry the same type.
struct ReaderCase {
    const char* name;
    SettingsMap stored;
    std::function<QVariant(const SettingsReader&)> read;
    QVariant expected;
};

// Every reader falls back to its stated default on absent or malformed values.
TEST(SettingsReader, ReadsEachKeyByItsRule) {
    // Worked rules from these cases: tax_enabled is off only for a trimmed, case-folded false or
    // 0, so "  FALSE  " is off and "yes" is on. tax_rate gives 0.0 for text or nan and trims "
    // 14.5 ". receipt_font_size clamps 30 to 16 and 3 to 7, and falls back to 10 for text.
    // print_copies below 1 becomes 1. The logo position and decimal_places fall back to center and
    // 2 when "Left" or 9 is given. eqTrue rejects "True", and neFalse accepts "no".
    const std::vector<ReaderCase> cases{
        {"tax on when absent", {}, [](auto& r) { return r.taxEnabledFlag(); }, true},
        {"tax off: FALSE with blanks",
         {{"tax_enabled", "  FALSE  "}},
         [](auto& r) { return r.taxEnabledFlag(); },
         false},
        {"tax off: 0", {{"tax_enabled", "0"}}, [](auto& r) { return r.taxEnabledFlag(); }, false},
        {"tax on: yes", {{"tax_enabled", "yes"}}, [](auto& r) { return r.taxEnabledFlag(); }, true},
        {"tax rate absent", {}, [](auto& r) { return r.taxRate(); }, 0.0},
        {"tax rate text", {{"tax_rate", "abc"}}, [](auto& r) { return r.taxRate(); }, 0.0},
        {"tax rate nan", {{"tax_rate", "nan"}}, [](auto& r) { return r.taxRate(); }, 0.0},
        {"tax rate 14.5", {{"tax_rate", " 14.5 "}}, [](auto& r) { return r.taxRate(); }, 14.5},
        {"included only for true",
         {{"tax_included_in_price", "TRUE"}},
         [](auto& r) { return r.taxIncludedInPrice(); },
         false},
        {"negative stock true",
         {{"allow_negative_stock", "true"}},
         [](auto& r) { return r.allowNegativeStock(); },
         true},
        {"font size 30 clamps", {{"receipt_font_size", "30"}}, [](auto& r) { return r.receiptFontSize(); }, 16.0},
        {"font size 3 clamps", {{"receipt_font_size", "3"}}, [](auto& r) { return r.receiptFontSize(); }, 7.0},
        {"font size text", {{"receipt_font_size", "big"}}, [](auto& r) { return r.receiptFontSize(); }, 10.0},
        {"copies 0", {{"print_copies", "0"}}, [](auto& r) { return qint64(r.printCopies()); }, qint64(1)},
        {"copies -2", {{"print_copies", "-2"}}, [](auto& r) { return qint64(r.printCopies()); }, qint64(1)},
        {"copies 3", {{"print_copies", "3"}}, [](auto& r) { return qint64(r.printCopies()); }, qint64(3)},
        {"logo right", {{"receipt_logo_position", "right"}}, [](auto& r) { return r.receiptLogoPosition(); }, "right"},
        {"logo Left", {{"receipt_logo_position", "Left"}}, [](auto& r) { return r.receiptLogoPosition(); }, "center"},
        {"decimals 3", {{"decimal_places", "3"}}, [](auto& r) { return r.decimalPlaces(); }, 3},
        {"decimals 9", {{"decimal_places", "9"}}, [](auto& r) { return r.decimalPlaces(); }, 2},
        {"decimals -1", {{"decimal_places", "-1"}}, [](auto& r) { return r.decimalPlaces(); }, 2},
        {"prefix absent", {}, [](auto& r) { return r.invoicePrefix(); }, "INV-"},
        {"start absent", {}, [](auto& r) { return qint64(r.invoiceStartNumber()); }, qint64(1)},
        {"last absent", {}, [](auto& r) { return qint64(r.lastInvoiceNumber()); }, qint64(0)},
        {"symbol absent", {}, [](auto& r) { return r.currencySymbol(); }, "ج.م"},
        {"business name blank", {{"business_name", "  "}}, [](auto& r) { return r.businessNameForSale(); }, "تاليرا"},
        {"paper absent", {}, [](auto& r) { return r.defaultPaperSize(); }, "80mm"},
        {"fields: logo false",
         {{"receipt_visible_fields", R"({"logo": false, "date": "no"})"}},
         [](auto& r) { return r.receiptFieldVisible("logo"); },
         false},
        {"fields: non-bool shown",
         {{"receipt_visible_fields", R"({"logo": false, "date": "no"})"}},
         [](auto& r) { return r.receiptFieldVisible("date"); },
         true},
        {"fields: not an object",
         {{"receipt_visible_fields", "[1,2]"}},
         [](auto& r) { return r.receiptFieldVisible("logo"); },
         true},
        {"quick notes malformed",
         {{"quick_sale_notes", "notes"}},
         [](auto& r) { return r.quickSaleNotes().size(); },
         0},
        {"max discount absent", {}, [](auto& r) { return qint64(r.maxCashierDiscount()); }, qint64(0)},
        {"blank-none trims",
         {{"business_address", "  شارع  "}},
         [](auto& r) { return *r.blankNone("business_address"); },
         "شارع"},
        {"ne-false",
         {{"offline_queue_enabled", "no"}},
         [](auto& r) { return r.neFalse("offline_queue_enabled"); },
         true},
        {"eq-true", {{"setup_completed", "True"}}, [](auto& r) { return r.eqTrue("setup_completed"); }, false},
    };
    // Each case gets a reader built only from its own map, so a key missing from stored really is
    // absent. With no SCOPED_TRACE here, the name is streamed on failure.
    for (const auto& tc : cases) {
        const SettingsReader reader(tc.stored);
        EXPECT_EQ(tc.read(reader), tc.expected) << tc.name;
    }
}

TEST(StarterSettings, EveryMissingOrBlankSeededKeyGetsItsDefault) {
    TempDatabase t;
    auto& s = t->settingsDao();
    s.setValue("receipt_footer_text", "");
    s.setValue("tax_rate", "5");
    s.setValue("business_name", "   ");
    // The blank footer and the whitespace-only business name count as missing and get their seeded
    // values. The "5" tax rate is a real value and stays.
    StarterDataService(*t).ensureReady();
    const SettingsReader r(s.getAll());
    EXPECT_EQ(r.raw("receipt_footer_text"), std::optional<QString>("شكراً لزيارتكم"));
    EXPECT_EQ(r.raw("tax_rate"), std::optional<QString>("5"));  // a real value stays
    EXPECT_EQ(r.raw("business_name"), std::optional<QString>("تاليرا"));
    EXPECT_EQ(r.quickSaleNotes(), keys::defaultQuickSaleNotes());
    EXPECT_EQ(r.quickSaleNotes().first(), "سكر زيادة");
    // Every seeded key must have a row after seeding. Keys with no seeded value, such as
    // business_email and last_invoice_number, stay absent.
    for (const auto& [key, value] : keys::seededSettings()) EXPECT_TRUE(r.raw(key).has_value()) << key.toStdString();
    EXPECT_FALSE(r.raw("business_email").has_value());  // no seeded value
    EXPECT_FALSE(r.raw("last_invoice_number").has_value());

    // A second ensureReady must change no row, and ensureSettings finds nothing left to fill, so
    // seeding can run on every start.
    const auto rows = s.getAll();
    StarterDataService(*t).ensureReady();
    EXPECT_EQ(s.getAll(), rows);
    EXPECT_TRUE(StarterDataService(*t).ensureSettings().isEmpty());
}

// Every sale reads all settings, so they are kept in memory between reads.
// Whatever changed the table since, the next read must match the file.
TEST(SettingsDao, RowsKeptInMemoryFollowEveryKindOfChange) {
    // change receives the database under test and a second AppDatabase on the same file. The
    // second one is needed only for the case whose write comes from outside the in-memory rows.
    struct Case {
        const char* name;
        std::function<void(AppDatabase&, AppDatabase& other)> change;
        SettingsMap expected;
    };
    const std::vector<Case> cases{
        {"setValue", [](AppDatabase& db, AppDatabase&) { db.settingsDao().setValue("a", "10"); },
         {{"a", "10"}, {"b", "2"}, {"c", "3"}}},
        {"plain UPDATE",
         [](AppDatabase& db, AppDatabase&) { db.connection().execute("UPDATE settings SET value = 'x' WHERE key = 'b'"); },
         {{"a", "1"}, {"b", "x"}, {"c", "3"}}},
        {"insert and delete",
         [](AppDatabase& db, AppDatabase&) {
             db.connection().execute("DELETE FROM settings WHERE key = 'c'");
             db.connection().execute("INSERT INTO settings (key, value) VALUES ('d', '4')");
         },
         {{"a", "1"}, {"b", "2"}, {"d", "4"}}},
        {"key deleted and inserted again under a new rowid",
         [](AppDatabase& db, AppDatabase&) {
             // The row for 'a' is deleted and inserted again inside one transaction. The set of
             // keys stays the same while the value changes, so watching only which keys exist
             // would miss it.
             db.transaction([&] {
                 db.connection().execute("DELETE FROM settings WHERE key = 'a'");
                 db.connection().execute("INSERT INTO settings (key, value) VALUES ('a', 'again')");
             });
         },
         {{"a", "again"}, {"b", "2"}, {"c", "3"}}},
        {"transaction rolled back",
         [](AppDatabase& db, AppDatabase&) {
             // Inside the transaction the new value must be visible. After the rollback the memory
             // must not keep "lost", even though it was read while the write was live.
             EXPECT_THROW(db.transaction([&] {
                 db.settingsDao().setValue("a", "lost");
                 EXPECT_EQ(db.settingsDao().getAll().value("a"), "lost") << "the transaction sees its own write";
                 throw std::runtime_error("refused");
             }),
                          std::runtime_error);
         },
         {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"savepoint rolled back inside a committed transaction",
         [](AppDatabase& db, AppDatabase&) {
             // The inner transaction is rolled back as a savepoint while the outer one commits.
             // 'c' must keep its new value and 'a' must lose "lost", although the inner getAll saw
             // it.
             db.transaction([&] {
                 db.settingsDao().setValue("c", "kept");
                 EXPECT_THROW(db.transaction([&] {
                     db.settingsDao().setValue("a", "lost");
                     db.settingsDao().getAll();
                     throw std::runtime_error("inner step refused");
                 }),
                              std::runtime_error);
             });
         },
         {{"a", "1"}, {"b", "2"}, {"c", "kept"}}},
        {"another connection's commit",
         [](AppDatabase&, AppDatabase& other) { other.settingsDao().setValue("b", "elsewhere"); },
         {{"a", "1"}, {"b", "elsewhere"}, {"c", "3"}}},
        {"many keys saved at once",
         [](AppDatabase& db, AppDatabase&) {
             // Keys k00 to k39, zero-padded to two digits, are saved together with 'a' and then
             // removed by a LIKE delete. Only 'a' differs from the start afterwards.
             SettingsMap many;
             for (int i = 0; i < 40; ++i) many.insert(QStringLiteral("k%1").arg(i, 2, 10, QChar('0')), "v");
             many.insert("a", "form");
             db.settingsDao().setValues(many);
             db.connection().execute("DELETE FROM settings WHERE key LIKE 'k%'");
         },
         {{"a", "form"}, {"b", "2"}, {"c", "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own file, so one case's rows or memory cannot reach the next.
        TempDatabase t;
        t->settingsDao().setValues({{"a", "1"}, {"b", "2"}, {"c", "3"}});
        // This read fills the memory before the change, so the read after the change must notice
        // it rather than return the held rows.
        ASSERT_EQ(t->settingsDao().getAll().value("a"), "1");  // now held in memory
        const std::uint64_t revision = t->settingsDao().configRevision();
        // Opened on the same path, this connection's writes never pass through the first
        // connection's SettingsDao.
        AppDatabase other(t.path());
        c.change(*t, other);
        EXPECT_EQ(t->settingsDao().getAll(), c.expected);
        if (c.expected != SettingsMap{{"a", "1"}, {"b", "2"}, {"c", "3"}})
            EXPECT_NE(t->settingsDao().configRevision(), revision) << "values worked out from the old rows stay";
        // A second read, from memory, agrees with a fresh connection.
        AppDatabase fresh(t.path());
        EXPECT_EQ(t->settingsDao().getAll(), fresh.settingsDao().getAll());
    }
}

// Values worked out from the settings are kept while the revision stays; the
// counter every sale writes must not throw them away, anything else must.
TEST(SettingsDao, ConfigRevisionStaysOnlyForTheInvoiceCounter) {
    // The revision lets values worked out from settings be reused. This test pins which writes
    // must change it.
    TempDatabase t;
    auto& s = t->settingsDao();
    s.setValues({{"invoice_prefix", "A-"}});
    const std::uint64_t first = s.configRevision();
    // After a committed write the revision is non-zero. Zero is the value read inside an open
    // transaction.
    EXPECT_NE(first, 0u);
    // Writes to the invoice counter, including the first one that creates its row, leave the
    // revision unchanged.
    s.setValue(keys::lastInvoiceNumber, "41");  // a new row
    s.setValue(keys::lastInvoiceNumber, "42");
    EXPECT_EQ(s.configRevision(), first);
    s.setValue(keys::lastInvoiceNumber, "43");
    EXPECT_EQ(s.configRevision(), first);
    EXPECT_EQ(s.getAll().value(keys::lastInvoiceNumber), "43") << "the counter row is still read again";
    s.setValue(keys::lastInvoiceNumber, "44");
    // Any other key changes it, even when it follows a counter write.
    s.setValue("invoice_prefix", "B-");
    const std::uint64_t second = s.configRevision();
    EXPECT_NE(second, first);
    // Inside the transaction the revision reads 0; after the commit it differs from the one
    // before.
    t->transaction([&] {
        s.setValue("invoice_prefix", "C-");
        EXPECT_EQ(s.configRevision(), 0u) << "no revision for rows that may still roll back";
    });
    EXPECT_NE(s.configRevision(), second);
    // A second file must not report the same revision, so values worked out for one database are
    // not reused for another.
    TempDatabase otherFile;
    EXPECT_NE(otherFile->settingsDao().configRevision(), s.configRevision());
}
