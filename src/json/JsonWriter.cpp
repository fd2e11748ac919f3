/*
 * Writes JSON piece by piece to a string, a stream or a buffer of the output's own. A value or
 * name is counted and tested against the current context by Check, then BeginItem puts its comma,
 * line break and indentation ahead of its text. Open saves the context of the enclosing level and
 * Close brings it back, except at the outermost level, where it marks the document as ended until
 * Reset. Strings are scanned in blocks, so that runs without escapes are copied whole.
 */
#include "json/JsonWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <ostream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>

#include "engine/base/Strings.h"
#include "json/Decimal.h"
#include "json/DoubleText.h"
#include "json/JsonException.h"

namespace overture {
namespace {

/// For each byte the letter of its escape, or 0 if it is written as it is.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> escapes{};
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    escapes['\b'] = 'b';
    escapes['\t'] = 't';
    escapes['\n'] = 'n';
    escapes['\f'] = 'f';
    escapes['\r'] = 'r';
    return escapes;
}();

/// Whether the byte may need an escape: the quote, the backslash and every control character.
constexpr bool NeedsLook(char byte) {
    // The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
    // characters.
    return byte == '"' || byte == '\\' || static_cast<unsigned char>(byte) < 0x20;
}

using Word = std::uint64_t;
// FindLook takes the lowest set bit for the first byte in memory, which holds only in this byte
// order.
static_assert(std::endian::native == std::endian::little);
// This is 0x01 in each of the eight bytes, so a product with a byte value repeats it in all of
// them.
constexpr Word kOnes = ~Word{0} / 0xFF;

/// The high bit of each byte of the eight at `at` that may need an escape, exact up to the first.
Word Looks(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    const auto equal = [word](char byte) {
        // Bytes equal to the wanted one become zero, and taking 1 from a zero byte borrows and
        // sets its high bit. That borrow can falsely mark a later byte, so only the first mark
        // counts.
        const Word difference = word ^ (kOnes * static_cast<unsigned char>(byte));
        return (difference - kOnes) & ~difference;
    };
    return (equal('"') | equal('\\') | ((word - kOnes * 0x20) & ~word)) & (kOnes << 7);
}

#if defined(__SSE2__)
/// The same for the sixteen bytes at `at`, a bit each.
unsigned Looks16(const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    // The unsigned minimum with 0x1F leaves a byte unchanged only if it is at most 0x1F.
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
    const __m128i quote = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
    const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quote, backslash), control)));
}
#endif

/// The first byte from `at` on that may need an escape, or `end`. Where a last block would reach past the
/// end, it is read from the end backwards instead, over bytes that were found to need nothing.
const char* FindLook(const char* at, const char* end) {
#if defined(__SSE2__)
    if (end - at >= 16) {
        for (; end - at > 16; at += 16) {
            if (const unsigned looks = Looks16(at)) return at + std::countr_zero(looks);
        }
        // Of 20 bytes the loop passes 16 and leaves 4. The block read then starts at byte 4, and
        // its low 12 bits, for bytes already seen, are shifted out so that bit 0 stands for `at`.
        const unsigned looks = Looks16(end - 16) >> (16 - (end - at));
        return looks ? at + std::countr_zero(looks) : end;
    }
#endif
    if (end - at >= 8) {
        for (; end - at > 8; at += 8) {
            if (const Word looks = Looks(at)) return at + std::countr_zero(looks) / 8;
        }
        // Here each byte takes 8 bits: with 3 bytes left the shift is 40. The bytes shifted out
        // match nothing, so no borrow from them can mark the rest.
        const Word looks = Looks(end - 8) >> (8 * (8 - (end - at)));
        return looks ? at + std::countr_zero(looks) / 8 : end;
    }
    while (at != end && !NeedsLook(*at)) ++at;
    return at;
}

[[noreturn]] void Refuse(const char* reason) {
    throw JsonException(reason);
}

std::string_view ViewOf(const fmt::format_int& digits) {
    return {digits.data(), digits.size()};
}

}  // namespace

void JsonOutput::Reserve(std::size_t size) {
    if (text_) {
        text_->reserve(text_->size() + size);
    } else if (!stream_ && std::cmp_less(limit_ - at_, size)) {
        const std::size_t written = at_ ? at_ - own_.data() : own_.size();
        own_.resize(written + size);
        // Stretching to the full capacity opens all allocated room to writes through at_. Either
        // resize may move the buffer, so both pointers are set anew.
        own_.resize(own_.capacity());
        at_ = own_.data() + written;
        limit_ = own_.data() + own_.size();
    }
}

const std::string& JsonOutput::OwnText() const {
    if (at_) {
        // The string is kept longer than what has been written, so it is cut back to at_. The
        // pointers then meet at its end, and Reserve must make room before more is added.
        own_.resize(at_ - own_.data());
        at_ = limit_ = own_.data() + own_.size();
    }
    return own_;
}

std::string JsonOutput::TakeOwnText() {
    OwnText();
    // Both would otherwise keep pointing into the buffer that is moved away.
    at_ = limit_ = nullptr;
    return std::move(own_);
}

void JsonOutput::WriteSlowly(std::string_view text) {
    if (text_) {
        text_->append(text);
    } else if (stream_) {
        if (!stream_->write(text.data(), std::ssize(text)))
            throw IoError("[JsonWriter] the stream has failed");
    } else {
        Reserve(text.size());
        at_ = std::ranges::copy(text, at_).out;
    }
}

void JsonWriter::SetIndentValue(int spaces) {
    // Keeps the nesting level: 8 columns at 4 per level become 4 at 2 per level.
    indentation_ = indentValue_ == 0 ? 0 : indentation_ / indentValue_ * spaces;
    indentValue_ = spaces;
}

