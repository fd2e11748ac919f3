#include "console/remote/RemoteRequestor.h"

#include <fmt/format.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/reflect/Type.h"

namespace overture {
namespace {

constexpr std::string_view kScheme = "http://";
constexpr std::chrono::seconds kTimeout{10};

std::string ConcatParam(const std::vector<std::string>& paramArray) {
    for (const std::string& param : paramArray) {
        if (param.find('/') != std::string::npos) {
            throw ArgumentError("[RemoteRequestor] Get Param Can not Contains '/'");
        }
    }
    return fmt::format("{}", fmt::join(paramArray, "/"));
}

}  // namespace

void RemoteRequestor::SetState(ConnectionState state) {
    if (state == state_) return;
    state_ = state;
    if (state == ConnectionState::NoConnection) remoteUrl_.clear();
    OnStateChanged.Emit(state);
}

Task<bool> RemoteRequestor::TryConnect(std::string url, const Type& targetRemoteListenerType) {
    if (!url.starts_with(kScheme)) url.insert(0, kScheme);
    if (url.ends_with('/')) url.pop_back();
    return Connect(std::move(url), targetRemoteListenerType.FullName());
}

Task<std::string> RemoteRequestor::GetAsync(bool throwWhenError, const std::vector<std::string>& paramArray) {
    if (!paramArray.empty()) RequireConnection();
    return Send(remoteUrl_ + "/" + ConcatParam(paramArray), std::nullopt, throwWhenError);
}

Task<std::string> RemoteRequestor::PostAsync(std::string_view param, bool throwWhenError) {
    RequireConnection();
    return Send(remoteUrl_, std::string(param), throwWhenError);
}

void RemoteRequestor::RequireConnection() const {
    if (state_ != ConnectionState::ConnectedToRemote)
        throw InvalidOperationError("[RemoteRequestor] No Connection.");
}

Task<bool> RemoteRequestor::Connect(std::string url, std::string expectedName) {
    if (state_ != ConnectionState::NoConnection) {
        throw InvalidOperationError(
            "[RemoteRequestor] ConnectionState.{}",
            state_ == ConnectionState::Connecting ? "Connecting" : "ConnectedToRemote");
    }
    const Ref self(this);
    const std::uint64_t attempt = ++attemptCount_;
    remoteUrl_ = url;
    Log::Info("TryConnect {}", url);
    SetState(ConnectionState::Connecting);
    if (!self) co_return false;

    const std::string answer = co_await GetAsync(false);
    // The attempt may have been given up meanwhile, and even another begun.
    const bool isWanted = self && state_ == ConnectionState::Connecting && attempt == attemptCount_;
    const bool isConnected = isWanted && answer == expectedName;
    if (isConnected) {
        Log::Info("[RemoteRequestor] Connect To {} Successfully", url);
    } else {
        Log::Error("[RemoteRequestor] Failed To Connect {}", url);
    }
    if (isWanted) SetState(isConnected ? ConnectionState::ConnectedToRemote : ConnectionState::NoConnection);
    co_return isConnected;
}

Task<std::string> RemoteRequestor::Send(std::string url, std::optional<std::string> body,
                                        bool throwWhenError) {
    const Ref self(this);
    engine::HttpRequest request{
        .url = std::move(url), .headers = {{"Content-Type", "application/json"}}, .timeout = kTimeout};
    if (body) request.body = engine::ToBytes(*body);

    const engine::WebResponse response = co_await engine::WebRequest::Send(std::move(request)).Response();
    if (response.status == 200) co_return response.Text();

    const auto failure = std::make_exception_ptr(
        IoError("[RemoteRequestor] {} Error Code : {}", body ? "Post" : "Get", response.status));
    if (!throwWhenError) Log::Exception(failure);
    // Before the task ends, so that whoever awaits it can connect again at once.
    if (self) SetState(ConnectionState::NoConnection);
    if (throwWhenError) std::rethrow_exception(failure);
    co_return fmt::format("Error Code : {}", response.status);
}

}  // namespace overture
