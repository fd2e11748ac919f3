#pragma once

#include <functional>
#include <string_view>

#include "engine/host/Host.h"
#include "engine/task/Task.h"

namespace overture {

/// Calls into the host of one platform, and takes its replies and notifications. Each bridge has its own call
/// ids and handlers, and on its own platform has a receiver from its first use on. Main thread only.
template <engine::Platform platform>
class Bridge {
public:
    using Handler = std::function<void(const HostText& arg)>;

    /// A failure of the host's own code throws `HostError`.
    static HostText Call(std::string_view clazz, std::string_view method, const HostText& arg = std::nullopt);

    /// Completes when the host replies, which it may never do, and fails with `CodedException` when the host
    /// says so. Throws as `Call` does, and `InvalidOperationError` on any other platform.
    static Task<HostText> CallAsync(std::string_view clazz, std::string_view method,
                                    const HostText& arg = std::nullopt);

    /// Replaces the event's handler. An empty one removes it.
    static void RegisterEventHandler(std::string_view eventName, Handler handler);

    /// For the receiver. A reply to no pending call is ignored; a notification without a handler is logged.
    static void OnSetResult(std::string_view id, HostText result);
    static void OnSetException(std::string_view id, std::string_view code, std::string_view msg);
    static void OnNotify(std::string_view eventName, const HostText& arg);
};

using AndroidBridge = Bridge<engine::Platform::Android>;
using IosBridge = Bridge<engine::Platform::Ios>;

extern template class Bridge<engine::Platform::Android>;
extern template class Bridge<engine::Platform::Ios>;

}  // namespace overture
