#pragma once

#include <functional>

#include "engine/task/Task.h"

namespace overture {

struct DialogTask {
    /// Shows the dialog, and completes when it is finished. It is kept alive until then.
    std::function<Task<>()> onCall;
};

/// Shows dialogs one at a time, in the order they were added. Main thread only.
class DialogManager {
public:
    /// Queues the task. When idle, its dialog opens before this returns.
    /// A failing dialog is logged and ends the run; those behind it wait for the next call.
    static void AddNewTask(DialogTask task);

    static bool IsInConversation();
};

}  // namespace overture
