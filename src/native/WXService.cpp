/*
 * Turns each WeChat operation into a call by method name on the host's WXProxy. The asynchronous
 * ones share a helper that refuses to run in the editor, and sharing drops the reply's text.
 */
#include "native/WXService.h"

#include "native/NativeBridge.h"

namespace overture {
namespace {

constexpr const char* kProxy = "WXProxy";

Task<HostText> CallAsync(std::string method, HostText arg) {
    // Without this test NativeBridge would refuse the call with a message about the platform.
    // Thrown inside a coroutine, it reaches the caller through the task.
    if (engine::System::IsEditor()) throw InvalidOperationError("not wx sdk in editor");
    co_return co_await NativeBridge::CallAsync(kProxy, std::move(method), std::move(arg));
}

Task<> ShareAsync(std::string method, std::string content) {
    co_await CallAsync(std::move(method), std::move(content));
}

}  // namespace

bool WXService::IsWXAppInstalled() {
    // In the editor the host is not asked. Elsewhere only the exact text "true" counts, so null or
    // "True" means not installed.
    return engine::System::IsEditor() || NativeBridge::Call(kProxy, "IsWXAppInstalled") == "true";
}

Task<HostText> WXService::UserLoginAsync() {
    return CallAsync("Login", std::nullopt);
}

Task<> WXService::ShareTimeLineURLAsync(std::string args) {
    return ShareAsync("ShareTimeLineURL", std::move(args));
}

Task<> WXService::ShareHaoYouURLAsync(std::string args) {
    return ShareAsync("ShareHaoYouURL", std::move(args));
}

Task<> WXService::ShareTimeLineAsync(std::string base64) {
    return ShareAsync("ShareTimeLine", std::move(base64));
}

Task<> WXService::ShareHaoYouAsync(std::string base64) {
    return ShareAsync("ShareHaoYou", std::move(base64));
}

}  // namespace overture
