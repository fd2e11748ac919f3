#include <sstream>

#include "engine/reflect/TypeBuilder.h"
#include "json/JsonReader.h"
#include "support/Throws.h"

namespace overture {
namespace {

using namespace std::string_literals;
using test::Fails;

/// All tokens, a word each: the kind's mark, then the value.
std::string Tokens(JsonReader& reader) {
    constexpr const char* kMarks[] = {"?", "{", "name:", "}", "[", "]", "i", "l", "d", "s:", "b", "null"};
    std::string words;
    while (reader.Read()) {
        words +=
            (words.empty() ? "" : " ") + (kMarks[static_cast<int>(reader.Token())] + reader.Value().ToText());
    }
    return words;
}

std::string Tokens(std::string_view text) {
    JsonReader reader(text);
    return Tokens(reader);
}

TEST(JsonReader, GivesTokensWithTheirValues) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {" \t\n\v\f\r/* nothing", ""},
        {R"({"a":[true,false,null,{}],"":"x"})", "{ name:a [ bTrue bFalse null { } ] name: s:x }"},
        {"{'a' : 'it\"s' /* b **/ , // c\n 'd':1 }", "{ name:a s:it\"s name:d i1 }"},
        {"[0,-0,2147483647,-2147483648,2147483648]", "[ i0 i0 i2147483647 i-2147483648 l2147483648 ]"},
        {"[-9223372036854775808,9223372036854775808]", "[ l-9223372036854775808 d9.223372036854776e+18 ]"},
        {"[1.5,1e5,-0.25E-1,0e0,1e-999]", "[ d1.5 d100000 d-0.025 d0 d0 ]"},
        {R"(["\"\'\/\\\b\f\n\r\t long enough \u0041\u4e2D end"])",
         "[ s:\"'/\\\b\f\n\r\t long enough A中 end ]"},
        {"[\"raw\n\0zero\"]"s, "[ s:raw\n\0zero ]"s},
        {R"(["\ud83d\ude00","\ud83d\u0041","\ude00\ud83d"])", "[ s:😀 s:\uFFFDA s:\uFFFD\uFFFD ]"},
        {"[\"a\xFF\",\"\xE4\xB8\"]", "[ s:a\uFFFD s:\uFFFD\uFFFD ]"},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(Tokens(text), tokens) << text;
}

TEST(JsonReader, NamesWhatItRefuses) {
    const auto character = [](const std::string& c) {
        return "Invalid character '" + c + "' in input string";
    };
    const auto token = [](const std::string& t) { return "Invalid token '" + t + "' in input string"; };
    const std::string truncated = "Input doesn't evaluate to proper JSON text";
    const std::pair<std::string, std::string> cases[] = {
        {"5", token("Number")},
        {"null", token("Null")},
        {"'a'", token("34")},
        {"[1,]", token("93")},
        {"{'a':1,}", token("125")},
        {"[true false]", token("False")},
        {"{'a' true}", token("True")},
        {"{1 :2}", token("Number")},
        {"[1}", token("125")},
        {"[,1]", token("44")},
        {"[01]", character("1")},
        {"[1.]", character("]")},
        {"[1e]", character("]")},
        {"[-x]", character("x")},
        {"[1/**/]", character("/")},
        {"[tru]", character("]")},
        {"[/x]", character("x")},
        {"[中]", character("中")},
        {R"(["\x"])", character("x")},
        {R"(["\u12g4"])", character("g")},
        {R"(["\u+123"])", character("+")},
        {"{} x", character("x")},
        {"[-", character("\uFFFF")},
        {"[0", character("\uFFFF")},
        {"['\\", character("\uFFFF")},
        {"[nul", character("\uFFFF")},
        {"{'a':1", truncated},
        {"['abc", truncated},
        {"['\\u12", truncated},
        {"[/* ]", truncated},
        {"[1e+]", "Invalid number '1e+'"},
        {"[1e999]", "Invalid number '1e999'"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Tokens(text); }, Fails<JsonException>(message)) << text;
    }
}

TEST(JsonReader, CommentsAndSingleQuotesCanBeForbidden) {
    JsonReader comment("[/**/]");
    comment.SetAllowComments(false);
    EXPECT_THAT([&] { Tokens(comment); }, Fails<JsonException>("Invalid character '/'"));

    JsonReader quote("['a']");
    quote.SetAllowSingleQuotedStrings(false);
    EXPECT_THAT([&] { Tokens(quote); }, Fails<JsonException>("Invalid character '''"));
}

TEST(JsonReader, ReadsOneValueAfterAnother) {
    std::istringstream stream("{} [[]]");
    JsonReader reader(stream);
    std::string ends;
    while (reader.Read()) ends += reader.EndOfInput() ? 'I' : reader.EndOfJson() ? 'J' : '-';

    EXPECT_EQ(ends, "-J---I");
    EXPECT_EQ(reader.Token(), JsonToken::None);
    EXPECT_FALSE(reader.Read());
}

TEST(JsonReader, GivesNothingOnceClosed) {
    JsonReader reader("[1,2]");
    ASSERT_TRUE(reader.Read());
    reader.Close();
    reader.SkipContent();
    EXPECT_FALSE(reader.Read());
}

TEST(JsonReader, StopsBeyond512Levels) {
    const auto skip = [](std::size_t depth) {
        JsonReader reader(std::string(depth, '[') + std::string(depth, ']'));
        reader.Read();
        reader.SkipContent();
        return reader.EndOfJson();
    };
    EXPECT_TRUE(skip(512));
    EXPECT_THAT([&] { skip(513); }, Fails<JsonException>("512"));
}

}  // namespace
}  // namespace overture
