#pragma once

#include <string>
#include <utility>

#include "core/StuffObject.h"
#include "native/Bridge.h"

namespace overture {

/// Where the host's messages arrive. A message carries one text, so a reply or a notification comes as
/// several, which are gathered here and then handed to the bridge.
///
/// The slots are never cleared: a host may leave out a message whose text has not changed.
template <engine::Platform platform>
class BridgeReceiver final : public StuffObject<BridgeReceiver<platform>> {
public:
    static void Describe(TypeBuilder<BridgeReceiver>& type) {
        type.Name(platform == engine::Platform::Android ? "AndroidBridgeReceiver" : "IosBridgeReceiver")
            .template Base<StuffObject<BridgeReceiver>>()
            .Method("OnCallReturnSetId", &BridgeReceiver::OnCallReturnSetId)
            .Method("OnCallReturnSetResult", &BridgeReceiver::OnCallReturnSetResult)
            .Method("OnCallReturnSetExceptionCode", &BridgeReceiver::OnCallReturnSetExceptionCode)
            .Method("OnCallReturnSetExceptionMsg", &BridgeReceiver::OnCallReturnSetExceptionMsg)
            .Method("OnCallReturnInvokeResult", &BridgeReceiver::OnCallReturnInvokeResult)
            .Method("OnCallReturnInvokeException", &BridgeReceiver::OnCallReturnInvokeException)
            .Method("OnNotifySetEvent", &BridgeReceiver::OnNotifySetEvent)
            .Method("OnNotifySetArg", &BridgeReceiver::OnNotifySetArg)
            .Method("OnNotifySend", &BridgeReceiver::OnNotifySend);
    }

    void OnCallReturnSetId(std::string text) { id_ = std::move(text); }
    void OnCallReturnSetResult(HostText text) { result_ = std::move(text); }
    void OnCallReturnSetExceptionCode(std::string text) { exceptionCode_ = std::move(text); }
    void OnCallReturnSetExceptionMsg(std::string text) { exceptionMsg_ = std::move(text); }
    void OnCallReturnInvokeResult() { Bridge<platform>::OnSetResult(id_, result_); }
    void OnCallReturnInvokeException() {
        Bridge<platform>::OnSetException(id_, exceptionCode_, exceptionMsg_);
    }

    void OnNotifySetEvent(std::string text) { eventName_ = std::move(text); }
    void OnNotifySetArg(HostText text) { arg_ = std::move(text); }
    void OnNotifySend() { Bridge<platform>::OnNotify(eventName_, arg_); }

private:
    std::string id_, exceptionCode_, exceptionMsg_, eventName_;
    HostText result_, arg_;
};

using AndroidBridgeReceiver = BridgeReceiver<engine::Platform::Android>;
using IosBridgeReceiver = BridgeReceiver<engine::Platform::Ios>;

}  // namespace overture
