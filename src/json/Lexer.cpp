#include "json/Lexer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Strings.h"
#include "json/JsonException.h"

namespace overture {
namespace {

constexpr char32_t kEndOfInput = 0xFFFF;

// Texts are scanned a block at a time: 16 bytes where SSE2 is sure to be there, else a 64-bit word.
#if defined(__SSE2__)
constexpr std::size_t kBlock = 16;

/// The positions, one bit each, of the block's bytes that a string's plain run stops at: the quote, a
/// backslash, a zero byte, and any byte beyond ASCII.
unsigned Stops(const char* block, char quote) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i ends =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(quote)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    const __m128i stops = _mm_or_si128(_mm_or_si128(ends, _mm_cmpeq_epi8(bytes, _mm_setzero_si128())), bytes);
    return static_cast<unsigned>(_mm_movemask_epi8(stops));
}

int FirstOf(unsigned marks) {
    return std::countr_zero(marks);
}
#else
constexpr std::size_t kBlock = 8;
using Word = std::uint64_t;
static_assert(std::endian::native == std::endian::little);
constexpr Word kOnes = ~Word{0} / 0xFF;
constexpr Word kHighBits = kOnes << 7;

Word Load(const char* block) {
    Word word;
    std::memcpy(&word, block, sizeof word);
    return word;
}

/// The high bit of each byte that equals `byte`, exact up to the first.
constexpr Word Mark(Word word, char byte) {
    const Word difference = word ^ (kOnes * static_cast<unsigned char>(byte));
    return (difference - kOnes) & ~difference & kHighBits;
}

Word Stops(const char* block, char quote) {
    const Word word = Load(block);
    return Mark(word, quote) | Mark(word, '\\') | Mark(word, '\0') | (word & kHighBits);
}

int FirstOf(Word marks) {
    return std::countr_zero(marks) / 8;
}
#endif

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

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Past the well-formed UTF-8 character that starts with a byte above ASCII; null if it is malformed. Reads
/// at most four bytes, which zero bytes behind the text make safe, since a zero byte ends any character.
const unsigned char* PastCharacter(const unsigned char* at) {
    // Most often three bytes from a lead of E1 to EC, EE or EF, which takes any two continuation bytes.
    std::uint32_t four;
    std::memcpy(&four, at, sizeof four);
    static_assert(std::endian::native == std::endian::little);
    if ((four & 0xC0C0F0) == 0x8080E0 && (0xDFFE >> (four & 0xF) & 1)) return at + 3;

    const unsigned char lead = at[0];
    if (lead < 0xC2) return nullptr;
    if (lead < 0xE0) return IsContinuation(at[1]) ? at + 2 : nullptr;
    // Neither surrogates, nor a character that fewer bytes could spell, nor one beyond U+10FFFF.
    const unsigned char lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (at[1] < lowest || at[1] > highest || !IsContinuation(at[2])) return nullptr;
    if (lead < 0xF0) return at + 3;
    return lead < 0xF5 && IsContinuation(at[3]) ? at + 4 : nullptr;
}

// Digits are taken eight at a time. In a word of eight characters, the first is the lowest byte.
static_assert(std::endian::native == std::endian::little);

/// How many of the eight characters are digits before the first that is not.
int DigitsAtFront(std::uint64_t eight) {
    constexpr std::uint64_t kHighNibbles = 0xF0F0'F0F0'F0F0'F0F0, kDigitNibbles = 0x3030'3030'3030'3030;
    // A digit has 3 in its high nibble, before and after adding 6; a carry out of a byte comes only from a
    // byte that is no digit itself.
    const std::uint64_t others = ((eight & kHighNibbles) ^ kDigitNibbles) |
                                 (((eight + 0x0606'0606'0606'0606) & kHighNibbles) ^ kDigitNibbles);
    return others ? std::countr_zero(others) / 8 : 8;
}

/// The value of the first `count` of the eight characters, which are digits.
std::uint64_t DigitsValue(std::uint64_t eight, int count) {
    if (count == 0) return 0;
    // Moved to the top, with zeros in front, and then added up in pairs, fours and eights.
    std::uint64_t value = (eight - 0x3030'3030'3030'3030) << (8 * (8 - count));
    value = (value * (10 * 256 + 1)) >> 8 & 0x00FF'00FF'00FF'00FF;
    value = (value * (100 * 65536 + 1)) >> 16 & 0x0000'FFFF'0000'FFFF;
    return (value * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

constexpr std::array<std::uint64_t, 9> kPowersOfTen = {1,       10,        100,        1'000,      10'000,
                                                       100'000, 1'000'000, 10'000'000, 100'000'000};

/// Past the run of well-formed characters beyond ASCII that starts there, up to the first that is malformed.
/// Out of line, since most strings are ASCII and would pay for the registers that it takes.
[[gnu::noinline]] const char* PastCharacters(const char* at) {
    auto* next = reinterpret_cast<const unsigned char*>(at);
    while (*next >= 0x80) {
        const unsigned char* past = PastCharacter(next);
        if (!past) break;
        next = past;
    }
    return at + (next - reinterpret_cast<const unsigned char*>(at));
}

/// Past the characters of a string that stand for themselves. Stops at the quote, a backslash, a zero byte
/// and malformed UTF-8, and anywhere once it has reached `limit`. It reads a block at a time, from at most a
/// few bytes past `limit`, and passes a run of characters beyond ASCII only from before it.
[[gnu::always_inline]] const char* PastPlain(const char* at, const char* limit, char quote) {
    for (;;) {
        auto stops = Stops(at, quote);
        while (!stops) {
            at += kBlock;
            if (at >= limit) return at;
            stops = Stops(at, quote);
        }
        at += FirstOf(stops);
        if (static_cast<unsigned char>(*at) < 0x80 || at >= limit) return at;
        at = PastCharacters(at);
        if (static_cast<unsigned char>(*at) >= 0x80) return at;
    }
}

/// The zero bytes behind the tail: any scan stops at the first, and what it reads at once beyond that stays
/// within them.
constexpr std::size_t kPadding = 2 * kBlock;

/// How near the end of the caller's text the limit may come: room for a scan that stands a few bytes past it
/// to read what it reads at once, be that a block, eight digits or the twelve bytes of a pair of unit
/// escapes.
constexpr std::ptrdiff_t kTail = 64;

/// The bytes that the lexer passes in runs without a look for the end: punctuation, whitespace, the
/// characters of a number, and characters beyond ASCII. Any other byte stops each of those runs.
constexpr std::array<bool, 256> kRunBytes = [] {
    std::array<bool, 256> run{};
    for (const char character : std::string_view("\",:[]{} \t\n\v\f\r0123456789.eE+-")) run[character] = true;
    for (std::size_t beyondAscii = 0x80; beyondAscii < run.size(); ++beyondAscii) run[beyondAscii] = true;
    return run;
}();

/// For each letter that may follow a backslash, what the escape stands for; zero for any other byte.
constexpr std::array<char, 256> kEscapeMeanings = [] {
    std::array<char, 256> escapes{};
    for (const char same : {'"', '\'', '/', '\\'}) escapes[same] = same;
    escapes['b'] = '\b';
    escapes['f'] = '\f';
    escapes['n'] = '\n';
    escapes['r'] = '\r';
    escapes['t'] = '\t';
    return escapes;
}();

/// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = [] {
    std::array<double, 23> powers{};
    double power = 1;
    for (double& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

}  // namespace

LiteralName::LiteralName(std::string_view name) {
    const auto standsForItself = [](char character) {
        return character >= ' ' && character <= '~' && character != '"' && character != '\'' &&
               character != '\\';
    };
    if (name.empty() || name.size() >= bytes_.size() || !std::ranges::all_of(name, standsForItself)) return;
    std::ranges::copy(name, bytes_.begin());
    size_ = static_cast<std::uint8_t>(name.size());
}

bool Lexer::IsAt(const LiteralName& name, const char* at) {
#if defined(__SSE2__)
    const auto load = [](const char* bytes) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    };
    const auto same =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load(at), load(name.bytes_.data()))));
    const unsigned wanted = (1U << name.size_) - 1;
    return (same & wanted) == wanted;
#else
    return std::memcmp(at, name.bytes_.data(), name.size_) == 0;
#endif
}

Lexer::Lexer(std::string_view text)
    : cursor_(text.data()), end_(text.data() + text.size()), limit_(text.data()) {
    for (std::ptrdiff_t at = std::ssize(text) - kTail; at >= 0; --at) {
        if (!kRunBytes[static_cast<unsigned char>(text[at])]) {
            limit_ = text.data() + at + 1;
            break;
        }
    }
    // A short text, or one of punctuation and numbers alone, is read from a copy.
    if (limit_ == cursor_) MoveToTail(cursor_, '\0');
}

void Lexer::MoveToTail(const char* from, char before) {
    tail_.reserve(1 + (end_ - from) + kPadding);
    tail_.assign(1, before).append(from, end_).append(kPadding, '\0');
    cursor_ = tail_.data() + 1;
    end_ = cursor_ + (end_ - from);
    limit_ = tail_.data() + tail_.size();
}

std::string& Lexer::NewRewriteBlock(std::size_t size) {
    constexpr std::size_t kRewriteBlock = 16 << 10;
    const std::string_view begun =
        rewriteBlock_ ? std::string_view(*rewriteBlock_).substr(rewriteStart_) : std::string_view();
    std::string& block = rewritten_.emplace_back();
    block.reserve(std::max(kRewriteBlock, 2 * (begun.size() + size)));
    block.append(begun);
    rewriteBlock_ = &block;
    rewriteStart_ = 0;
    return block;
}

ParserToken Lexer::ScanToken() {
    const ParserToken token = IsDigit(*cursor_) ? ScanNumber() : ScanPastSpace();
    // A word, a quote or a comment may have reached the limit.
    if (cursor_ >= limit_) MoveToTail(cursor_, cursor_[-1]);
    return token;
}

[[gnu::always_inline]] ParserToken Lexer::ScanPastSpace() {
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
            if (!allowSingleQuotedStrings) RefuseCharacter(cursor_);
            ++cursor_;
            return ParserToken::Quote;
        default: return cursor_ == end_ ? ParserToken::End : ScanNumber();
    }
}

[[gnu::always_inline]] ParserToken Lexer::ScanNumber() {
    const char* start = cursor_;
    const bool negative = *cursor_ == '-';
    if (negative) ++cursor_;

    // The digits are gathered while they are passed; past 19 of them the value is left to the caller.
    Digits digits;
    if (*cursor_ != '0') {
        SkipDigits(digits);
    } else if (++cursor_ == end_) {
        RefuseCharacter(cursor_);
    }
    const bool isWhole = *cursor_ != '.' && *cursor_ != 'e' && *cursor_ != 'E';
    int exponent = 0;
    if (*cursor_ == '.') {
        const char* fraction = ++cursor_;
        SkipDigits(digits);
        exponent -= static_cast<int>(cursor_ - fraction);
    }
    bool exponentIsSound = true;
    if (*cursor_ == 'e' || *cursor_ == 'E') {
        ++cursor_;
        const bool isNegative = *cursor_ == '-';
        const bool hasSign = isNegative || *cursor_ == '+';
        if (hasSign) ++cursor_;
        // A sign without digits is still a number token; the reader refuses it as a whole.
        exponentIsSound = IsDigit(*cursor_);
        if (!hasSign || exponentIsSound) {
            Digits power;
            SkipDigits(power);
            exponentIsSound = power.count <= 4;
            exponent += isNegative ? -static_cast<int>(power.value) : static_cast<int>(power.value);
        }
    }

    const char next = *cursor_;
    if (next != ',' && next != ']' && next != '}' && !IsSpace(next) && cursor_ != end_)
        RefuseCharacter(cursor_);
    number_ = {start, cursor_};
    numberKind_ = NumberKind::Other;
    if (isWhole) {
        const std::uint64_t limit = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + negative;
        if (digits.count <= 19 && digits.value <= limit) {
            numberKind_ = NumberKind::Integer;
            integer_ = static_cast<std::int64_t>(negative ? 0 - digits.value : digits.value);
        }
    } else if (exponentIsSound && digits.count <= 19 && digits.value <= std::uint64_t{1} << 53 &&
               std::abs(exponent) < std::ssize(kExactPowers)) {
        // Both are exact, so the one rounding of the product or quotient gives the nearest double.
        const double value = static_cast<double>(digits.value);
        double_ = exponent < 0 ? value / kExactPowers[-exponent] : value * kExactPowers[exponent];
        if (negative) double_ = -double_;
        numberKind_ = NumberKind::Double;
    }
    return ParserToken::Number;
}

void Lexer::SkipDigits(Digits& digits) {
    if (!IsDigit(*cursor_)) RefuseCharacter(cursor_);
    const char* at = cursor_;
    // Zeros before the first other digit take no place among the 19.
    if (digits.value == 0) {
        while (*at == '0') ++at;
    }
    std::uint64_t value = digits.value;
    const char* first = at;
    for (int run = 8; run == 8; at += run) {
        std::uint64_t eight;
        std::memcpy(&eight, at, sizeof eight);
        run = DigitsAtFront(eight);
        value = value * kPowersOfTen[run] + DigitsValue(eight, run);
    }
    digits.value = value;
    digits.count += static_cast<int>(at - first);
    cursor_ = at;
}

ParserToken Lexer::ScanWord(std::string_view word, ParserToken token) {
    for (const char expected : word) {
        if (*cursor_ != expected) RefuseCharacter(cursor_);
        ++cursor_;
    }
    return token;
}

void Lexer::SkipComment() {
    ++cursor_;
    if (*cursor_ != '/' && *cursor_ != '*') RefuseCharacter(cursor_);
    const std::string_view closing = *cursor_++ == '/' ? "\n" : "*/";
    const std::string_view rest(cursor_, end_);
    const std::size_t found = rest.find(closing);
    cursor_ += found == std::string_view::npos ? rest.size() : found + closing.size();
    if (cursor_ >= limit_) MoveToTail(cursor_, cursor_[-1]);
}

// Out of line, so that the reader's other tokens do not pay for the registers that the scan takes.
[[gnu::noinline]] bool Lexer::TakeString(std::string_view& content) {
    const char* const start = cursor_;
    const char quote = start[-1];
    const char* const stop = PastPlain(start, limit_, quote);
    if (*stop != quote || stop + 1 >= limit_) return TakeStringFrom(start, stop, content);
    cursor_ = stop + 1;
    content = {start, stop};
    return true;
}

bool Lexer::TakeStringFrom(const char* start, const char* read, std::string_view& content) {
    const char quote = start[-1];
    rewriteStart_ = rewriteBlock_ ? rewriteBlock_->size() : 0;
    RoomToRewrite(read - start).append(start, read - start);
    // Past the limit, the string is taken from the tail; before it, an escape can be read whole.
    while (read + 1 < limit_) {
        if (*read == quote) {
            cursor_ = read + 1;
            content = std::string_view(*rewriteBlock_).substr(rewriteStart_);
            return true;
        }
        if (*read == '\\' && read[1] != 'u') {
            const char meaning = kEscapeMeanings[static_cast<unsigned char>(read[1])];
            if (!meaning) RefuseCharacter(read + 1);
            RoomToRewrite(1) += meaning;
            read += 2;
        } else if (*read == '\\') {
            if (!TakeUnicodeEscape(read)) return false;
        } else if (static_cast<unsigned char>(*read) >= 0x80) {
            std::string_view rest(read, end_);
            engine::AppendCharacter(RoomToRewrite(4), engine::TakeCharacter(rest));
            read = rest.data();
        } else if (read == end_) {
            return false;
        } else {
            // A zero byte within the text.
            RoomToRewrite(1) += *read++;
        }
        const char* const plain = PastPlain(read, limit_, quote);
        RoomToRewrite(plain - read).append(read, plain - read);
        read = plain;
    }
    return TakeStringFromTail(content);
}

bool Lexer::TakeStringFromTail(std::string_view& content) {
    MoveToTail(cursor_, cursor_[-1]);
    return TakeString(content);
}

bool Lexer::TakeUnicodeEscape(const char*& read) {
    char32_t character = 0;
    if (!TakeUnit(read, character)) return false;
    if (const char* const second = read;
        IsHighSurrogate(character) && second[0] == '\\' && second[1] == 'u') {
        char32_t low = 0;
        if (!TakeUnit(read, low)) return false;
        if (IsLowSurrogate(low)) {
            character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
        } else {
            read = second;
        }
    }
    engine::AppendCharacter(RoomToRewrite(4),
                            IsHighSurrogate(character) || IsLowSurrogate(character) ? 0xFFFD : character);
    return true;
}

bool Lexer::TakeUnit(const char*& read, char32_t& unit) {
    const char* const digits = read + 2;
    std::uint16_t number = 0;
    const char* const stop = std::from_chars(digits, digits + 4, number, 16).ptr;
    unit = number;
    if (stop == digits + 4) {
        read = digits + 4;
        return true;
    }
    if (stop != end_) RefuseCharacter(stop);
    return false;
}

void Lexer::RefuseCharacter(const char* at) const {
    std::string_view rest(at, end_);
    throw JsonException(rest.empty() ? kEndOfInput : engine::TakeCharacter(rest));
}

}  // namespace overture
