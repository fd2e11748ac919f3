#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
/// It works on a copy of the text in which malformed UTF-8 has become U+FFFD. Escapes are resolved within
/// that copy, so every view that it hands out is good for as long as it lives.
class Lexer {
public:
    explicit Lexer(std::string_view text);
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    bool allowComments = true;
    bool allowSingleQuotedStrings = true;

    /// After a `Quote` of either sort, call `TakeString` before asking for another token.
    ParserToken NextToken() {
        switch (const char character = *cursor_) {
            case '"':
            case ',':
            case ':':
            case '[':
            case ']':
            case '{':
            case '}': ++cursor_; return static_cast<ParserToken>(character);
            default: return ScanToken();
        }
    }

    /// The content up to the closing quote, which is consumed. False if the input ends first.
    bool TakeString(std::string_view& content);

    /// Of the last `Number`: its text, and whether that has neither a fraction nor an exponent.
    std::string_view NumberText() const { return number_; }
    bool NumberIsWhole() const { return numberIsWhole_; }

private:
    ParserToken ScanToken();
    ParserToken ScanNumber();
    ParserToken ScanWord(std::string_view word, ParserToken token);
    void SkipComment();
    void SkipDigits();
    void SkipPlainCharacters(char quote);
    bool TakeEscape(char*& out);
    bool TakeUnit(char32_t& unit);
    [[noreturn]] void RefuseCharacter() const;

    /// Ends in a run of zero bytes, at which every scan stops without a test of its own.
    std::string text_;
    char* cursor_;
    const char* end_;
    std::string_view number_;
    bool numberIsWhole_ = false;
};

}  // namespace overture
