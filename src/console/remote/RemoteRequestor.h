#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/reflect/Value.h"
#include "engine/task/Task.h"

namespace overture {

/// The client of a remote listener. Main thread only. It may be destroyed while requests are under way;
/// their tasks still complete.
///
/// Any request that does not end with status 200 within ten seconds drops the connection. With
/// `throwWhenError` its task fails with an `IoError`; without, that error is logged and the result is
/// "Error Code : STATUS", where the status is 0 if no answer came.
class RemoteRequestor final : public engine::Object {
public:
    enum class ConnectionState : std::int32_t { NoConnection = 0, Connecting = 1, ConnectedToRemote = 2 };

    /// Without a final "/". Empty while there is no connection.
    const std::string& remoteUrl() const { return remoteUrl_; }
    ConnectionState state() const { return state_; }
    void SetState(ConnectionState state);

    /// Whether a listener of that type answers at the URL, of which "http://" and a final "/" are optional.
    /// The task fails with `InvalidOperationError` unless the state is `NoConnection`.
    Task<bool> TryConnect(std::string url, const Type& targetRemoteListenerType);

    /// The parameters become the path. Throws `ArgumentError` for one that holds a "/", and
    /// `InvalidOperationError` if there are any but no connection.
    Task<std::string> GetAsync(bool throwWhenError, const std::vector<std::string>& paramArray = {});
    /// Throws `InvalidOperationError` without a connection.
    Task<std::string> PostAsync(std::string_view param, bool throwWhenError);

    Signal<ConnectionState> OnStateChanged;

private:
    void RequireConnection() const;
    Task<bool> Connect(std::string url, std::string expectedName);
    /// A POST if there is a body, else a GET.
    Task<std::string> Send(std::string url, std::optional<std::string> body, bool throwWhenError);

    std::string remoteUrl_;
    ConnectionState state_ = ConnectionState::NoConnection;
    std::uint64_t attemptCount_ = 0;
};

}  // namespace overture
