#pragma once

#include <optional>
#include <string>

#include "engine/task/Task.h"

namespace overture {

class LauncherDialogUtil {
public:
    /// Asks on the launcher's canvas, and answers true for the confirming button. An absent label is the
    /// launcher table's yes or no. Main thread only.
    ///
    /// Each question has a page of its own, in front of the older ones, which is gone when its asker resumes.
    static Task<bool> AskAsync(std::string content, std::optional<std::string> okButton = std::nullopt,
                               std::optional<std::string> noButton = std::nullopt);
};

}  // namespace overture
