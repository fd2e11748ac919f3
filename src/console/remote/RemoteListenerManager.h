#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>

#include "console/remote/IRemoteListener.h"
#include "engine/base/Error.h"
#include "engine/net/HttpListener.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture {

/// Runs listeners on this device's network address, one to a port, until the game ends. Anyone who can
/// reach that address is served. Main thread only.
class RemoteListenerManager {
public:
    /// Throws `IoError` while the device has no network; the next call tries again.
    static RemoteListenerManager& Instance();

    /// "http://" and the address.
    std::string myIp() const { return "http://" + address_; }

    /// Returns the URL, or "" when the port cannot be had; the engine's log is told why. Throws
    /// `InvalidOperationError` for a port that it has been given before.
    /// A GET of the root answers the full name of the listener's type.
    template <std::derived_from<IRemoteListener> Listener>
    std::string StartListener(const std::shared_ptr<Listener>& listener) {
        if (!listener) throw NullValueError("[HttpRemoteConnector] no listener");
        return Listen(listener, Value::Borrow(*listener).GetType().FullName());
    }

private:
    RemoteListenerManager();

    std::string Listen(std::shared_ptr<IRemoteListener> listener, const std::string& typeName);
    std::string Announce(const std::string& typeName, int port) const;
    void StopAll();

    std::string address_;
    std::map<int, std::unique_ptr<engine::HttpListener>> listenerDic_;  // Null once stopped.
};

}  // namespace overture
