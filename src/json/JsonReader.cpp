/*
 * Turns JSON text into tokens, one for each call of `Read`, while staying one lexer token ahead.
 * `next_` is the token not yet used, and `expect_` says what the grammar allows now. Opening an
 * array or object saves on `resume_` what follows it in its parent, and closing it takes that
 * back. A value is stored for the caller before the lexer moves on. Input that breaks off, or has
 * a token out of place, throws `JsonException`.
 */
#include "json/JsonReader.h"

#include <charconv>
#include <istream>
#include <iterator>
#include <utility>

#include "engine/base/Numbers.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture {
namespace {

[[noreturn]] void RefuseTruncatedInput() {
    throw JsonException("Input doesn't evaluate to proper JSON text");
}

template <class Number>
bool ReadExactly(std::string_view text, Number& number) {
    // The whole text must be used up: "1.5x" stops at the x and is refused.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

double ReadDouble(std::string_view text) {
    double number = 0;
    if (ReadExactly(text, number)) return number;
    // Slower, but it also takes a number that is too close to zero for a double.
    if (const auto tiny = engine::TryParse<double>(text)) return *tiny;
    throw JsonException("Invalid number '{}' in input string", text);
}

}  // namespace

JsonReader::JsonReader(std::istream& stream)
    : JsonReader(std::string(std::istreambuf_iterator<char>(stream), {})) {}

bool JsonReader::Read() {
    // Most often, in this order: a member's value, the next name or the end of an object, an element.
    if (expect_ == Expect::MemberValue) {
        // Set before the value is read, because `Enter` saves it if the value is an array or
        // object. The parent then goes on with its next member.
        expect_ = Expect::NextMember;
        Match(ParserToken::Colon);
    } else if (expect_ == Expect::NextMember || expect_ == Expect::FirstMember) {
        next_ == ParserToken::ObjectEnd ? Leave(JsonToken::ObjectEnd) : ReadName();
        return true;
    } else if (expect_ != Expect::Text) {
        if (next_ == ParserToken::ArrayEnd) {
            Leave(JsonToken::ArrayEnd);
            return true;
        }
        // The first element has no comma before it, each later one must. In "[1,]" the comma
        // matches, and `ReadValue` then refuses the bracket.
        if (std::exchange(expect_, Expect::NextElement) == Expect::NextElement) Match(ParserToken::Comma);
    } else {
        // `None` means that no token has been fetched yet. After a finished text `next_` is
        // already filled, so another array or object behind it is read as a further text.
        if (next_ == ParserToken::None) Advance();
        if (endOfInput_) {
            token_ = JsonToken::None;
            return false;
        }
        if (next_ != ParserToken::ArrayStart && next_ != ParserToken::ObjectStart) RefuseToken();
    }
    ReadValue();
    return true;
}

// Where no name can come, this is a plain `Read`. `isExpected` stays false for the end of the
// object and for a name that is not taken as the expected one.
bool JsonReader::Read(const LiteralName* expected, bool& isExpected) {
    isExpected = false;
    if (!expected || (expect_ != Expect::NextMember && expect_ != Expect::FirstMember)) return Read();
    next_ == ParserToken::ObjectEnd ? Leave(JsonToken::ObjectEnd) : ReadName(expected, &isExpected);
    return true;
}

void JsonReader::SkipContent() {
    if (token_ != JsonToken::ArrayStart && token_ != JsonToken::ObjectStart) return;
    // The depth already counts the array or object just opened. If it is 2, nested ones raise it
    // to 3 and back, and the matching end lowers it to 1, which stops the loop on that end token.
    const int inside = depth_;
    while (Read() && depth_ >= inside) {
    }
}

void JsonReader::Close() {
    endOfInput_ = true;
    // Together with `Expect::Text` this makes later calls of `Read` answer false without asking
    // the lexer again.
    next_ = ParserToken::End;
    expect_ = Expect::Text;
    depth_ = 0;
}

Value JsonReader::Value() const {
    switch (token_) {
        case JsonToken::PropertyName:
        case JsonToken::String: return Value::Of(text_);
        case JsonToken::Int: return Value::Of(static_cast<std::int32_t>(integer_));
        case JsonToken::Long: return Value::Of(integer_);
        case JsonToken::Double: return Value::Of(double_);
        case JsonToken::Boolean: return Value::Of(Boolean());
        default: return {};
    }
}

[[gnu::always_inline]] inline void JsonReader::ReadValue() {
    switch (next_) {
        case ParserToken::Quote: ReadString(JsonToken::String); break;
        case ParserToken::Number: ReadNumber(); break;
        case ParserToken::ArrayStart: Enter(JsonToken::ArrayStart, Expect::FirstElement); break;
        case ParserToken::ObjectStart: Enter(JsonToken::ObjectStart, Expect::FirstMember); break;
        case ParserToken::Null: token_ = JsonToken::Null; break;
        case ParserToken::True:
        case ParserToken::False:
            token_ = JsonToken::Boolean;
            // A flag is kept as 1 or 0 in the integer's field.
            integer_ = next_ == ParserToken::True;
            break;
        default: RefuseToken();
    }
    // Comes last, since the string and number cases still need the lexer at the current token.
    // After `Enter` the depth is already raised, so a text that ends right behind "[" is refused
    // as truncated.
    Advance();
}

[[gnu::always_inline]] inline void JsonReader::ReadName(const LiteralName* expected, bool* isExpected) {
    // A trailing comma, as in {"a":1,}, matches here, and the brace behind it then fails the check
    // for a quote.
    if (std::exchange(expect_, Expect::MemberValue) == Expect::NextMember) Match(ParserToken::Comma);
    if (next_ != ParserToken::Quote) RefuseToken();
    if (expected && lexer_.TakeLiteral(*expected, text_)) {
        *isExpected = true;
        token_ = JsonToken::PropertyName;
    } else {
        ReadString(JsonToken::PropertyName);
    }
    Advance();
}

[[gnu::always_inline]] inline void JsonReader::ReadString(JsonToken token) {
    if (!lexer_.TakeString(text_)) RefuseTruncatedInput();
    token_ = token;
}

[[gnu::always_inline]] inline void JsonReader::ReadNumber() {
    text_ = lexer_.NumberText();
    switch (lexer_.NumberKindOf()) {
        case Lexer::NumberKind::Integer: integer_ = lexer_.IntegerValue(); break;
        case Lexer::NumberKind::Double: double_ = lexer_.DoubleValue(); break;
        case Lexer::NumberKind::Other: double_ = ReadDouble(text_); break;
    }
    // Integers split by range: 2147483647 is an `Int`, 2147483648 a `Long`.
    token_ = lexer_.NumberKindOf() != Lexer::NumberKind::Integer ? JsonToken::Double
             : std::in_range<std::int32_t>(integer_)             ? JsonToken::Int
                                                                 : JsonToken::Long;
}

inline void JsonReader::Enter(JsonToken token, Expect first) {
    // Checked before `resume_` is written: 512 levels may be open, and the 513th throws.
    if (depth_ == kMaxJsonDepth)
        throw JsonException("Input is nested more than {} levels deep", kMaxJsonDepth);
    resume_[depth_++] = std::exchange(expect_, first);
    token_ = token;
}

[[gnu::always_inline]] inline void JsonReader::Leave(JsonToken token) {
    // The depth must drop before `Advance`, which would otherwise take the end of input behind the
    // last bracket for a truncated text.
    expect_ = resume_[--depth_];
    token_ = token;
    Advance();
}

[[gnu::always_inline]] inline void JsonReader::Match(ParserToken expected) {
    if (next_ != expected) RefuseToken();
    Advance();
}

[[gnu::always_inline]] inline void JsonReader::Advance() {
    next_ = lexer_.NextToken();
    if (next_ != ParserToken::End) return;
    if (depth_ > 0) RefuseTruncatedInput();
    Close();
}

void JsonReader::RefuseToken() const {
    // An end in the wrong place is reported as incomplete input, not as an invalid token.
    if (next_ == ParserToken::End) RefuseTruncatedInput();
    throw JsonException(next_);
}

}  // namespace overture
