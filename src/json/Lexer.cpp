#include "json/Lexer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "engine/base/Strings.h"
#include "json/JsonException.h"

namespace overture {
namespace {

/// Strings are scanned a word at a time.
using Word = std::uint64_t;
static_assert(std::endian::native == std::endian::little);

constexpr char32_t kEndOfInput = 0xFFFF;

/// Marks the high bit of the word's first byte that equals `byte`. Later marks mean nothing.
constexpr Word Mark(Word word, char byte) {
    constexpr Word kOnes = ~Word{0} / 0xFF;
    const Word difference = word ^ (kOnes * static_cast<unsigned char>(byte));
    return (difference - kOnes) & ~difference & (kOnes << 7);
}

constexpr bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

constexpr bool IsSpace(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

std::string PaddedCopy(std::string_view text) {
    std::string copy;
    copy.reserve(text.size() + sizeof(Word));
    copy = text;
    if (!engine::IsValidUtf8(copy)) copy = engine::ValidUtf8(copy);
    copy.append(sizeof(Word), '\0');
    return copy;
}

}  // namespace

Lexer::Lexer(std::string_view text)
    : text_(PaddedCopy(text)), cursor_(text_.data()), end_(cursor_ + text_.size() - sizeof(Word)) {}

ParserToken Lexer::ScanToken() {
    if (IsDigit(*cursor_)) return ScanNumber();
    for (;; SkipComment()) {
        while (IsSpace(*cursor_)) ++cursor_;
        if (*cursor_ != '/' || !allowComments) break;
    }

    switch (*cursor_) {
        case '"':
        case ',':
        case ':':
        case '[':
        case ']':
        case '{':
        case '}': return static_cast<ParserToken>(*cursor_++);
        case 't': return ScanWord("true", ParserToken::True);
        case 'f': return ScanWord("false", ParserToken::False);
        case 'n': return ScanWord("null", ParserToken::Null);
        case '\'':
            if (!allowSingleQuotedStrings) RefuseCharacter();
            ++cursor_;
            return ParserToken::Quote;
        default: return cursor_ == end_ ? ParserToken::End : ScanNumber();
    }
}

ParserToken Lexer::ScanNumber() {
    const char* start = cursor_;
    if (*cursor_ == '-') ++cursor_;
    if (*cursor_ != '0') {
        SkipDigits();
    } else if (++cursor_ == end_) {
        RefuseCharacter();
    }

    const char* endOfWhole = cursor_;
    if (*cursor_ == '.') {
        ++cursor_;
        SkipDigits();
    }
    if (*cursor_ == 'e' || *cursor_ == 'E') {
        ++cursor_;
        const bool hasSign = *cursor_ == '+' || *cursor_ == '-';
        if (hasSign) ++cursor_;
        // A sign without digits is still a number token; the reader refuses it as a whole.
        if (!hasSign || IsDigit(*cursor_)) SkipDigits();
    }

    const char next = *cursor_;
    if (next != ',' && next != ']' && next != '}' && !IsSpace(next) && cursor_ != end_) RefuseCharacter();
    number_ = {start, cursor_};
    numberIsWhole_ = cursor_ == endOfWhole;
    return ParserToken::Number;
}

void Lexer::SkipDigits() {
    if (!IsDigit(*cursor_)) RefuseCharacter();
    char* at = cursor_;
    while (IsDigit(*++at)) {
    }
    cursor_ = at;
}

ParserToken Lexer::ScanWord(std::string_view word, ParserToken token) {
    for (const char expected : word) {
        if (*cursor_ != expected) RefuseCharacter();
        ++cursor_;
    }
    return token;
}

void Lexer::SkipComment() {
    ++cursor_;
    if (*cursor_ != '/' && *cursor_ != '*') RefuseCharacter();
    const std::string_view closing = *cursor_++ == '/' ? "\n" : "*/";
    const std::string_view rest(cursor_, end_);
    const std::size_t found = rest.find(closing);
    cursor_ += found == std::string_view::npos ? rest.size() : found + closing.size();
}

bool Lexer::TakeString(std::string_view& content) {
    const char quote = cursor_[-1];
    char* const start = cursor_;
    SkipPlainCharacters(quote);

    // An escape is longer than what it stands for, so the content closes up behind the cursor.
    char* out = cursor_;
    while (*cursor_ != quote) {
        if (cursor_ == end_) return false;
        if (*cursor_ != '\\') {
            *out++ = *cursor_++;
        } else if (!TakeEscape(out)) {
            return false;
        }
        const char* run = cursor_;
        SkipPlainCharacters(quote);
        std::memmove(out, run, cursor_ - run);
        out += cursor_ - run;
    }
    ++cursor_;
    content = {start, out};
    return true;
}

void Lexer::SkipPlainCharacters(char quote) {
    for (char* at = cursor_;; at += sizeof(Word)) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        if (const Word marks = Mark(word, quote) | Mark(word, '\\') | Mark(word, '\0')) {
            cursor_ = at + std::countr_zero(marks) / 8;
            return;
        }
    }
}

bool Lexer::TakeEscape(char*& out) {
    constexpr std::string_view kLetters = "\"'/\\bfnrt";
    constexpr std::string_view kMeanings = "\"'/\\\b\f\n\r\t";
    if (cursor_[1] != 'u') {
        const std::size_t found = kLetters.find(*++cursor_);
        if (found == std::string_view::npos) RefuseCharacter();
        ++cursor_;
        *out++ = kMeanings[found];
        return true;
    }

    char32_t character = 0;
    if (!TakeUnit(character)) return false;
    if (char* const second = cursor_; IsHighSurrogate(character) && second[0] == '\\' && second[1] == 'u') {
        char32_t low = 0;
        if (!TakeUnit(low)) return false;
        if (IsLowSurrogate(low)) {
            character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
        } else {
            cursor_ = second;
        }
    }
    std::string encoded;
    engine::AppendCharacter(encoded,
                            IsHighSurrogate(character) || IsLowSurrogate(character) ? 0xFFFD : character);
    out = std::ranges::copy(encoded, out).out;
    return true;
}

bool Lexer::TakeUnit(char32_t& unit) {
    char* const digits = cursor_ + 2;
    std::uint16_t number = 0;
    cursor_ = digits + (std::from_chars(digits, digits + 4, number, 16).ptr - digits);
    unit = number;
    if (cursor_ == digits + 4) return true;
    if (cursor_ != end_) RefuseCharacter();
    return false;
}

void Lexer::RefuseCharacter() const {
    std::string_view rest(cursor_, end_);
    throw JsonException(rest.empty() ? kEndOfInput : engine::TakeCharacter(rest));
}

}  // namespace overture
