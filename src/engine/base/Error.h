#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

#include "engine/base/CallStack.h"

namespace overture::engine {

/// The base of all that we throw, and the kind of a failure that has no more particular one.
class Error : public std::exception {
public:
    explicit Error(std::string message);

    template <class First, class... Rest>
    Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest)
        : Error(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...)) {}

    const std::string& Message() const { return message_; }
    const CallStack& Stack() const { return stack_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    CallStack stack_;
};

// clang-format off
class InvalidOperationError : public Error { public: using Error::Error; };
class InvalidCastError      : public Error { public: using Error::Error; };
class ArgumentError         : public Error { public: using Error::Error; };
class KeyNotFoundError      : public Error { public: using Error::Error; };
class OutOfRangeError       : public Error { public: using Error::Error; };
class FormatError           : public Error { public: using Error::Error; };
class OverflowError         : public Error { public: using Error::Error; };
class NullValueError        : public Error { public: using Error::Error; };
class IoError               : public Error { public: using Error::Error; };
class FileNotFoundError     : public IoError { public: using IoError::IoError; };
// clang-format on

/// Throws the `IoError` that `errno` stands for: "cannot ACTION SUBJECT: REASON".
[[noreturn]] void ThrowSystemError(std::string_view action, std::string_view subject);

/// What can be told about any exception, ours or not.
struct FailureReport {
    std::string kind;
    std::string message;
    CallStack stack;  ///< Of the throw. Empty for an exception that is no `Error`.

    static FailureReport Of(const std::exception_ptr& failure);

    /// "KIND: MESSAGE"
    std::string Headline() const;
    /// The headline, and the stack on the lines below it.
    std::string FullText() const;
};

}  // namespace overture::engine

namespace overture {
using engine::ArgumentError, engine::Error, engine::FileNotFoundError, engine::FormatError,
    engine::InvalidCastError, engine::InvalidOperationError, engine::IoError, engine::KeyNotFoundError,
    engine::NullValueError, engine::OutOfRangeError, engine::OverflowError;
}
