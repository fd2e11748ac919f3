/*
 * Drives JsonWriter through its output targets, formatting, number and string rules, and its
 * checks of structure. Play turns a short string of steps into calls, so a document such as
 * {a1b[12{}]} fits on one line, and Written gives the text of a single value. The randomised test
 * builds its own expected text beside the writer's, from a constant seed.
 */
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "json/JsonException.h"
#include "json/JsonWriter.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Fails;

/// Brackets open and close, a digit is a value, and a run of one letter is a member name.
void Play(JsonWriter& writer, std::string_view steps) {
    while (!steps.empty()) {
        const char step = steps[0];
        // A name ends where its letter changes, so a1bb[1 gives the name a, the value 1, the name
        // bb, an array and the value 1, while ab gives two names. At the end of the steps the
        // search finds nothing and the run takes all that is left.
        const std::string_view run = steps.substr(0, std::isalpha(step) ? steps.find_first_not_of(step) : 1);
        steps.remove_prefix(run.size());
        switch (step) {
            case '[': writer.WriteArrayStart(); break;
            case ']': writer.WriteArrayEnd(); break;
            case '{': writer.WriteObjectStart(); break;
            case '}': writer.WriteObjectEnd(); break;
            default: std::isdigit(step) ? writer.Write(step - '0') : writer.WritePropertyName(run);
        }
    }
}

std::string Written(auto value) {
    JsonWriter writer;
    // Without this, a value outside an array or object is refused.
    writer.SetValidate(false);
    writer.Write(value);
    return writer.ToString();
}

TEST(JsonWriter, WritesCompactlyToAnyOutput) {
    std::string text = "x=";
    std::ostringstream stream;
    // The writer appends, so what the text already holds stays in front.
    JsonWriter toText(text), toStream(stream);
    Play(toText, "{a1b[12{}]}");
    Play(toStream, "{a1b[12{}]}");

    EXPECT_EQ(text, R"(x={"a":1,"b":[1,2,{}]})");
    EXPECT_EQ("x=" + stream.str(), text);
    EXPECT_EQ(toText.ToString(), "");

    stream.setstate(std::ios::badbit);
    // The document is complete, so without a Reset the next bracket would be refused for that
    // reason and never reach the broken stream.
    toStream.Reset();
    EXPECT_THROW(toStream.WriteArrayStart(), IoError);
}

TEST(JsonWriter, PrettyPrintingIndentsAndPadsToTheWidestNameSoFar) {
    JsonWriter writer;
    writer.SetPrettyPrint(true);
    // The widest name is known only as far as the writing has come: a is written unpadded, and c
    // gets a space because bb went before. Changing the indent applies to levels already open: the
    // 1 stands at 2 x 4 = 8 spaces, the 2 at 2 x 2 = 4.
    Play(writer, "{a1bb[1");
    writer.SetIndentValue(2);
    Play(writer, "2]c3}");
    EXPECT_EQ(writer.ToString(),
              "\n{\n    \"a\": 1,\n    \"bb\": [\n        1,\n    2\n  ],\n  \"c\" : 3\n}");
}

TEST(JsonWriter, DoublesKeep15Digits) {
    // 0.1 + 0.2 loses its seventeenth digit and reads 0.3, and a value that looks whole gets .0 to
    // remain a double. Exponents start below 0.0001 and from 1E+15, which 999999999999999.9
    // reaches by rounding. The largest double needs 17 digits: rounded to 15, it would lie above
    // the range and could not be read back.
    const std::pair<double, const char*> cases[] = {
        {3, "3.0"},
        {-2.5, "-2.5"},
        {0, "0.0"},
        {0.1 + 0.2, "0.3"},
        {0.1f, "0.100000001490116"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {999999999999999, "999999999999999.0"},
        {999999999999999.9, "1E+15"},
        {1e20, "1E+20"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Written(value), text);
    EXPECT_THROW(Written(std::nan("")), JsonException);
    EXPECT_THROW(Written(-HUGE_VAL), JsonException);
}

TEST(JsonWriter, EscapesSparingly) {
    EXPECT_EQ(Written("\t\vé\"\\/\b\f\n\r."), "\"\\t\vé\\\"\\\\/\\b\\f\\n\\r.\"");
}

/// Texts of every length up to a few blocks, with what needs an escape and what looks as if it might
/// anywhere in them; each one also in a writer whose output is already long.
TEST(JsonWriter, EscapesEveryTextTheSameWhereverItsCharactersFall) {
    // Bytes are drawn singly, so halves of é and a lone \xFF occur and have to pass unchanged, as
    // do control characters without a short escape.
    constexpr std::string_view kAlphabet = "ab\"\\\b\t\n\f\r\v\x01\x1F \x7F\xC3\xA9\xFF";
    std::mt19937 random(3);
    JsonWriter longWriter;
    // Unchecked, the writer takes one value after another at the top level and puts commas between
    // them.
    longWriter.SetValidate(false);
    std::string longExpected;
    for (int round = 0; round < 2000; ++round) {
        std::string text, expected = "\"";
        for (auto length = random() % 48; length > 0; --length) {
            const char character = kAlphabet[random() % kAlphabet.size()];
            text += character;
            // The two strings run in parallel: the character at one position is escaped with the
            // letter at the same position.
            constexpr std::string_view kEscaped = "\"\\\b\t\n\f\r", kLetters = "\"\\btnfr";
            const std::size_t escape = kEscaped.find(character);
            expected += escape == std::string_view::npos ? std::string(1, character)
                                                         : std::string{'\\', kLetters[escape]};
        }
        expected += '"';
        EXPECT_EQ(Written(text), expected) << text;
        longWriter.Write(text);
        longExpected += (round ? "," : "") + expected;
    }
    EXPECT_EQ(longWriter.ToString(), longExpected);
}

TEST(JsonWriter, RefusesWhatWouldNotBeJson) {
    const std::pair<const char*, const char*> cases[] = {
        {"[][", "A complete JSON symbol has already been written"},
        {"{]", "Can't close an array here"},
        {"}", "Can't close an object here"},
        {"{}}", "Can't close an object here"},
        {"{[", "Expected a property"},
        {"[a", "Can't add a property here"},
        {"{ab", "Can't add a property here"},
        {"1", "Can't add a value here"},
        {"{1", "Can't add a value here"},
    };
    for (const auto& [steps, message] : cases) {
        JsonWriter writer;
        EXPECT_THAT([&] { Play(writer, steps); }, Fails<JsonException>(message)) << steps;
        // Nothing of the refused steps may remain. Even the mismatched [1} is taken after a Reset.
        writer.Reset();
        Play(writer, "[1}");
        EXPECT_EQ(writer.ToString(), "[1}");
    }
}

TEST(JsonWriter, ACallerMayWriteAnItemItself) {
    JsonWriter writer;
    Play(writer, "[1");
    // These two calls must come before the raw text: they put the comma behind 1 and count the
    // item, so that the 2 gets its comma in turn. No line break appears without pretty printing.
    writer.AddCount();
    writer.PutNewline();
    writer.TextWriter().Write("raw");
    Play(writer, "2]");
    EXPECT_EQ(writer.ToString(), "[1,raw,2]");
}

}  // namespace
}  // namespace overture
