/*
 * Builds exceptions that carry a message and the call stack captured in the base constructor, and
 * turns a caught exception of any type into a report. The report copies the stack of an `Error`;
 * other exceptions leave it empty, and the full text is then the headline alone.
 */
#include "engine/base/Error.h"

#include <cerrno>
#include <system_error>

#include "engine/base/TypeName.h"

namespace overture::engine {
namespace {

/// An inherited constructor keeps the name that it has in the base.
bool IsConstructor(const StackFrame& frame) {
    return frame.function.find(".Error(") != std::string::npos;
}

}  // namespace

Error::Error(std::string message) : message_(std::move(message)), stack_(CallStack::Capture(IsConstructor)) {}

void ThrowSystemError(std::string_view action, std::string_view subject) {
    // Saved first, since building the message may itself change `errno`.
    const int code = errno;
    std::string message =
        fmt::format("cannot {} {}: {}", action, subject, std::generic_category().message(code));
    if (code == ENOENT) throw FileNotFoundError(std::move(message));
    throw IoError(std::move(message));
}

FailureReport FailureReport::Of(const std::exception_ptr& failure) {
    try {
        // Rethrowing is how the type is recovered. A null pointer must not be rethrown, so it is
        // reported as "NoFailure".
        if (failure) std::rethrow_exception(failure);
        return {"NoFailure"};
    } catch (const Error& error) {
        return {ReadableTypeName(typeid(error)), error.Message(), error.Stack()};
    } catch (const std::exception& error) {
        return {ReadableTypeName(typeid(error)), error.what()};
    } catch (...) {
        return {"UnknownFailure"};
    }
}

std::string FailureReport::Headline() const {
    return fmt::format("{}: {}", kind, message);
}

std::string FailureReport::FullText() const {
    const std::string frames = stack.ToText();
    return frames.empty() ? Headline() : fmt::format("{}\n{}", Headline(), frames);
}

}  // namespace overture::engine