void JsonWriter::Reset() {
    hasReachedEnd_ = false;
    context_ = {};
    outer_.clear();
    output_.ClearOwnText();
}

void JsonWriter::Write(bool value) {
    PutScalar(value ? "true" : "false");
}

void JsonWriter::Write(const Decimal& value) {
    PutScalar(value.ToString());
}

void JsonWriter::Write(double value) {
    const DoubleText text(value);
    // Checked before PutScalar, so that a refused number leaves neither a comma nor a raised
    // count.
    if (!std::isfinite(value)) throw JsonException("Can't write {} as a JSON number", text.View());
    PutScalar(text.View());
    // Without a point or exponent the number would read back as an integer, so 3 goes out as 3.0.
    if (std::ranges::none_of(text.View(), [](char c) { return c == '.' || c == 'E'; })) output_.Write(".0");
}

void JsonWriter::Write(std::int64_t value) {
    // The temporary that owns the digits lives until PutScalar has returned.
    PutScalar(ViewOf(fmt::format_int(value)));
}

void JsonWriter::Write(std::uint64_t value) {
    PutScalar(ViewOf(fmt::format_int(value)));
}

void JsonWriter::Write(std::string_view text) {
    BeginItem(Condition::Value);
    PutQuoted(text);
    context_.expectingValue = false;
}

void JsonWriter::WriteNull() {
    PutScalar("null");
}

void JsonWriter::WriteArrayEnd() {
    Check(Condition::InArray);
    // Check refuses nothing while validation is off, so this still keeps Close from popping an
    // empty stack.
    if (outer_.empty()) Refuse("Can't close an array here");
    Close(']');
}

void JsonWriter::WriteObjectEnd() {
    if (outer_.empty()) Refuse("Can't close an object here");
    Close('}');
}

void JsonWriter::WritePropertyName(std::string_view name) {
    BeginItem(Condition::Property);
    PutQuoted(name);
    if (prettyPrint_) {
        const std::size_t length = engine::Utf16Length(name);
        // Colons line up with the longest name so far in this object: id after score gets 3
        // spaces. Names already written are not moved.
        context_.padding = std::max(context_.padding, length);
        PutSpaces(context_.padding - length);
        output_.Write(": ");
    } else {
        output_.Write(':');
    }
    context_.expectingValue = true;
}

void JsonWriter::PutNewline() {
    if (context_.expectingValue) return;
    if (context_.count > 1) output_.Write(',');
    if (prettyPrint_) output_.Write('\n');
}

[[gnu::always_inline]] inline void JsonWriter::Check(Condition condition) {
    // Counted even without validation, since the commas depend on it. A value after its name
    // belongs to the same item and adds nothing.
    if (!context_.expectingValue) AddCount();
    if (!validate_) return;
    if (hasReachedEnd_) Refuse("A complete JSON symbol has already been written");

    const bool nameIsDue = context_.scope == Scope::Object && !context_.expectingValue;
    switch (condition) {
        case Condition::InArray:
            if (context_.scope != Scope::Array) Refuse("Can't close an array here");
            break;
        case Condition::NotAProperty:
            if (nameIsDue) Refuse("Expected a property");
            break;
        case Condition::Property:
            if (!nameIsDue) Refuse("Can't add a property here");
            break;
        case Condition::Value:
            // At the root only Open passes, so under validation a document must be an array or
            // object.
            if (nameIsDue || context_.scope == Scope::Root) Refuse("Can't add a value here");
            break;
    }
}

[[gnu::always_inline]] inline void JsonWriter::BeginItem(Condition condition) {
    Check(condition);
    if (context_.expectingValue) return;
    if (context_.count > 1) output_.Write(',');
    if (prettyPrint_) {
        output_.Write('\n');
        PutSpaces(indentation_);
    }
}

void JsonWriter::Open(Scope scope, char bracket) {
    BeginItem(Condition::NotAProperty);
    output_.Write(bracket);
    // Saved after BeginItem, so that the outer count already includes this container.
    outer_.push_back(context_);
    context_ = {.scope = scope};
    if (prettyPrint_) indentation_ += indentValue_;
}

void JsonWriter::Close(char bracket) {
    if (prettyPrint_ && !context_.expectingValue) output_.Write('\n');
    if (outer_.size() == 1) {
        // The context stays, so that with validation off a further value is set apart by a comma.
        hasReachedEnd_ = true;
    } else {
        context_ = outer_.back();
        // If a name was waiting for its value, the container just closed was that value.
        context_.expectingValue = false;
    }
    outer_.pop_back();
    if (prettyPrint_) {
        indentation_ -= indentValue_;
        if (!context_.expectingValue) PutSpaces(indentation_);
    }
    output_.Write(bracket);
}

[[gnu::always_inline]] inline void JsonWriter::PutScalar(std::string_view text) {
    BeginItem(Condition::Value);
    output_.Write(text);
    context_.expectingValue = false;
}

[[gnu::always_inline]] inline void JsonWriter::PutQuoted(std::string_view text) {
    output_.Write('"');
    const char* const end = text.data() + text.size();
    const char* written = text.data();
    // `written` marks the start of the run not yet output. The run goes out in one piece before
    // each escape, and what remains follows after the loop.
    for (const char* at = FindLook(written, end); at != end; at = FindLook(at + 1, end)) {
        if (const char escape = kEscapes[static_cast<unsigned char>(*at)]) {
            output_.Write({written, at});
            output_.Write('\\');
            output_.Write(escape);
            written = at + 1;
        }
    }
    output_.Write({written, end});
    output_.Write('"');
}

void JsonWriter::PutSpaces(std::ptrdiff_t count) {
    for (; count > 0; --count) output_.Write(' ');
}

}  // namespace overture
