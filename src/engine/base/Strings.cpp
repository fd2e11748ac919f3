/*
 * Decodes, checks, converts and compares UTF-8 text. Nearly everything that looks at characters
 * goes through `TakeCharacter`, which eats one character from the front of a view, and what builds
 * text uses `AppendCharacter`. Malformed input does not fail: it becomes U+FFFD, and decoding goes
 * on with the next byte. Long stretches of ASCII take shortcuts that must give the same result as
 * the slow path.
 */
#include "engine/base/Strings.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwctype>
#include <iterator>

#include <utf8/core.h>
#include <utf8/unchecked.h>

namespace overture::engine {
namespace {

// U+FFFD, the Unicode replacement character.
constexpr char32_t kReplacement = 0xFFFD;

// Bytes of the form 10xxxxxx, which follow the first byte of a longer sequence.
bool IsContinuation(char byte) {
    return (byte & 0xC0) == 0x80;
}

// UTF-16 writes a character above U+FFFF as a surrogate pair.
std::size_t UnitsOf(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

/// Most text is ASCII, which needs no decoding and is passed eight bytes at a time.
std::size_t AsciiPrefixSize(std::string_view text) {
    std::size_t size = 0;
    for (std::uint64_t word = 0; size + sizeof word <= text.size(); size += sizeof word) {
        std::memcpy(&word, text.data() + size, sizeof word);
        // A high bit in any of the eight bytes ends the fast loop; the next loop finds which byte
        // it was, and also handles a tail shorter than eight.
        if (word & 0x8080808080808080) break;
    }
    while (size < text.size() && (text[size] & 0x80) == 0) ++size;
    return size;
}

std::string FromUtf16Bytes(ByteView bytes, bool bigEndian) {
    std::u16string units;
    // An odd byte at the end is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The flag serves as an offset to the low byte: big-endian 00 41 reads 41 from i + 1 and
        // 00 from i, giving U+0041.
        units += static_cast<char16_t>(bytes[i + bigEndian] | bytes[i + !bigEndian] << 8);
    }
    return FromUtf16(units);
}

char32_t LowerCaseOf(char32_t character) {
    if (character < 0x80) return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
    // Created once and kept for the life of the process. Where the system lacks this locale, only
    // ASCII letters are lowered.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? towlower_l(character, unicode) : character;
}

}  // namespace

bool IsAscii(std::string_view text) {
    // Without a way out at the first other byte, the compiler takes many bytes a step.
    char bits = 0;
    for (const char byte : text) bits |= byte;
    return (bits & 0x80) == 0;
}

// The text must not be empty. A malformed sequence costs one byte for each call, so a caller's
// loop always advances: the two bytes E2 82, cut off from their third, give two replacements.
char32_t TakeCharacter(std::string_view& text) {
    auto next = text.begin();
    std::uint32_t character = 0;
    if (utf8::internal::validate_next(next, text.end(), character) != utf8::internal::UTF8_OK) {
        text.remove_prefix(1);
        return kReplacement;
    }
    text.remove_prefix(next - text.begin());
    return character;
}

void AppendCharacter(std::string& text, char32_t character) {
    // Surrogates and values above U+10FFFF are no characters, and the unchecked append would
    // encode them regardless.
    const bool valid = utf8::internal::is_code_point_valid(character);
    utf8::unchecked::append(valid ? character : kReplacement, std::back_inserter(text));
}

bool IsValidUtf8(std::string_view text) {
    for (auto next = text.begin(); next != text.end();) {
        // ASCII, which is most of most texts, is passed over eight bytes at a time.
        constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;
        // Starts with the high bits set so that, with fewer than eight bytes left, the fast branch
        // is not taken and the rest goes character by character.
        std::uint64_t word = kHighBits;
        if (text.end() - next >= 8) std::memcpy(&word, next, 8);
        if ((word & kHighBits) == 0) {
            next += 8;
        } else if (static_cast<unsigned char>(*next) < 0x80) {
            ++next;
        } else if (utf8::internal::validate_next(next, text.end()) != utf8::internal::UTF8_OK) {
            return false;
        }
    }
    return true;
}

std::string ValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    AppendValidUtf8(valid, text);
    return valid;
}

