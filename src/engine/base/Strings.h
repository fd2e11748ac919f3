#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"

// Text is UTF-8. Wherever these functions decode, a malformed sequence or a lone surrogate reads as U+FFFD.

namespace overture::engine {

/// Takes the first character off a text that is not empty.
char32_t TakeCharacter(std::string_view& text);
void AppendCharacter(std::string& text, char32_t character);

bool IsValidUtf8(std::string_view text);
/// Whether every byte is below 0x80, which makes the text valid and as long in 16-bit units as in bytes.
bool IsAscii(std::string_view text);
/// The text with everything malformed replaced.
std::string ValidUtf8(std::string_view text);
void AppendValidUtf8(std::string& valid, std::string_view text);
/// The content of a text file: UTF-8, or whatever its byte-order mark announces (UTF-8 or UTF-16).
std::string DecodeText(ByteView bytes);
/// The text after its leading UTF-8 byte-order mark, if it has one.
std::string_view WithoutByteOrderMark(std::string_view text);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
/// The length in 16-bit units.
std::size_t Utf16Length(std::string_view text);
/// The longest beginning of whole characters that is at most `units` 16-bit units long.
std::string_view Utf16Prefix(std::string_view text, std::size_t units);

/// White space is Unicode's, the ideographic and the no-break space included.
bool IsWhiteSpace(char32_t character);
std::string_view Trim(std::string_view text);
bool IsBlank(std::string_view text);

/// Letter case is Unicode's simple mapping, whatever the process's locale.
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// The pieces between any of the ASCII `separators`, empty ones included: always at least one.
std::vector<std::string> Split(std::string_view text, std::string_view separators);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace overture::engine
