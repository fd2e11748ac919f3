#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/task/TaskState.h"

namespace overture::engine {

template <class T>
class CompletionSource;

/// The result of something that takes time, and the return type of our coroutines. Main thread only.
///
/// A coroutine starts at once and runs on whether or not its task is kept. Any number of callers may await
/// a task: they resume inside the call that completes it, in the order in which they began to wait, and each
/// receives a copy of the result. A failure that nobody looked at is logged when the last copy of the task
/// goes. Coroutines take their parameters by value, and re-check a `Ref` after each `co_await`.
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    /// No task. Awaiting it throws `NullValueError`.
    Task() = default;

    template <class... Result>
    static Task Completed(Result&&... result) {
        Task task(std::make_shared<State>());
        task.state_->result.emplace(std::forward<Result>(result)...);
        task.state_->Finish();
        return task;
    }

    static Task Failed(std::exception_ptr failure) {
        Task task(std::make_shared<State>());
        task.state_->failure = std::move(failure);
        task.state_->Finish();
        return task;
    }

    explicit operator bool() const { return state_ != nullptr; }
    bool IsDone() const { return state_ && state_->IsDone(); }
    bool HasFailed() const { return IsDone() && state_->failure; }

    /// The result of a task that is done, or its failure thrown again.
    T Result() const {
        detail::TaskState::RequireSuccess(state_.get());
        if constexpr (!std::is_void_v<T>) return *state_->result;
    }

    /// Says that nobody will wait for this task. Should it fail, the log is told at that moment.
    void Forget() const {
        if (state_) state_->LogFailure();
    }

    auto operator co_await() const {
        struct Awaiter : detail::Waiter {
            explicit Awaiter(Task awaited) : task(std::move(awaited)) {}
            bool await_ready() const { return !task || task.IsDone(); }
            void await_suspend(std::coroutine_handle<> coroutine) { task.state_->Enlist(*this, coroutine); }
            T await_resume() const { return task.Result(); }

            Task task;
        };
        return Awaiter(*this);
    }

    bool operator==(const Task&) const = default;

private:
    using State = detail::ResultState<T>;
    friend class detail::PromiseBase<T>;
    friend class CompletionSource<T>;

    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

/// Destroys every coroutine that is still waiting, without resuming it. The last act of an application.
void AbandonWaitingTasks();

namespace detail {

template <class T>
class PromiseBase : public LiveCoroutine {
public:
    Task<T> get_return_object() {
        Register(std::coroutine_handle<Promise<T>>::from_promise(static_cast<Promise<T>&>(*this)));
        return Task<T>(state_);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    Finisher final_suspend() noexcept { return {std::move(state_)}; }
    void unhandled_exception() { state_->failure = std::current_exception(); }

protected:
    std::shared_ptr<ResultState<T>> state_ = std::make_shared<ResultState<T>>();
};

template <class T>
struct Promise : PromiseBase<T> {
    Promise() = default;
    void return_value(T value) { this->state_->result.emplace(std::move(value)); }
};

template <>
struct Promise<void> : PromiseBase<void> {
    Promise() = default;
    void return_void() {}
};

}  // namespace detail
}  // namespace overture::engine

namespace overture {
using engine::Task;
}
