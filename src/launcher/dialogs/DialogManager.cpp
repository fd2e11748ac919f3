#include "launcher/dialogs/DialogManager.h"

#include <queue>

#include "engine/base/Error.h"
#include "engine/task/CompletionSource.h"

namespace overture {
namespace {

std::queue<DialogTask> dialogTaskQueue;
Task<> currentRun;

Task<> ProcessDialogTaskAsync(DialogTask task) {
    if (!task.onCall) throw NullValueError("[DialogManager] the task has no onCall");
    co_await task.onCall();
}

Task<> ShowAllDialogInfoAsync() {
    while (!dialogTaskQueue.empty()) {
        DialogTask task = std::move(dialogTaskQueue.front());
        dialogTaskQueue.pop();
        co_await ProcessDialogTaskAsync(std::move(task));
    }
}

Task<> ShowAllDialogInfoSingleAsync() {
    // Whoever was woken first may have begun another run.
    while (currentRun) co_await currentRun;

    // The run is on record before its first dialog opens, since that may add a task itself.
    const CompletionSource<> run;
    currentRun = run.GetTask();
    std::exception_ptr failure;
    try {
        co_await ShowAllDialogInfoAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    currentRun = {};
    failure ? run.Fail(failure) : run.Complete();
    run.GetTask().Result();
}

}  // namespace

void DialogManager::AddNewTask(DialogTask task) {
    dialogTaskQueue.push(std::move(task));
    ShowAllDialogInfoSingleAsync().Forget();
}

bool DialogManager::IsInConversation() {
    return static_cast<bool>(currentRun);
}

}  // namespace overture
