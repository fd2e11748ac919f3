#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace overture {

/// What the lexer finds. Punctuation stands for itself, under its character's code.
enum class ParserToken : std::int32_t {
    Quote = '"',
    Comma = ',',
    Colon = ':',
    ArrayStart = '[',
    ArrayEnd = ']',
    ObjectStart = '{',
    ObjectEnd = '}',
    None = 65536,
    Number,
    True,
    False,
    Null,
    End,
};

/// Cuts a text into the tokens that `JsonReader` parses. Throws `JsonException` at a character that cannot
/// stand where it does.
///
/// It works on a copy of the text. Escapes are resolved within that copy, and malformed UTF-8 in a string
/// becomes U+FFFD, so every view that it hands out is good for as long as it lives.
class Lexer {
public:
    explicit Lexer(std::string_view text);
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    bool allowComments = true;
    bool allowSingleQuotedStrings = true;

    /// After a `Quote` of either sort, call `TakeString` before asking for another token.
    ParserToken NextToken() {
        // One look-up in place of a jump through a table, since punctuation is most of what comes.
        const auto character = static_cast<unsigned char>(*cursor_);
        if (!kIsPunctuation[character]) return ScanToken();
        ++cursor_;
        return static_cast<ParserToken>(character);
    }

    /// The content up to the closing quote, which is consumed. False if the input ends first.
    bool TakeString(std::string_view& content);

    /// Of the last `Number`: its text, and its value where it is spelled as an integer that fits 64 signed
    /// bits, or as a decimal that a double holds exactly with a power of ten that one holds too. Any other
    /// number is left to the caller, with its text.
    std::string_view NumberText() const { return number_; }
    enum class NumberKind : std::uint8_t { Integer, Double, Other };
    NumberKind NumberKindOf() const { return numberKind_; }
    std::int64_t IntegerValue() const { return integer_; }
    double DoubleValue() const { return double_; }

private:
    static constexpr std::array<bool, 256> kIsPunctuation = [] {
        std::array<bool, 256> punctuation{};
        for (const char character : std::string_view("\",:[]{}")) punctuation[character] = true;
        return punctuation;
    }();

    ParserToken ScanToken();
    ParserToken ScanNumber();
    ParserToken ScanWord(std::string_view word, ParserToken token);
    void SkipComment();
    struct Digits {
        std::uint64_t value = 0;
        /// Without the zeros before the first other digit.
        int count = 0;
    };
    void SkipDigits(Digits& digits);
    /// The rest of `TakeString` from where the content stops standing for itself.
    bool TakeStringFrom(char* start, char* read, std::string_view& content);
    /// Moves `read` over the escape of a 16-bit unit that it stands on, or two for a pair of surrogates, and
    /// puts the character at `write`. False if the input ends within it.
    bool TakeUnicodeEscape(char*& read, char*& write);
    bool TakeUnit(char*& read, char32_t& unit);
    /// At the first malformed UTF-8, continues on a copy of the rest of the text in which it has become
    /// U+FFFD, with the string's content so far, from `start` to `write`, in front.
    void Repair(char*& start, char*& read, char*& write);
    [[noreturn]] void RefuseCharacter(const char* at) const;

    /// Ends in a run of zero bytes, at which every scan stops without a test of its own.
    std::string text_;
    /// Texts that were repaired and replaced, kept for the views into them.
    std::vector<std::string> retired_;
    char* cursor_;
    const char* end_;
    std::string_view number_;
    NumberKind numberKind_ = NumberKind::Other;
    std::int64_t integer_ = 0;
    double double_ = 0;
};

}  // namespace overture
