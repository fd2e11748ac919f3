#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace overture::engine {

/// An HTTP server whose handler runs on the main thread, between frames and for one request at a time.
/// Make and destroy it on the main thread; its own handler may destroy it.
///
/// Each connection carries one request and has a thread of its own, so a slow or silent client holds up
/// nobody. A request that is malformed or too large is refused with a reason and never reaches the handler.
class HttpListener {
public:
    static constexpr std::size_t kMaxBodySize = 64 << 10;
    /// One more connection ends the oldest.
    static constexpr std::size_t kMaxConnections = 64;

    struct Request {
        std::string method;
        /// The path and the query as they were sent.
        std::string target;
        /// Of a POST only.
        std::string body;
    };

    struct Response {
        int status = 200;
        std::string contentType = "text/plain; charset=utf-8";
        std::string body;
    };

    /// Its failure is logged, and answered with status 500 and the reason.
    using Handler = std::function<Response(const Request&)>;

    /// Listens on an IPv4 address of this device. Port 0 takes any that is free. Throws `IoError`.
    HttpListener(const std::string& address, int port, Handler handler);
    /// Ends all connections at once. Requests that are still waiting are not handled.
    ~HttpListener();

    int Port() const;

private:
    class Server;

    std::shared_ptr<Handler> handler_;
    std::unique_ptr<Server> server_;
};

}  // namespace overture::engine
