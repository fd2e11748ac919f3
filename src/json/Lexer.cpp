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

void CopyBlock(char* out, const char* block) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(block)));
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

void CopyBlock(char* out, const char* block) {
    std::memcpy(out, block, kBlock);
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
char* PastCharacters(char* at) {
    auto* next = reinterpret_cast<const unsigned char*>(at);
    while (*next >= 0x80) {
        const unsigned char* past = PastCharacter(next);
        if (!past) break;
        next = past;
    }
    return at + (next - reinterpret_cast<const unsigned char*>(at));
}

/// Past the characters of a string that stand for themselves. Stops at the quote, a backslash, a zero byte
/// and malformed UTF-8.
char* PastPlain(char* at, char quote) {
    for (;;) {
        auto stops = Stops(at, quote);
        while (!stops) stops = Stops(at += kBlock, quote);
        at += FirstOf(stops);
        if (static_cast<unsigned char>(*at) < 0x80) return at;
        at = PastCharacters(at);
        if (static_cast<unsigned char>(*at) >= 0x80) return at;
    }
}

/// Copies a run towards the front of the text, to where the content has closed up to. A whole block that is
/// stored behind where it was read overwrites only what has been read.
char* CopyForward(const char* from, const char* to, char* out) {
    for (; to - from >= std::ptrdiff_t{kBlock}; from += kBlock, out += kBlock) CopyBlock(out, from);
    while (from != to) *out++ = *from++;
    return out;
}

constexpr std::size_t kPadding = 2 * kBlock;

/// Long enough never to be kept inside the string object, so that moving it moves no character.
std::string PaddedCopy(std::string_view text) {
    std::string copy;
    copy.reserve(text.size() + kPadding);
    copy.append(text).append(kPadding, '\0');
    return copy;
}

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

Lexer::Lexer(std::string_view text)
    : text_(PaddedCopy(text)), cursor_(text_.data()), end_(cursor_ + text_.size() - kPadding) {}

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
    cursor_ = const_cast<char*>(at);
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
}

bool Lexer::TakeString(std::string_view& content) {
    const char quote = cursor_[-1];
    char* const start = cursor_;
    char* const stop = PastPlain(start, quote);
    if (*stop != quote) return TakeStringFrom(start, stop, content);
    cursor_ = stop + 1;
    content = {start, stop};
    return true;
}

bool Lexer::TakeStringFrom(char* start, char* read, std::string_view& content) {
    const char quote = cursor_[-1];
    // From the first escape on, what is read is longer than what it stands for, so the content closes up
    // behind `read`. The cursors are locals: a character stored could otherwise change the lexer's own.
    char* write = read;
    while (*read != quote) {
        if (*read == '\\' && read[1] != 'u') {
            const char meaning = kEscapeMeanings[static_cast<unsigned char>(read[1])];
            if (!meaning) RefuseCharacter(read + 1);
            *write++ = meaning;
            read += 2;
        } else if (*read == '\\') {
            if (!TakeUnicodeEscape(read, write)) return false;
        } else if (static_cast<unsigned char>(*read) >= 0x80) {
            Repair(start, read, write);
        } else if (read == end_) {
            return false;
        } else {
            // A zero byte within the text.
            *write++ = *read++;
        }
        char* const plain = PastPlain(read, quote);
        write = CopyForward(read, plain, write);
        read = plain;
    }
    cursor_ = read + 1;
    content = {start, write};
    return true;
}

void Lexer::Repair(char*& start, char*& read, char*& write) {
    std::string repaired;
    repaired.reserve(write - start + (end_ - read) * 3 + kPadding);
    repaired.append(start, write);
    const std::size_t done = repaired.size();
    engine::AppendValidUtf8(repaired, {read, end_});
    repaired.append(kPadding, '\0');
    // What has been handed out stays where it is.
    retired_.push_back(std::move(text_));
    text_ = std::move(repaired);
    start = text_.data();
    read = write = start + done;
    end_ = text_.data() + text_.size() - kPadding;
}

bool Lexer::TakeUnicodeEscape(char*& read, char*& write) {
    char32_t character = 0;
    if (!TakeUnit(read, character)) return false;
    if (char* const second = read; IsHighSurrogate(character) && second[0] == '\\' && second[1] == 'u') {
        char32_t low = 0;
        if (!TakeUnit(read, low)) return false;
        if (IsLowSurrogate(low)) {
            character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
        } else {
            read = second;
        }
    }
    std::string encoded;
    engine::AppendCharacter(encoded,
                            IsHighSurrogate(character) || IsLowSurrogate(character) ? 0xFFFD : character);
    write = std::ranges::copy(encoded, write).out;
    return true;
}

bool Lexer::TakeUnit(char*& read, char32_t& unit) {
    char* const digits = read + 2;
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
