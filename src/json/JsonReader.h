#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/reflect/Value.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/Lexer.h"

namespace overture {

enum class JsonToken : std::int32_t {
    None,
    ObjectStart,
    PropertyName,
    ObjectEnd,
    ArrayStart,
    ArrayEnd,
    Int,
    Long,
    Double,
    String,
    Boolean,
    Null,
};

/// Pulls the tokens of one or more JSON arrays or objects from a text. One thread at a time.
///
/// Comments and single-quoted strings are accepted unless switched off. Malformed UTF-8 and the escape of a
/// lone surrogate read as U+FFFD. Any other fault throws `JsonException`, as does nesting beyond
/// `kMaxJsonDepth`; the reader is of no use after that.
class JsonReader {
public:
    /// Reads the text in place, which must outlive the reader unchanged.
    explicit JsonReader(std::string_view text) : lexer_(text) {}
    /// Keeps a text that is handed over, a constant one too.
    template <class Text>
        requires std::same_as<std::remove_const_t<Text>, std::string>
    explicit JsonReader(Text&& text) : JsonReader(JsonText(std::forward<Text>(text))) {}
    /// Shares a text that a tree wrote, so that `JsonReader reader(tree->ToJson())` holds what it reads.
    explicit JsonReader(JsonText text) : kept_(std::move(text)), lexer_(kept_) {}
    /// Takes what is left of the stream at once, and leaves it open.
    explicit JsonReader(std::istream& stream);

    bool AllowComments() const { return lexer_.allowComments; }
    void SetAllowComments(bool allow) { lexer_.allowComments = allow; }
    bool AllowSingleQuotedStrings() const { return lexer_.allowSingleQuotedStrings; }
    void SetAllowSingleQuotedStrings(bool allow) { lexer_.allowSingleQuotedStrings = allow; }

    /// Moves to the next token. False at the end of the input.
    bool Read();
    /// The same, for where a member's name may come next: tells whether that is the `expected` name. Where
    /// the text spells it as it stands, the name is taken without a scan for its end or a comparison.
    bool Read(const LiteralName* expected, bool& isExpected);
    /// At the start of an array or object, moves to its end. Does nothing at any other token.
    void SkipContent();
    void Close();

    JsonToken Token() const { return token_; }
    /// What the token carries, boxed; null if it carries nothing. The four below give it without a box.
    engine::Value Value() const;
    /// A name, a string's content or a number as it is spelled. Good for as long as the reader lives.
    std::string_view Text() const { return text_; }
    /// Of an `Int` or a `Long`. An integer beyond 64 signed bits is a `Double`.
    std::int64_t Integer() const { return integer_; }
    double Double() const { return double_; }
    bool Boolean() const { return integer_ != 0; }

    bool EndOfInput() const { return endOfInput_; }
    /// Whether the token has completed a top-level value.
    bool EndOfJson() const { return endOfInput_ || (token_ != JsonToken::None && depth_ == 0); }

private:
    /// What the grammar allows next.
    enum class Expect : std::uint8_t {
        Text,
        FirstElement,
        NextElement,
        FirstMember,
        NextMember,
        MemberValue
    };

    void ReadValue();
    void ReadName(const LiteralName* expected = nullptr, bool* isExpected = nullptr);
    void ReadString(JsonToken token);
    void ReadNumber();
    void Enter(JsonToken token, Expect first);
    void Leave(JsonToken token);
    void Match(ParserToken expected);
    void Advance();
    [[noreturn]] void RefuseToken() const;

    JsonText kept_;
    Lexer lexer_;
    /// The reader is one lexical token ahead of what it has reported.
    ParserToken next_ = ParserToken::None;
    Expect expect_ = Expect::Text;
    /// For each open array or object, what is expected after it.
    std::array<Expect, kMaxJsonDepth> resume_;
    int depth_ = 0;
    bool endOfInput_ = false;

    JsonToken token_ = JsonToken::None;
    std::string_view text_;
    std::int64_t integer_ = 0;
    double double_ = 0;
};

}  // namespace overture
