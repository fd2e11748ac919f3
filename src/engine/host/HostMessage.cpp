/*
 * Takes a message from any thread to the main queue and there calls the named method through
 * reflection. Posting moves the texts into the queued task, so the sender's copies may go at once.
 * Delivery looks the node up only when the task runs, and gathers the receivers before it calls
 * any.
 */
#include "engine/host/HostMessage.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/task/MainQueue.h"

namespace overture::engine {
namespace {

std::vector<Ref<Component>> FindReceivers(std::string_view nodeName, std::string_view method) {
    std::vector<Ref<Component>> receivers;
    if (const Ref<Node> node = Scene::FindNode(nodeName)) {
        for (const auto& component : node->Components()) {
            if (component->GetType().FindMethod(method)) receivers.emplace_back(*component);
        }
    }
    return receivers;
}

void Deliver(std::string_view node, std::string_view methodName, const HostText& text) {
    const auto receivers = FindReceivers(node, methodName);
    if (receivers.empty()) Log::Warning("[Host] the message {}.{} has no receiver", node, methodName);

    const Value argument = Value::Of(text);
    for (const Ref<Component>& receiver : receivers) {
        // A method called earlier in this loop may have destroyed this component, so each
        // reference is tested just before its use.
        if (!receiver) continue;
        const Method& method = *receiver->GetType().FindMethod(methodName);
        // A method without parameters gets an empty span; any other gets exactly one argument.
        method.Invoke(Value::Of(receiver), std::span(&argument, method.ParameterCount() == 0 ? 0 : 1));
    }
}

}  // namespace

void SendHostMessage(std::string node, std::string method, HostText text) {
    MainQueue::Post([node = std::move(node), method = std::move(method), text = std::move(text)] {
        Deliver(node, method, text);
    });
}

}  // namespace overture::engine
