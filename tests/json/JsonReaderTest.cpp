/*
 * Feeds JSON texts to JsonReader and checks the tokens, values and error messages that come back.
 * The two Tokens functions flatten a whole read into one line of words, so tables of texts and
 * expected words can carry many of the tests; the others ask the reader itself for its text,
 * numbers and end flags. An exception leaves Tokens before it returns, so a refused text shows as
 * its message and not as a partial list. Random texts come from generators with constant seeds, so
 * a failing round comes back on the next run.
 */
#include <algorithm>
#include <charconv>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "json/JsonReader.h"
#include "support/Throws.h"

namespace overture {
namespace {

using namespace std::string_literals;
using test::Fails;

/// All tokens, a word each: the kind's mark, then the value.
std::string Tokens(JsonReader& reader) {
    // Indexed by the numeric value of the token, so the marks must stand in the order of
    // JsonToken. A mark runs straight into its value: the integer 1 becomes i1 and true becomes
    // bTrue, while a bracket or null, whose value adds no text, stays as it is.
    constexpr const char* kMarks[] = {"?", "{", "name:", "}", "[", "]", "i", "l", "d", "s:", "b", "null"};
    std::string words;
    while (reader.Read()) {
        // The inner parentheses join mark and value into a string first; without them the sum
        // would start with two character pointers, which cannot be added.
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
    // Whole numbers take the narrowest kind that holds them: 2147483647 is an i, one more is an l,
    // and 9223372036854775808 is a d. A number too small for a double becomes 0. Half a surrogate
    // pair turns into U+FFFD, as does each byte of a cut-off UTF-8 sequence. A comment left open
    // before the first value ends the input quietly. The s suffix keeps the zero byte inside its
    // texts, where a plain literal would end.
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
        {"[1 /* \xFF */,'\xC0\\n\xF0\x9F'] // \xE4", "[ i1 s:\uFFFD\n\uFFFD\uFFFD ]"},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(Tokens(text), tokens) << text;
}

/// Strings made of pieces whose meanings are known, some of them malformed UTF-8, in runs that end anywhere
/// within or across the blocks in which strings are scanned, before and after the first escape.
TEST(JsonReader, TakesEveryStringWhateverItHolds) {
    // Raw spelling, then what the reader must make of it. Malformed UTF-8 gives one U+FFFD for
    // each byte: two for the overlong C0 80, three for the encoded surrogate ED A0 80, four for F4
    // 90 80 80, which lies above U+10FFFF. The pieces can be joined in any order because none
    // starts with a continuation byte; one that did could complete the cut-off sequence before it
    // and change the meaning of both.
    const std::pair<std::string, std::string> pieces[] = {
        {"a", "a"},
        {"0123456789abcdefghijklmnopqrstuvwxyz", "0123456789abcdefghijklmnopqrstuvwxyz"},
        {"中", "中"},
        {"é", "é"},
        {"😀", "😀"},
        {R"(\n)", "\n"},
        {R"(\")", "\""},
        {R"(\\)", "\\"},
        {R"(\u0041)", "A"},
        {R"(\ud83d\ude00)", "😀"},
        {"\xFF", "\uFFFD"},
        {"\xE4\xB8", "\uFFFD\uFFFD"},
        {"\xC0\x80", "\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x9F\x98", "\uFFFD\uFFFD\uFFFD"},
    };
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string text = "[", expected = "[";
        // Three strings in a row let the second and third start at offsets that depend on the
        // lengths before them.
        for (int string = 0; string < 3; ++string) {
            text += string ? ",\"" : "\"";
            expected += " s:";
            // Zero to eleven pieces, so empty strings occur as well.
            for (auto count = random() % 12; count > 0; --count) {
                const auto& [raw, meaning] = pieces[random() % std::size(pieces)];
                text += raw;
                expected += meaning;
            }
            text += '"';
        }
        EXPECT_EQ(Tokens(text + "]"), expected + " ]") << text;
    }
}

/// Texts that end in each kind of token, read from memory that ends with them. A first string of every
/// length before them and whitespace of every length behind a sound one move the point where the lexer stops
/// reading in place across the ending. Under the address sanitizer, a byte read beyond the text fails the
/// test.
TEST(JsonReader, ReadsEachEndingWhereverItStopsReadingInPlace) {
    // The wide text is 120 bytes of three-byte characters, so blocks of 16 or 32 bytes end in the
    // middle of some of them.
    const std::string longText(100, 'x'), longWide = [] {
        std::string wide;
        for (int i = 0; i < 40; ++i) wide += "中";
        return wide;
    }();
    // The leading mark tells an expected exception from expected tokens, none of which begin with
    // it.
    const std::string truncated = "!Input doesn't evaluate to proper JSON text";
    const std::string endOfInput = "!Invalid character '\uFFFF' in input string";
    // Where a text breaks off decides its message. Inside a string, a comment or the digits of 12
    // it counts as truncated; after a backslash or within a literal such as tru, the missing
    // character is reported as U+FFFF.
    const std::pair<std::string, std::string> endings[] = {
        {R"("abc"])", "s:abc ]"},
        {"\"" + longText + "\"]", "s:" + longText + " ]"},
        {"\"" + longWide + "\"]", "s:" + longWide + " ]"},
        {R"("a\nb\u00e9\ud83d\ude00"])", "s:a\nbé😀 ]"},
        {"\"" + longText + "\\t" + longText + "\"]", "s:" + longText + "\t" + longText + " ]"},
        {"'\xFF" + longText + "\xE4']", "s:\uFFFD" + longText + "\uFFFD ]"},
        {"123456789012345678901234567890]", "d1.2345678901234568e+29 ]"},
        {"-12.5e-3]", "d-0.0125 ]"},
        {"{\"a\":true,\"b\":null}]", "{ name:a bTrue name:b null } ]"},
        {"false] // the end", "bFalse ]"},
        {"[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],{}]",
         "[ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] [ ] { } ]"},
        {"\"abc", truncated},
        {"\"" + longText + "\\", endOfInput},
        {"\"\\u12", truncated},
        {"12", truncated},
        {"tru", endOfInput},
        {"1 /* " + longText, truncated},
    };
    for (const auto& [ending, tokens] : endings) {
        const bool isSound = !tokens.starts_with('!');
        for (std::size_t lead = 0; lead < 80; ++lead) {
            // A broken ending gets no trailing spaces, since they would become part of an open
            // string or stand behind the 12 and so change the case.
            for (std::size_t trail = 0; trail < (isSound ? 80 : 1); ++trail) {
                const std::string text =
                    "[\"" + std::string(lead, 'a') + "\"," + ending + std::string(trail, ' ');
                // A string keeps a terminating zero behind its characters, which would hide a read
                // of one byte too many. This block has exactly the size of the text, so the
                // sanitizer sees such a read.
                const auto exact = std::make_unique_for_overwrite<char[]>(text.size());
                std::ranges::copy(text, exact.get());
                std::string read;
                try {
                    read = Tokens(std::string_view(exact.get(), text.size()));
                } catch (const JsonException& fault) {
                    read = "!"s + fault.what();
                }
                const std::string expected =
                    isSound ? "[ s:" + std::string(lead, 'a') + " " + tokens : tokens;
                // Comparing the beginning alone lets an exception say more after the expected
                // message.
                ASSERT_EQ(read.substr(0, expected.size()), expected) << text;
            }
        }
    }
}

/// Each text that a reader hands out is still what it was when every later token has been read, however the
/// reader came by its text: a name held while its value is read is the natural case.
TEST(JsonReader, WhatItHandsOutLastsAsLongAsTheReader) {
    const std::string longText(100, 'x');
    const std::string text =
        "{\"k\\u00e9y\":\"v\\nal\",'\xFF"
        "bad':['\\t" +
        longText + "', 12.5e3, \"" + longText + "\"], \"\\ud83d\\ude00\":\"plain\"}";
    const std::vector<std::string> expected = {"k\u00e9y", "v\nal",  "\uFFFDbad",  "\t" + longText,
                                               "12.5e3",   longText, "\U0001F600", "plain"};
    const auto readAll = [&](JsonReader& reader) {
        // Views, not copies: they are turned into strings after the last Read, so a buffer that
        // the reader had reused or moved in between would show up as changed text.
        std::vector<std::string_view> held;
        while (reader.Read()) {
            const JsonToken token = reader.Token();
            if (token == JsonToken::PropertyName || token == JsonToken::String ||
                token == JsonToken::Double) {
                // For a double this is the number as spelled, so 12.5e3 is expected and not 12500.
                held.push_back(reader.Text());
            }
        }
        return std::vector<std::string>(held.begin(), held.end());
    };

    // Three sources of text: a view of a string that outlives the reader, a temporary string that
    // dies with its statement, and a JsonText. The braces in the latter two keep the compiler from
    // taking the line for a function declaration.
    JsonReader inPlace(text);
    EXPECT_EQ(readAll(inPlace), expected);
    JsonReader handedOver{std::string(text)};
    EXPECT_EQ(readAll(handedOver), expected);
    JsonReader shared(JsonText{std::string(text)});
    EXPECT_EQ(readAll(shared), expected);
}

/// Numbers that fit the fast ways and numbers that do not: each reads as the integer that it spells, or as
/// the nearest double.
TEST(JsonReader, ReadsEveryNumberExactly) {
    std::mt19937 random(11);
    const auto digits = [&](unsigned count) {
        std::string text;
        for (unsigned i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
        return text;
    };
    // Values at the edges of exactness: 9007199254740993 lies halfway between two doubles, the
    // 64-bit limits are followed by a number one beyond, 1e22 is the largest power of ten that a
    // double holds exactly, and 4.9e-324 is the smallest double above zero.
    std::vector<std::string> numbers = {"9007199254740992.5",
                                        "9007199254740993.0",
                                        "9223372036854775807",
                                        "-9223372036854775808",
                                        "-9223372036854775809",
                                        "18446744073709551616",
                                        "0.1e23",
                                        "1e22",
                                        "1e23",
                                        "4.9e-324",
                                        "0.000000000000000000001"};
    for (int round = 0; round < 3000; ++round) {
        std::string number = random() % 2 ? "-" : "";
        // One to 21 digits, which crosses the 19 digits of the largest 64-bit integer. The first
        // is never 0, because the reader refuses a number such as 01.
        number += static_cast<char>('1' + random() % 9) + digits(random() % 21);
        // A single digit becomes 0 here, which also brings in 0, -0 and fractions like 0.25.
        if (random() % 4 == 0) number = number.substr(0, number.size() - 1) + "0";
        if (random() % 2) number += "." + digits(1 + random() % 20);
        // With at most 21 digits and an exponent of at most 39, the values stay below 1e60 and
        // none overflows.
        if (random() % 3 == 0) number += (random() % 2 ? "e" : "E-") + std::to_string(random() % 40);
        numbers.push_back(number);
    }
    for (const std::string& number : numbers) {
        // A bare number is refused at the top level, hence the array; the first Read takes its
        // bracket.
        JsonReader reader("[" + number + "]");
        reader.Read();
        ASSERT_TRUE(reader.Read()) << number;
        const char* end = number.data() + number.size();
        std::int64_t integer = 0;
        // The standard library decides what is expected. A number counts as an integer if it fits
        // 64 bits and is used up to its end: 12.5 stops at the point and 9223372036854775808 is
        // out of range, so both are compared as doubles.
        if (const auto read = std::from_chars(number.data(), end, integer);
            read.ec == std::errc() && read.ptr == end) {
            EXPECT_EQ(reader.Token(), std::in_range<std::int32_t>(integer) ? JsonToken::Int : JsonToken::Long)
                << number;
            EXPECT_EQ(reader.Integer(), integer) << number;
        } else {
            double expected = 0;
            std::from_chars(number.data(), end, expected);
            EXPECT_EQ(reader.Token(), JsonToken::Double) << number;
            EXPECT_EQ(reader.Double(), expected) << number;
        }
    }
}

TEST(JsonReader, NamesWhatItRefuses) {
    // Names the first character that cannot go on, whole even if it takes several bytes. A
    // malformed byte appears as U+FFFD and the end of the text as U+FFFF.
    const auto character = [](const std::string& c) {
        return "Invalid character '" + c + "' in input string";
    };
    // Literals and numbers go by a name, punctuation by its decimal character code: 93 for a
    // closing bracket, 125 for a closing brace, 44 for a comma. A string gives 34, the double
    // quote, even when it was written in single quotes.
    const auto token = [](const std::string& t) { return "Invalid token '" + t + "' in input string"; };
    const std::string truncated = "Input doesn't evaluate to proper JSON text";
    // The fault shows where reading stops, not where the mistake began: in [01] the 0 is already a
    // complete number, so the 1 is refused, and [tru] fails at the bracket. A comment directly
    // behind a number is refused, though one after a space is fine. A malformed or overflowing
    // exponent is noticed on conversion, so that message quotes the whole number.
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
        {"[\xFF]", character("\uFFFD")},
        {"['\\\xE4\xB8']", character("\uFFFD")},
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
    // Both liberties are on by default, as the tests above rely on them. The setters come before
    // the first Read, and a forbidden opening character is then refused like any stray one.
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
    // The reader stands inside an array whose closing bracket it will no longer deliver, so
    // skipping has to give up instead of waiting for it.
    reader.SkipContent();
    EXPECT_FALSE(reader.Read());
}

TEST(JsonReader, StopsBeyond512Levels) {
    const auto skip = [](std::size_t depth) {
        // Skipping from the outermost bracket visits every level, so a depth of 512 reaches the
        // end of the value and 513 throws on the way down.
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
