#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/MainThread.h"
#include "engine/task/MainQueue.h"
#include "engine/task/Task.h"

namespace overture::engine {

/// Completes a task by hand. Copies share the one task; the first outcome stands and later ones are ignored.
///
/// On the main thread the waiters resume inside `Complete` or `Fail`, and may destroy the source. From any
/// other thread the outcome travels through the main queue.
template <class T = void>
class CompletionSource {
public:
    Task<T> GetTask() const { return Task<T>(state_); }
    /// Main thread only.
    bool IsDone() const { return state_->IsDone(); }

    template <class... Result>
    void Complete(Result&&... result) const {
        Settle([outcome = Outcome(std::in_place, std::forward<Result>(result)...)](State& state) mutable {
            state.result = std::move(outcome);
        });
    }

    void Fail(std::exception_ptr failure) const {
        Settle([failure = std::move(failure)](State& state) { state.failure = failure; });
    }
    void Fail(const std::derived_from<std::exception> auto& error) const {
        Fail(std::make_exception_ptr(error));
    }

private:
    using State = detail::ResultState<T>;
    using Outcome = decltype(State::result);

    void Settle(auto store) const {
        auto settle = [state = state_, store = std::move(store)]() mutable {
            if (state->IsDone()) return;
            store(*state);
            state->Finish();
        };
        if (IsMainThread()) {
            settle();
        } else {
            MainQueue::Post(std::move(settle));
        }
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace overture::engine

namespace overture {
using engine::CompletionSource;
}
