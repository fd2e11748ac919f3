#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// The inside of `Task`.

namespace overture::engine::detail {

/// A link of a circular list, which it leaves when it is destroyed. A link of its own heads each list.
class Link {
public:
    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() { Leave(); }

    Link* First() { return next_ == this ? nullptr : next_; }
    void Append(Link& link);
    void Leave();

private:
    Link* previous_ = this;
    Link* next_ = this;
};

/// A coroutine's place in a list. It lives in that coroutine's frame, so waiting allocates nothing.
struct Waiter : Link {
    std::coroutine_handle<> coroutine;
};

/// Keeps a coroutine on the list that `AbandonWaitingTasks` empties.
class LiveCoroutine : Waiter {
protected:
    void Register(std::coroutine_handle<> handle);
};

class TaskState {
public:
    TaskState() = default;
    ~TaskState();

    /// Throws unless the state exists, is done and has not failed.
    static void RequireSuccess(TaskState* state);

    bool IsDone() const { return done_; }
    void Enlist(Waiter& waiter, std::coroutine_handle<> coroutine);
    /// Logs the failure, now or when it comes.
    void LogFailure();
    /// Resumes the waiters. The result or the failure has been stored.
    void Finish();

    std::exception_ptr failure;

private:
    Link waiters_;
    bool done_ = false;
    bool observed_ = false;
    bool logsFailure_ = false;
};

template <class T>
struct ResultState : TaskState {
    struct Nothing {};
    std::optional<std::conditional_t<std::is_void_v<T>, Nothing, T>> result;
};

/// Ends a coroutine: frees its frame, and only then lets its waiters go on.
struct Finisher {
    std::shared_ptr<TaskState> state;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> coroutine) noexcept;
    void await_resume() const noexcept {}
};

template <class T>
class PromiseBase;
template <class T>
struct Promise;

}  // namespace overture::engine::detail
