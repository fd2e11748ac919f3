#pragma once

#include <string>
#include <string_view>

#include "engine/host/Host.h"
#include "engine/task/Task.h"

namespace overture {

/// Calls the host through the bridge of the running platform. Main thread only.
class NativeBridge {
public:
    /// Whether the game runs as an Android or an iOS application.
    static bool IsSupported();

    /// Throws `InvalidOperationError` unless `IsSupported()`, and `HostError` when the host's code fails.
    static HostText Call(std::string_view clazz, std::string_view method, const HostText& arg = std::nullopt);

    /// Every failure comes through the task: those of `Call`, and the host's `CodedException`.
    static Task<HostText> CallAsync(std::string clazz, std::string method, HostText arg = std::nullopt);
};

}  // namespace overture