void AppendValidUtf8(std::string& valid, std::string_view text) {
    while (!text.empty()) {
        const std::size_t ascii = AsciiPrefixSize(text);
        // Counted from the start of the text, so it includes the ASCII prefix. For "ab", a byte FF
        // and "c", it is 2: "ab" is copied, FF becomes U+FFFD, and the next round copies "c".
        const std::size_t sound = utf8::find_invalid(text.begin() + ascii, text.end()) - text.begin();
        valid.append(text.substr(0, sound));
        text.remove_prefix(sound);
        if (!text.empty()) AppendCharacter(valid, TakeCharacter(text));
    }
}

std::string DecodeText(ByteView bytes) {
    const std::string_view text = AsText(bytes);
    // FF FE marks little-endian UTF-16 and FE FF big-endian. Anything else is read as UTF-8.
    if (text.starts_with("\xFF\xFE")) return FromUtf16Bytes(bytes.subspan(2), false);
    if (text.starts_with("\xFE\xFF")) return FromUtf16Bytes(bytes.subspan(2), true);
    return ValidUtf8(WithoutByteOrderMark(text));
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::u16string ToUtf16(std::string_view text) {
    // The conversion below does not check its input and could read past the end of a sequence cut
    // short, so the text is repaired first.
    const std::string valid = ValidUtf8(text);
    std::u16string units;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        if (utf8::internal::is_lead_surrogate(character) && i + 1 < units.size() &&
            utf8::internal::is_trail_surrogate(units[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
            // surrogate without its partner skips this and is replaced by `AppendCharacter`.
            character = 0x10000 + ((character - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        AppendCharacter(text, character);
    }
    return text;
}

std::size_t Utf16Length(std::string_view text) {
    if (IsAscii(text)) return text.size();
    // Each round counts a run of ASCII, then the loop step takes the one character that ended it.
    // For "a" and U+1F600 that is 1 + 2 = 3.
    for (std::size_t length = 0;; length += UnitsOf(TakeCharacter(text))) {
        const std::size_t ascii = AsciiPrefixSize(text);
        length += ascii;
        text.remove_prefix(ascii);
        if (text.empty()) return length;
    }
}

std::string_view Utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t size = 0;
    // The size moves on only after a character has fitted, so a surrogate pair is not split: "a"
    // and U+1F600 cut to 2 units leaves "a".
    for (std::string_view rest = text; !rest.empty(); size = text.size() - rest.size()) {
        const std::size_t needed = UnitsOf(TakeCharacter(rest));
        if (needed > units) break;
        units -= needed;
    }
    return text.substr(0, size);
}

bool IsWhiteSpace(char32_t character) {
    // The zero-width space U+200B is not counted as white space, here or in the range that ends at
    // U+200A.
    constexpr std::u32string_view kSingles = U" \x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (character >= '\t' && character <= '\r') || (character >= 0x2000 && character <= 0x200A) ||
           kSingles.find(character) != std::u32string_view::npos;
}

std::string_view Trim(std::string_view text) {
    // The text moves up to the rest only once the character just taken has proved to be white
    // space.
    for (std::string_view rest = text; !rest.empty() && IsWhiteSpace(TakeCharacter(rest));) text = rest;
    while (!text.empty()) {
        // Steps back to where the last character should begin, since UTF-8 can be decoded only
        // forwards.
        std::size_t start = text.size() - 1;
        while (start > 0 && IsContinuation(text[start])) --start;
        std::string_view last = text.substr(start);
        // Bytes left over mean that the end is a stray continuation byte and not the character
        // decoded. A space followed by byte 80 therefore stays.
        if (!IsWhiteSpace(TakeCharacter(last)) || !last.empty()) break;
        text = text.substr(0, start);
    }
    return text;
}

bool IsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string ToLower(std::string_view text) {
    std::string lower;
    while (!text.empty()) AppendCharacter(lower, LowerCaseOf(TakeCharacter(text)));
    return lower;
}

// Compares by character, as the two cases of a letter may differ in byte length. Malformed bytes
// all read as U+FFFD and so equal one another.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    while (!a.empty() && !b.empty()) {
        if (LowerCaseOf(TakeCharacter(a)) != LowerCaseOf(TakeCharacter(b))) return false;
    }
    return a.empty() && b.empty();
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    for (;;) {
        // Any single byte of `separators` ends a piece, so they should be ASCII. Empty pieces are
        // kept: "a,,b" split at "," gives "a", "" and "b", and an empty text gives one empty
        // piece.
        const std::size_t end = text.find_first_of(separators);
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match forever without advancing, so it leaves the text as it is. What
    // was put in is not searched again: "aaa" with "aa" replaced by "a" gives "aa".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

}  // namespace overture::engine
