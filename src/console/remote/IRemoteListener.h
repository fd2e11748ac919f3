#pragma once

#include <string>
#include <vector>

namespace overture {

/// Answers the requests that arrive on one port, on the main thread and one at a time.
///
/// A handler that throws `ArgumentError` refuses its request with status 400. Any other failure is logged
/// and answered with 500. The client is told the reason, and serving goes on.
class IRemoteListener {
public:
    virtual ~IRemoteListener() = default;

    virtual int port() const = 0;
    /// For a GET of any path but the root, which comes split at every "/".
    virtual std::string GetHandler(const std::vector<std::string>& paramArray) = 0;
    virtual std::string PostHandler(const std::string& param) = 0;
};

}  // namespace overture
