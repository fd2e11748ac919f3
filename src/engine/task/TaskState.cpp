/*
 * Keeps the shared state of a task and the lists of coroutines that wait on it. Waiters enlist in
 * a state, and `Finish` marks it done and resumes them. A failure is either rethrown by
 * `RequireSuccess` or logged once. A second, global list holds live coroutines for
 * `AbandonWaitingTasks` to destroy.
 */
#include "engine/task/TaskState.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/task/Task.h"

namespace overture::engine {
namespace {

detail::Link& LiveCoroutines() {
    static detail::Link list;
    return list;
}

}  // namespace

void AbandonWaitingTasks() {
    // Destroying a frame destroys the link inside it, which leaves the list, so the loop advances.
    while (detail::Link* live = LiveCoroutines().First())
        static_cast<detail::Waiter*>(live)->coroutine.destroy();
}

namespace detail {

void Link::Append(Link& link) {
    link.previous_ = previous_;
    link.next_ = this;
    previous_->next_ = &link;
    previous_ = &link;
}

void Link::Leave() {
    previous_->next_ = next_;
    next_->previous_ = previous_;
    // Pointing at itself makes a second `Leave`, such as the destructor's, harmless.
    previous_ = next_ = this;
}

void LiveCoroutine::Register(std::coroutine_handle<> handle) {
    coroutine = handle;
    LiveCoroutines().Append(*this);
}

TaskState::~TaskState() {
    LogFailure();
}

void TaskState::RequireSuccess(TaskState* state) {
    if (!state) throw NullValueError("there is no task to wait for");
    if (!state->done_) throw InvalidOperationError("the task is not done yet");
    // Set before the rethrow, so that the destructor does not log a failure somebody received.
    state->observed_ = true;
    if (state->failure) std::rethrow_exception(state->failure);
}

void TaskState::Enlist(Waiter& waiter, std::coroutine_handle<> coroutine) {
    waiter.coroutine = coroutine;
    waiters_.Append(waiter);
}

void TaskState::LogFailure() {
    logsFailure_ = true;
    if (done_ && failure && !std::exchange(observed_, true)) Log::Exception(failure);
}

void TaskState::Finish() {
    done_ = true;
    while (Link* waiter = waiters_.First()) {
        // It leaves first, because resuming may destroy the frame that holds this link.
        waiter->Leave();
        static_cast<Waiter*>(waiter)->coroutine.resume();
    }
    if (logsFailure_) LogFailure();
}

void Finisher::await_suspend(std::coroutine_handle<> coroutine) noexcept {
    const std::shared_ptr<TaskState> finished = std::move(state);  // This awaiter goes with the frame.
    coroutine.destroy();
    finished->Finish();
}

}  // namespace detail
}  // namespace overture::engine
