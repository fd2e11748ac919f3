#pragma once

#include <array>
#include <cstdint>
#include <deque>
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

/// A name that the lexer can tell where it stands in the text, without a scan for the string's end: one of 1
/// to 15 characters of printable ASCII other than quotes and the backslash, which stand for themselves in any
/// string. Any other name is never found so.
class LiteralName {
public:
    LiteralName() = default;
    explicit LiteralName(std::string_view name);

private:
    friend class Lexer;

    std::array<char, 16> bytes_{};
    std::uint8_t size_ = 0;
};

/// Cuts a text into the tokens that `JsonReader` parses. Throws `JsonException` at a character that cannot
/// stand where it does.
///
/// It reads the text in place, which must outlive it unchanged. Only the text's end is copied, to be read
/// with zero bytes behind it: the last few dozen bytes of most texts, or the whole of a short one or one of
/// punctuation, numbers and characters beyond ASCII alone. The content of a string and the text of a number
/// are views, into the text, into that copy of its end or, for a string whose escapes are resolved or whose
/// malformed UTF-8 becomes U+FFFD, into a copy of the lexer's: each is good for as long as both live.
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
    /// Takes the string as `TakeString` does where its content is `name`, spelled as it stands. False, with
    /// nothing taken, for any other.
    bool TakeLiteral(const LiteralName& name, std::string_view& content) {
        const char* const start = cursor_;
        const char* const stop = start + name.size_;
        if (name.size_ == 0 || stop + 1 >= limit_ || *stop != start[-1] || !IsAt(name, start)) return false;
        cursor_ = stop + 1;
        content = {start, stop};
        return true;
    }

    /// Of the last `Number`: its text, and its value where it is spelled as an integer that fits 64 signed
    /// bits, or as a decimal that a double holds exactly with a power of ten that one holds too. Any other
    /// number is left to the caller, with its text.
    std::string_view NumberText() const { return number_; }
    enum class NumberKind : std::uint8_t { Integer, Double, Other };
    NumberKind NumberKindOf() const { return numberKind_; }
    std::int64_t IntegerValue() const { return integer_; }
    double DoubleValue() const { return double_; }

private:
    // Hidden, so that the library reaches it directly and not through its table of exported names.
    [[gnu::visibility("hidden")]] static constexpr std::array<bool, 256> kIsPunctuation = [] {
        std::array<bool, 256> punctuation{};
        for (const char character : std::string_view("\",:[]{}")) punctuation[character] = true;
        return punctuation;
    }();

    /// Whether the text at `at` begins with the name. Reads 16 bytes there, for which the room behind the
    /// limit or the zero bytes behind the tail leave space.
    static bool IsAt(const LiteralName& name, const char* at);
    ParserToken ScanToken();
    ParserToken ScanPastSpace();
    ParserToken ScanNumber();
    ParserToken ScanWord(std::string_view word, ParserToken token);
    void SkipComment();
    struct Digits {
        std::uint64_t value = 0;
        /// Without the zeros before the first other digit.
        int count = 0;
    };
    void SkipDigits(Digits& digits);
    /// The rest of `TakeString` from where the content stops standing for itself: writes it at the end of
    /// `rewritten_`.
    bool TakeStringFrom(const char* start, const char* read, std::string_view& content);
    /// Takes the string that starts at the cursor again, from the tail.
    bool TakeStringFromTail(std::string_view& content);
    /// Moves `read` over the escape of a 16-bit unit that it stands on, or two for a pair of surrogates, and
    /// appends the character to the string being rewritten. False if the input ends within it.
    bool TakeUnicodeEscape(const char*& read);
    bool TakeUnit(const char*& read, char32_t& unit);
    /// Continues at `from` in a copy of the rest of the text, behind which zero bytes stop every scan and in
    /// front of which stands `before`, the byte before it, so that a string's quote stays before its content.
    /// Done once at most.
    void MoveToTail(const char* from, char before);
    /// The block in which the string being rewritten goes on, with room for `size` more bytes.
    std::string& RoomToRewrite(std::size_t size) {
        if (rewriteBlock_ && rewriteBlock_->size() + size <= rewriteBlock_->capacity()) return *rewriteBlock_;
        return NewRewriteBlock(size);
    }
    std::string& NewRewriteBlock(std::size_t size);
    [[noreturn]] void RefuseCharacter(const char* at) const;

    const char* cursor_;
    const char* end_;
    /// Between tokens in the caller's text, the cursor stands before this. From there it passes runs of
    /// punctuation, whitespace, number characters and characters beyond ASCII without a look for the end,
    /// since each run stops at the byte just before the limit, which is none of them and lies at least a few
    /// dozen bytes from the end. A string looks for the limit once a block, and a word or a comment that
    /// passes it moves the cursor to the tail. In the tail the limit lies beyond anything that a scan
    /// reaches.
    const char* limit_;
    /// The rest of the text from where the cursor moved to it, with a byte in front and zero bytes behind.
    std::string tail_;
    /// The contents of the strings that had to be rewritten, one after another in blocks that are filled and
    /// kept, so that a view into them stays good: a string that would outgrow the last block goes on in a new
    /// one.
    std::deque<std::string> rewritten_;
    /// The last of them, where the string being rewritten begins at `rewriteStart_`.
    std::string* rewriteBlock_ = nullptr;
    std::size_t rewriteStart_ = 0;
    std::string_view number_;
    NumberKind numberKind_ = NumberKind::Other;
    std::int64_t integer_ = 0;
    double double_ = 0;
};

}  // namespace overture
