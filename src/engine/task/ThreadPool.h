#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/task/CompletionSource.h"

namespace overture::engine {

/// A few threads for work that must not hold up a frame. They start with the first job.
class ThreadPool {
public:
    /// Runs the function on a pool thread. Its result or failure comes back on the main thread.
    template <class Function, class Result = std::invoke_result_t<Function&>>
    static Task<Result> Run(Function function) {
        CompletionSource<Result> source;
        Post([source, function = std::move(function)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    function();
                    source.Complete();
                } else {
                    source.Complete(function());
                }
            } catch (...) {
                source.Fail(std::current_exception());
            }
        });
        return source.GetTask();
    }

    /// Runs the job on a pool thread and logs its failure. Any thread may post.
    static void Post(std::function<void()> job);

    /// Finishes every job that was posted, since one may be a save, and ends the threads.
    static void Stop();
};

}  // namespace overture::engine
