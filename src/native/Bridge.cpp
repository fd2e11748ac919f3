/*
 * Carries calls to an Android or iOS host and brings its replies and notifications back, with one
 * template body for both platforms. Side chooses the gate to the host, and State keeps each
 * platform's pending calls and handlers. A synchronous call returns its answer directly. An
 * asynchronous one is filed under a new id that travels with it. The receiver later passes that id
 * to OnSetResult or OnSetException, which take the entry out and settle its task.
 */
#include "native/Bridge.h"

#include <cstdint>
#include <map>
#include <string>

#include "core/DictionaryUtil.h"
#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"
#include "engine/task/CompletionSource.h"
#include "native/BridgeReceiver.h"
#include "native/CodedException.h"
#include "native/OCGateProxy.h"

namespace overture {
namespace {

using engine::Host, engine::Platform, engine::System;

/// All that the two bridges do differently.
template <Platform>
struct Side;

template <>
struct Side<Platform::Android> {
    static constexpr std::string_view kName = "AndroidBridge";
    static constexpr std::string_view kWrongPlatform = "需要安卓环境";
    static constexpr engine::JavaGate kGate{"com.vantrel.nativebrige.Gate", "onCall", "onSynCall"};

    static HostText Call(const auto&... texts) { return Gate()->Call(texts...); }
    static void CallAsync(const auto&... texts) { Gate()->CallAsync(texts...); }

    /// The Java class, unless the program has installed a host of its own.
    static std::shared_ptr<Host> Gate() {
        // Tested before the host is looked up, so on another platform an installed host is not
        // reached either.
        if (System::GetPlatform() != Platform::Android) throw NullValueError("{}.", kWrongPlatform);
        if (!Host::Of(Platform::Android)) Host::Install(Platform::Android, engine::OpenJavaHost(kGate));
        return Host::Of(Platform::Android);
    }
};

template <>
struct Side<Platform::Ios> {
    static constexpr std::string_view kName = "IosBridge";
    static constexpr std::string_view kWrongPlatform = "需要 iOS 环境";

    // There is no platform test on this side: without a bound host the gate answers null, where
    // the Android side throws.
    static HostText Call(const auto&... texts) { return OCGateProxy::gateOnCall(texts...); }
    static void CallAsync(const auto&... texts) { OCGateProxy::gateOnCallAsync(texts...); }
};

template <Platform platform>
struct State {
    /// Every operation begins here, so that the receiver is there before the host has a reason to send.
    static State& Use() {
        static State state;
        // The platform is tested first, so elsewhere the flag stays false. It is set before the
        // receiver is made, so a nested Use would not make a second one.
        if (System::GetPlatform() == platform && !std::exchange(state.hasMadeReceiver, true)) {
            BridgeReceiver<platform>::Stuff()->Touch();
        }
        return state;
    }

    bool hasMadeReceiver = false;
    std::uint32_t callCount = 0;
    std::map<std::string, CompletionSource<HostText>> callIdToTcsDic;
    std::map<std::string, typename Bridge<platform>::Handler> eventToHandlerDic;
};

}  // namespace

template <Platform platform>
HostText Bridge<platform>::Call(std::string_view clazz, std::string_view method, const HostText& arg) {
    State<platform>::Use();
    return Side<platform>::Call(clazz, method, arg);
}

template <Platform platform>
Task<HostText> Bridge<platform>::CallAsync(std::string_view clazz, std::string_view method,
                                           const HostText& arg) {
    auto& state = State<platform>::Use();
    // The number rises before the platform check, so a refused call uses one up: if the first call
    // is refused, the next gets "2".
    const std::string id = std::to_string(++state.callCount);
    if (System::GetPlatform() != platform) {
        throw InvalidOperationError("{}. {}.{}() arg: {}", Side<platform>::kWrongPlatform, clazz, method,
                                    arg.value_or(""));
    }

    // Filed before the call goes out, because the host may reply during the send. That reply
    // removes the entry, but the task is already in hand.
    Task<HostText> reply = state.callIdToTcsDic[id].GetTask();
    try {
        Side<platform>::CallAsync(id, clazz, method, arg);
    } catch (...) {
        // A call that failed to go out gets no reply, so its entry would otherwise stay pending.
        state.callIdToTcsDic.erase(id);
        throw;
    }
    return reply;
}

template <Platform platform>
void Bridge<platform>::RegisterEventHandler(std::string_view eventName, Handler handler) {
    State<platform>::Use().eventToHandlerDic[std::string(eventName)] = std::move(handler);
}

template <Platform platform>
void Bridge<platform>::OnSetResult(std::string_view id, HostText result) {
    // Taking the entry out before completing it lets resumed code start new calls freely, and a
    // second reply with the same id finds nothing.
    const auto call = State<platform>::Use().callIdToTcsDic.extract(std::string(id));
    if (call) call.mapped().Complete(std::move(result));
}

template <Platform platform>
void Bridge<platform>::OnSetException(std::string_view id, std::string_view code, std::string_view msg) {
    const auto call = State<platform>::Use().callIdToTcsDic.extract(std::string(id));
    if (call) call.mapped().Fail(CodedException(code, msg));
}

template <Platform platform>
void Bridge<platform>::OnNotify(std::string_view eventName, const HostText& arg) {
    // A copy, since a handler may replace itself.
    const Handler handler =
        DictionaryUtil::TryGet(State<platform>::Use().eventToHandlerDic, std::string(eventName));
    if (handler) {
        handler(arg);
    } else {
        Log::Info("[{}] event handler of {} not found, skip.", Side<platform>::kName, eventName);
    }
}

// The bodies exist only in this file, and the header declares both instantiations extern, so other
// files link against these.
template class Bridge<Platform::Android>;
template class Bridge<Platform::Ios>;

}  // namespace overture
