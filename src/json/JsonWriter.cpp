#include "json/JsonWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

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

[[noreturn]] void Refuse(const char* reason) {
    throw JsonException(reason);
}

std::string_view ViewOf(const fmt::format_int& digits) {
    return {digits.data(), digits.size()};
}

}  // namespace

void JsonOutput::WriteToStream(std::string_view text) {
    if (!stream_->write(text.data(), std::ssize(text))) throw IoError("[JsonWriter] the stream has failed");
}

void JsonWriter::SetIndentValue(int spaces) {
    indentation_ = indentValue_ == 0 ? 0 : indentation_ / indentValue_ * spaces;
    indentValue_ = spaces;
}

void JsonWriter::Reset() {
    hasReachedEnd_ = false;
    context_ = {};
    outer_.clear();
    ownText_.clear();
}

void JsonWriter::Write(bool value) {
    PutScalar(value ? "true" : "false");
}

void JsonWriter::Write(const Decimal& value) {
    PutScalar(value.ToString());
}

void JsonWriter::Write(double value) {
    const DoubleText text(value);
    if (!std::isfinite(value)) throw JsonException("Can't write {} as a JSON number", text.View());
    PutScalar(text.View());
    if (std::ranges::none_of(text.View(), [](char c) { return c == '.' || c == 'E'; })) output_.Write(".0");
}

void JsonWriter::Write(std::int64_t value) {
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

void JsonWriter::Check(Condition condition) {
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
            if (nameIsDue || context_.scope == Scope::Root) Refuse("Can't add a value here");
            break;
    }
}

void JsonWriter::BeginItem(Condition condition) {
    Check(condition);
    PutNewline();
    if (prettyPrint_ && !context_.expectingValue) PutSpaces(indentation_);
}

void JsonWriter::Open(Scope scope, char bracket) {
    BeginItem(Condition::NotAProperty);
    output_.Write(bracket);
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
        context_.expectingValue = false;
    }
    outer_.pop_back();
    if (prettyPrint_) {
        indentation_ -= indentValue_;
        if (!context_.expectingValue) PutSpaces(indentation_);
    }
    output_.Write(bracket);
}

void JsonWriter::PutScalar(std::string_view text) {
    BeginItem(Condition::Value);
    output_.Write(text);
    context_.expectingValue = false;
}

void JsonWriter::PutQuoted(std::string_view text) {
    output_.Write('"');
    std::size_t written = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const char escape = kEscapes[static_cast<unsigned char>(text[at])]) {
            output_.Write(text.substr(written, at - written));
            output_.Write('\\');
            output_.Write(escape);
            written = at + 1;
        }
    }
    output_.Write(text.substr(written));
    output_.Write('"');
}

void JsonWriter::PutSpaces(std::ptrdiff_t count) {
    for (; count > 0; --count) output_.Write(' ');
}

}  // namespace overture
