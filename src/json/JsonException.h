#pragma once

#include <cstdint>

#include "engine/base/Error.h"

namespace overture {

enum class ParserToken : std::int32_t;

/// A text that is no JSON, or a sequence of writes that would not give JSON.
/// To pass a cause along with it, throw it with `std::throw_with_nested`.
class JsonException : public Error {
public:
    using Error::Error;
    JsonException() : Error("Error in the application.") {}
    /// For a token, or a character, that cannot stand where it does.
    explicit JsonException(ParserToken token);
    explicit JsonException(char32_t character);
};

/// How many arrays and objects may be open at once. The bound keeps recursive walks within their stack.
inline constexpr int kMaxJsonDepth = 512;

}  // namespace overture
