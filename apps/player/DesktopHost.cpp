/*
 * Answers the game's calls to its host when it runs on a desktop. Call holds the services by name,
 * and CallAsync passes a request to it and reports the outcome as a sequence of messages through
 * Send.
 */
#include "DesktopHost.h"

#include "engine/host/HostMessage.h"
#include "engine/system/Clipboard.h"

namespace overture::player {
namespace {

// The receiver depends on the platform being acted as; anything but iOS gets the Android one.
void Send(std::string method, HostText text = "") {
    const bool isIos = engine::System::GetPlatform() == engine::Platform::Ios;
    engine::SendHostMessage(isIos ? "IosBridgeReceiver" : "AndroidBridgeReceiver", std::move(method),
                            std::move(text));
}

}  // namespace

HostText DesktopHost::Call(std::string_view proxy, std::string_view method, const HostText& argument) {
    const std::string service = fmt::format("{}.{}", proxy, method);
    if (service == "NativeLuncherManifestManager.GetRawString") return manifest_;
    if (service == "PasteProxy.Paste") return engine::Clipboard::Text();
    if (service == "CopyProxy.Copy") {
        engine::Clipboard::SetText(argument.value_or(""));
        return std::nullopt;
    }
    // Has to come before the next test, which turns the other calls to this proxy into errors.
    if (service == "WXProxy.IsWXAppInstalled") return "false";
    if (proxy == "WXProxy") throw engine::HostError("WeChat is not installed");
    throw engine::HostError("the desktop has no {}", service);
}

void DesktopHost::CallAsync(std::string_view callId, std::string_view proxy, std::string_view method,
                            const HostText& argument) {
    // The answer goes out in pieces: the id, then the result or the error's code and text, then a
    // message that ends the sequence.
    Send("OnCallReturnSetId", std::string(callId));
    try {
        // Call runs before Send does, so if it throws, no result message precedes the exception's
        // messages.
        Send("OnCallReturnSetResult", Call(proxy, method, argument));
        Send("OnCallReturnInvokeResult");
    } catch (const engine::HostError& error) {
        Send("OnCallReturnSetExceptionCode", "unsupported");
        Send("OnCallReturnSetExceptionMsg", error.Message());
        Send("OnCallReturnInvokeException");
    }
}

}  // namespace overture::player
