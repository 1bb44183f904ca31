#include "core/csv_import/csv_reader.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {
using Fault = csv::CsvRecord::Fault;

struct Read {
    int line;
    QStringList fields;
    Fault fault = Fault::none;
};

std::vector<Read> readAll(const QString& text) {
    std::vector<Read> out;
    csv::CsvReader reader(text);
    csv::CsvRecord r;
    while (reader.next(r)) out.push_back({r.line, r.fields, r.fault});
    return out;
}

void expectRecords(const std::vector<Read>& got, const std::vector<Read>& expected, const char* what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].line, expected[i].line) << what << " record " << i;
        EXPECT_EQ(got[i].fields, expected[i].fields) << what << " record " << i;
        EXPECT_EQ(got[i].fault, expected[i].fault) << what << " record " << i;
    }
}
}  // namespace

TEST(CsvReader, ReadsRecordsAsTheyAreQuoted) {
    struct Case {
        const char* what;
        QString text;
        std::vector<Read> expected;
    };
    const std::vector<Case> cases{
        {"plain lines", "a,b\nc,d\n", {{0, {"a", "b"}}, {1, {"c", "d"}}}},
        {"no final line break", "a,b", {{0, {"a", "b"}}}},
        {"CRLF", "a,b\r\nc\r\n", {{0, {"a", "b"}}, {1, {"c"}}}},
        {"blank line in the middle", "a\n\nb\n", {{0, {"a"}}, {1, {""}}, {2, {"b"}}}},
        {"empty fields", ",,\n", {{0, {"", "", ""}}}},
        {"quoted comma", "\"a,b\",c\n", {{0, {"a,b", "c"}}}},
        {"doubled quotation mark", "\"say \"\"hi\"\"\",x\n", {{0, {"say \"hi\"", "x"}}}},
        {"line break inside quotes", "\"one\ntwo\",x\nnext\n", {{0, {"one\ntwo", "x"}}, {2, {"next"}}}},
        {"CR LF inside quotes kept", "\"a\r\nb\"\n", {{0, {"a\r\nb"}}}},
        {"mark inside an unquoted field is text", "5\" screen,9\n", {{0, {"5\" screen", "9"}}}},
        {"text after a closing mark is a fault of its line", "\"a\"b,c\nd\n",
         {{0, {}, Fault::textAfterQuote}, {1, {"d"}}}},
        {"unclosed mark costs one line", "x,\"open\nnext,1\n", {{0, {"x"}, Fault::unclosedQuote}, {1, {"next", "1"}}}},
        {"CR alone ends lines", "a,b\rc\r", {{0, {"a", "b"}}, {1, {"c"}}}},
        {"LF, CRLF and CR in one text", "a\rb\nc\r\nd", {{0, {"a"}}, {1, {"b"}}, {2, {"c"}}, {3, {"d"}}}},
        {"CR alone inside quotes kept and counted", "\"x\ry\"\rz\r", {{0, {"x\ry"}}, {2, {"z"}}}},
    };
    for (const auto& c : cases) expectRecords(readAll(c.text), c.expected, c.what);
}

// A quote that goes wrong after crossing line breaks costs its own line only:
// the lines it crossed are read again, each on its own, and any quote on
// them is judged within its line.
TEST(CsvReader, AFaultyQuoteNeverTakesOtherLines) {
    struct Case {
        const char* what;
        QString text;
        std::vector<Read> expected;
    };
    const std::vector<Case> cases{
        {"unclosed up to the end of the text", "\"a\nb,1\nc\n",
         {{0, {}, Fault::unclosedQuote}, {1, {"b", "1"}}, {2, {"c"}}}},
        {"closed lines later with text after it", "1\n\"open,2\n3\n\"x\"y,4\n5\n",
         {{0, {"1"}}, {1, {}, Fault::textAfterQuote}, {2, {"3"}}, {3, {}, Fault::textAfterQuote}, {4, {"5"}}}},
        {"a line read again holds no line-spanning quote", "1\n\"open,2\n3,\"x\n4\n",
         {{0, {"1"}}, {1, {}, Fault::textAfterQuote}, {2, {"3"}, Fault::unclosedQuote}, {3, {"4"}}}},
        {"CR-only lines read again", "\"a\rb\rc\"d\re\r",
         {{0, {}, Fault::textAfterQuote}, {1, {"b"}}, {2, {"c\"d"}}, {3, {"e"}}}},
    };
    for (const auto& c : cases) expectRecords(readAll(c.text), c.expected, c.what);

    // Every line of a file of stray marks is one faulty record of its own, in
    // order: marks that open a line, and marks that chain every line to the
    // next (a mark inside a field, a quoted field left open at the end).
    const int lines = 20000;
    for (const char* pattern : {"\"x%1,1\n", "5\" screen %1,\"x\n"}) {
        QString hostile;
        for (int i = 0; i < lines; ++i) hostile += QString::fromUtf8(pattern).arg(i);
        const auto got = readAll(hostile);
        ASSERT_EQ(got.size(), std::size_t(lines)) << pattern;
        for (int i = 0; i < lines; ++i) {
            EXPECT_EQ(got[std::size_t(i)].line, i) << pattern;
            EXPECT_NE(got[std::size_t(i)].fault, Fault::none) << pattern << " line " << i;
        }
    }
}

// A record that spans lines is whole unless its reader is told otherwise;
// told, the lines after its first are read again on their own.
TEST(CsvReader, ARecordOverSeveralLinesCanBeReadAgainAsLines) {
    const QString text = "\"a\nb\",c\nd\n";
    csv::CsvReader whole(text);
    csv::CsvRecord r;
    ASSERT_TRUE(whole.next(r));
    EXPECT_EQ(r.fields, (QStringList{"a\nb", "c"}));
    EXPECT_EQ(r.line, 0);
    EXPECT_EQ(r.lastLine, 1);
    EXPECT_TRUE(r.spansLines());
    ASSERT_TRUE(whole.next(r));
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.fields, QStringList{"d"});

    csv::CsvReader split(text);
    ASSERT_TRUE(split.next(r));
    split.rereadAfterFirstLine();
    std::vector<Read> rest;
    while (split.next(r)) rest.push_back({r.line, r.fields, r.fault});
    expectRecords(rest, {{1, {"b\"", "c"}}, {2, {"d"}}}, "read again");
}

TEST(CsvReader, EmptyTextHasNoRecords) {
    EXPECT_TRUE(readAll(QString()).empty());
}
