#pragma once

#include <string_view>

#include "core/events/Delegate.h"
#include "core/events/HandlerList.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"

namespace overture {

template <class T>
using GameEventHandler = Delegate<void, T>;
/// It may return no task, which counts as done.
template <class T>
using GameTaskHandler = Delegate<Task<>, T>;

/// The process-wide event bus. Each static argument type has one list of synchronous handlers and one of
/// awaited handlers, shared by the library and every module.
///
/// Any thread may register. Handlers run on the raiser's thread in the order of their registration, and a
/// change to the list during a raise counts from the next one.
class GameEventDriver {
public:
    static constexpr std::string_view InjectedNameSpace = "GameEvent";
    static constexpr std::string_view InjectedClazz = "___Injected___";

    /// A handler that is registered twice runs twice. Unregistering removes its last occurrence.
    template <class T>
    static void RegisterEvent(const GameEventHandler<T>& target) {
        gameEvent_<T>.Add(target);
    }
    template <class T>
    static void UnregisterEvent(const GameEventHandler<T>& target) {
        gameEvent_<T>.Remove(target);
    }
    template <class T>
    static void RegisterTask(const GameTaskHandler<T>& target) {
        gameTask_<T>.Add(target);
    }
    template <class T>
    static void UnregisterTask(const GameTaskHandler<T>& target) {
        gameTask_<T>.Remove(target);
    }

    /// A handler that throws ends the raise, and its exception reaches the caller.
    template <class T>
    static void Invoke(const T& arg) {
        const auto handlers = gameEvent_<T>.Snapshot();
        if (!handlers) return;
        for (const auto& handler : *handlers) handler(arg);
    }

    /// Awaits each handler before it calls the next, and fails with the first that fails. Main thread only.
    template <class T>
    static Task<> InvokeTask(T arg) {
        const auto handlers = gameTask_<T>.Snapshot();
        if (!handlers) co_return;
        for (const auto& handler : *handlers) {
            if (const Task<> task = handler(arg)) co_await task;
        }
    }

    /// Loads the module and runs its `IRegisterBridge`, unless that has succeeded before. Main thread only.
    ///
    /// Without `throwOnError`, a module that cannot be loaded is logged and one without a bridge passed over.
    /// A failure of the bridge itself always reaches the caller.
    static void Initialize(std::string_view assemblyName, bool throwOnError = true);

    /// True for a component that is in *no* open scene, as a template's are.
    static bool IsSceneObj(const Component& component);

private:
    template <class T>
    static inline constinit HandlerList<GameEventHandler<T>> gameEvent_{};
    template <class T>
    static inline constinit HandlerList<GameTaskHandler<T>> gameTask_{};
};

}  // namespace overture
