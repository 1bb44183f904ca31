#include "core/csv_import/csv_reader.h"

#include <gtest/gtest.h>

using namespace ledgra;

namespace {
struct Read {
    int line;
    QStringList fields;
    bool unterminated = false;
};

std::vector<Read> readAll(const QString& text) {
    std::vector<Read> out;
    csv::CsvReader reader(text);
    csv::CsvRecord r;
    while (reader.next(r)) out.push_back({r.line, r.fields, r.unterminatedQuote});
    return out;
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
        {"text after a closing mark is kept", "\"a\"b,c\n", {{0, {"ab", "c"}}}},
        {"unclosed mark costs one line", "x,\"open\nnext,1\n", {{0, {"x"}, true}, {1, {"next", "1"}}}},
    };
    for (const auto& c : cases) {
        const auto got = readAll(c.text);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].line, c.expected[i].line) << c.what << " record " << i;
            EXPECT_EQ(got[i].fields, c.expected[i].fields) << c.what << " record " << i;
            EXPECT_EQ(got[i].unterminated, c.expected[i].unterminated) << c.what << " record " << i;
        }
    }
}

TEST(CsvReader, EmptyTextHasNoRecords) {
    EXPECT_TRUE(readAll(QString()).empty());
}
