#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Error.h"
#include "engine/task/Task.h"

namespace overture {

/// Puts a question to the player, and answers true for yes. A button without a label shows its default one.
using AskDelegate = std::function<Task<bool>(std::string text, std::optional<std::string> yesText,
                                             std::optional<std::string> noText)>;

/// Throws `NullValueError` when the delegate is empty.
inline Task<bool> AskThrough(const AskDelegate& ask, std::string text,
                             std::optional<std::string> yesText = {},
                             std::optional<std::string> noText = {}) {
    if (!ask) throw NullValueError("askDelegate is not set, so there is no way to ask: {}", text);
    return ask(std::move(text), std::move(yesText), std::move(noText));
}

}  // namespace overture
