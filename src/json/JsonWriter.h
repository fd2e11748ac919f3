#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace overture {

class Decimal;

/// Where a `JsonWriter` puts its characters: storage of its own, the end of a string, or a stream.
class JsonOutput {
public:
    JsonOutput() = default;
    explicit JsonOutput(std::string& text) : text_(&text) {}
    explicit JsonOutput(std::ostream& stream) : stream_(&stream) {}
    JsonOutput(const JsonOutput&) = delete;
    JsonOutput& operator=(const JsonOutput&) = delete;

    // Storage of its own is written through a cursor; anything else takes each piece as it comes.
    void Write(char character) {
        if (at_ != limit_) {
            *at_++ = character;
        } else {
            WriteSlowly({&character, 1});
        }
    }
    void Write(std::string_view text) {
        if (std::cmp_less(text.size(), limit_ - at_)) {
            // `std::ranges::copy` is compiled into a loop over the characters, this into one call of memmove.
            at_ = std::copy(text.begin(), text.end(), at_);
        } else {
            WriteSlowly(text);
        }
    }
    /// Makes room for that many more characters, where that helps.
    void Reserve(std::size_t size);

    /// What has been written into storage of its own; empty for any other output.
    const std::string& OwnText() const;
    std::string TakeOwnText();
    /// Forgets what has been written into storage of its own.
    void ClearOwnText() {
        if (at_) at_ = own_.data();
    }

private:
    void WriteSlowly(std::string_view text);

    /// Storage of its own is kept at its full capacity, and `at_` marks how much of it is written.
    mutable std::string own_;
    mutable char* at_ = nullptr;
    mutable char* limit_ = nullptr;
    std::string* text_ = nullptr;
    std::ostream* stream_ = nullptr;
};

/// Writes one JSON array or object, value by value. One thread at a time.
///
/// While `Validate` is on, a call that would not give JSON throws `JsonException` and writes nothing.
class JsonWriter {
public:
    /// Collects the text for `ToString`.
    JsonWriter() = default;
    /// These append to what they are given, which must outlive the writer. A failed stream is an `IoError`.
    explicit JsonWriter(std::string& text) : output_(text) {}
    explicit JsonWriter(std::ostream& stream) : output_(stream) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    int IndentValue() const { return indentValue_; }
    /// The levels that are open take the new width too.
    void SetIndentValue(int spaces);
    bool PrettyPrint() const { return prettyPrint_; }
    void SetPrettyPrint(bool on) { prettyPrint_ = on; }
    bool Validate() const { return validate_; }
    void SetValidate(bool on) { validate_ = on; }
    /// How many arrays and objects are open.
    std::size_t Depth() const { return outer_.size(); }

    /// Makes the writer ready for another value, and drops the text that it has collected.
    void Reset();
    /// Makes room for a text of that many more characters.
    void Reserve(std::size_t size) { output_.Reserve(size); }
    /// The text collected so far; empty for a writer that was given its output.
    const std::string& ToString() const { return output_.OwnText(); }
    /// The same, moved out.
    std::string TakeText() { return output_.TakeOwnText(); }

    void Write(bool value);
    void Write(const Decimal& value);
    /// Keeps 15 significant digits, and always looks like a double. NaN and the infinities throw.
    void Write(double value);
    void Write(std::int32_t value) { Write(std::int64_t{value}); }
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    /// Escapes only the quote, the backslash, and \b \t \n \f \r.
    void Write(std::string_view text);
    void Write(const char* text) { text ? Write(std::string_view(text)) : WriteNull(); }
    void WriteNull();

    void WriteArrayStart() { Open(Scope::Array, '['); }
    void WriteArrayEnd();
    void WriteObjectStart() { Open(Scope::Object, '{'); }
    /// Closes whatever is open, unchecked. Throws only when nothing is.
    void WriteObjectEnd();
    void WritePropertyName(std::string_view name);

    /// For a caller that writes an item's text itself: `AddCount`, then `PutNewline` for the comma and the
    /// line break that are due, then the text into `TextWriter`.
    void AddCount() { ++context_.count; }
    void PutNewline();
    JsonOutput& TextWriter() { return output_; }

private:
    enum class Scope : std::uint8_t { Root, Array, Object };
    enum class Condition { InArray, NotAProperty, Property, Value };

    struct WriterContext {
        Scope scope = Scope::Root;
        bool expectingValue = false;
        /// The elements or member names begun so far.
        int count = 0;
        /// The widest member name so far, to which pretty printing pads the later ones.
        std::size_t padding = 0;
    };

    void Check(Condition condition);
    void BeginItem(Condition condition);
    void Open(Scope scope, char bracket);
    void Close(char bracket);
    void PutScalar(std::string_view text);
    void PutQuoted(std::string_view text);
    void PutSpaces(std::ptrdiff_t count);

    JsonOutput output_;
    WriterContext context_;
    std::vector<WriterContext> outer_;
    int indentation_ = 0;
    int indentValue_ = 4;
    bool hasReachedEnd_ = false;
    bool prettyPrint_ = false;
    bool validate_ = true;
};

}  // namespace overture
