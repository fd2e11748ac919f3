/*
 * Fixes the CSV dialect by example: how text is split into cells, how a table is written, and how
 * the two fit together. Reading and writing are not exact inverses, because the writer ends each
 * row with a line break and the reader takes a final break as the start of one more row.
 */
#include <gmock/gmock.h>

#include "core/CsvUtil.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

// Even empty text has one row with one empty cell. Quotes may open in the middle of a cell, a line
// break inside them is reduced to \n, and an unclosed quote runs to the end of the text.
TEST(Csv, ReadsItsDialect) {
    const std::pair<std::string, CsvTable> cases[] = {
        {"", {{""}}},
        {"a,b\nc", {{"a", "b"}, {"c"}}},
        {"a,b\r\nc\r\n", {{"a", "b"}, {"c"}, {""}}},
        {R"("x,y",z,)", {{"x,y", "z", ""}}},
        {R"("""hi""","")", {{R"("hi")", ""}}},
        {R"(ab"c,d"e)", {{"abc,de"}}},
        {"\"中\r\n文\"", {{"中\n文"}}},
        {"\"never closed,\n", {{"never closed,\n"}}},
    };
    for (const auto& [text, table] : cases) EXPECT_EQ(CsvUtil::ParseCsv(text), table) << text;
}

TEST(Csv, ReadsBackWhatItWrote) {
    EXPECT_EQ(CsvUtil::ToCsv({{"a", "b,c"}, {"d"}}), "a,\"b,c\"\nd\n");

    CsvTable table{{"", "say \"hi\"", "\""}, {"two\nlines", "\",\n"}};
    const std::string text = CsvUtil::ToCsv(table);
    // Accounts for the row that the final line break adds on reading.
    table.push_back({""});
    EXPECT_EQ(CsvUtil::ParseCsv(text), table);
}

TEST(Csv, TransposesOnlyRectangles) {
    EXPECT_EQ(CsvUtil::Transposition({{"1", "2", "3"}, {"4", "5", "6"}}),
              (CsvTable{{"1", "4"}, {"2", "5"}, {"3", "6"}}));
    EXPECT_THAT([] { CsvUtil::Transposition({{"1", "2"}, {"3"}}); },
                Fails("[CsvUtil] List is not rectangle"));
    EXPECT_THAT([] { CsvUtil::Transposition({}); }, Fails<OutOfRangeError>());
}

}  // namespace
}  // namespace overture::test
