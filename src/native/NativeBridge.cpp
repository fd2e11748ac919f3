/*
 * Logs each call, refuses it outside Android and iOS, and passes it to the bridge of the running
 * platform.
 */
#include "native/NativeBridge.h"

#include "engine/base/Log.h"
#include "native/Bridge.h"
#include "native/PlatformUtil.h"

namespace overture {
namespace {

using engine::Platform, engine::System;

bool IsIos() {
    return System::GetPlatform() == Platform::Ios;
}

void BeginCall(std::string_view clazz, std::string_view method) {
    Log::Info("Bridge Call [{}.{}]", clazz, method);
    if (NativeBridge::IsSupported()) return;
    throw InvalidOperationError("[NativeBridge] unsupport platform: {}",
                                PlatformUtil::RuntimePlatformToBuildTarget());
}

}  // namespace

bool NativeBridge::IsSupported() {
    return IsIos() || System::GetPlatform() == Platform::Android;
}

HostText NativeBridge::Call(std::string_view clazz, std::string_view method, const HostText& arg) {
    BeginCall(clazz, method);
    // BeginCall has let only two platforms through, so whatever is not iOS is Android.
    return (IsIos() ? IosBridge::Call : AndroidBridge::Call)(clazz, method, arg);
}

// The coroutine owns its texts, since views could outlive the caller's strings across a
// suspension. A throw from BeginCall also arrives through the task.
Task<HostText> NativeBridge::CallAsync(std::string clazz, std::string method, HostText arg) {
    BeginCall(clazz, method);
    co_return co_await (IsIos() ? IosBridge::CallAsync : AndroidBridge::CallAsync)(clazz, method, arg);
}

}  // namespace overture
