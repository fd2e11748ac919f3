#pragma once

#include <optional>
#include <string>

#include "console/remote/Cmd.h"
#include "console/remote/IRemoteListener.h"

namespace overture {

/// Serves the log sets to a remote viewer, and runs its commands. Main thread only.
class CDebugRemoteListener final : public IRemoteListener {
public:
    /// Opens the console to *everyone* on the device's network, without any login: they can read all records
    /// and call every static method that the settings' first module describes.
    ///
    /// Returns the URL, or "" when nothing was started. Throws as `RemoteListenerManager` does.
    static std::string Start(bool ignoreEditor = true);
    /// What the last start gave.
    static const std::string& ListeningIpAddress();

    /// Takes its port from the settings.
    CDebugRemoteListener();

    int port() const override { return port_; }
    std::string GetHandler(const std::vector<std::string>&) override { return "Get"; }
    /// From a `LogFileNetRequestParam` to a `LogFileNetResponseParam`, or to "" if it asks for nothing.
    std::string PostHandler(const std::string& param) override;

    static void Describe(TypeBuilder<CDebugRemoteListener>& type);

private:
    bool Execute(std::string command);

    int port_;
    std::optional<Cmd> cmdExecuter_;
};

}  // namespace overture
