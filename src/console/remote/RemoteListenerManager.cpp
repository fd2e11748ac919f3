#include "console/remote/RemoteListenerManager.h"

#include "console/CDebugSettings.h"
#include "console/remote/ForRemoteListenerOnGameExit.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/net/LocalAddress.h"
#include "engine/scene/Node.h"

namespace overture {
namespace {

using engine::HttpListener;

std::string Dispatch(IRemoteListener& listener, const std::string& typeName,
                     const HttpListener::Request& request) {
    if (request.method == "POST")
        return listener.PostHandler(engine::DecodeText(engine::AsBytes(request.body)));
    if (request.method != "GET") return "";
    const std::string path = request.target.substr(request.target.empty() ? 0 : 1);
    return path.empty() ? typeName : listener.GetHandler(engine::Split(path, "/"));
}

HttpListener::Response Answer(IRemoteListener& listener, const std::string& typeName,
                              const HttpListener::Request& request) {
    try {
        return {.contentType = "application/json; charset = utf-8",
                .body = Dispatch(listener, typeName, request)};
    } catch (const ArgumentError& refusal) {
        return {.status = 400, .body = engine::ValidUtf8(refusal.Message())};
    }
}

}  // namespace

RemoteListenerManager& RemoteListenerManager::Instance() {
    static RemoteListenerManager instance;
    return instance;
}

RemoteListenerManager::RemoteListenerManager()
    : address_(engine::LocalAddressTowards(CDebugSettings::Instance().routeProbeAddress)) {
    const Ref<Node> node = Node::Create("ForRemoteListenerOnGameExit");
    node->KeepAcrossScenes();
    node->Add<ForRemoteListenerOnGameExit>()->OnDestroyEvt.Connect([this] { StopAll(); });
}

std::string RemoteListenerManager::Listen(std::shared_ptr<IRemoteListener> listener,
                                          const std::string& typeName) {
    const int port = listener->port();
    if (listenerDic_.contains(port)) {
        throw InvalidOperationError("[HttpRemoteConnector] {} is Listening already", port);
    }

    const std::string url = Announce(typeName, port);
    try {
        auto server = std::make_unique<HttpListener>(
            address_, port, [listener = std::move(listener), typeName](const HttpListener::Request& request) {
                return Answer(*listener, typeName, request);
            });
        const int boundPort = server->Port();
        listenerDic_[port] = std::move(server);
        return boundPort == port ? url : Announce(typeName, boundPort);
    } catch (...) {
        Log::Exception();
        return "";
    }
}

std::string RemoteListenerManager::Announce(const std::string& typeName, int port) const {
    std::string url = fmt::format("{}:{}/", myIp(), port);
    Log::Info("[{}] Listen URL {}", typeName, url);
    return url;
}

void RemoteListenerManager::StopAll() {
    for (auto& [port, server] : listenerDic_) server.reset();
}

}  // namespace overture
