#include "engine/net/HttpListener.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/task/MainQueue.h"

namespace overture::engine {
namespace {

constexpr std::size_t kMaxHeadSize = 64 << 10;
constexpr std::time_t kPatienceSeconds = 10;
constexpr std::chrono::milliseconds kAcceptRetry{5};
constexpr int kBadRequest = 400, kTooLarge = 413, kFailed = 500, kUnavailable = 503;

/// Asks the current connection's thread to give up.
thread_local std::stop_token connectionStop;

/// A client's stream that seems to end after so many bytes. The library would buffer endless headers.
class BoundedStream final : public httplib::Stream {
public:
    explicit BoundedStream(Stream& inner) : inner_(inner) {}

    void Allow(std::size_t bytes) { allowance_ = bytes; }

    ssize_t read(char* buffer, std::size_t size) override {
        if (allowance_ == 0) return 0;
        const ssize_t count = inner_.read(buffer, std::min(size, allowance_));
        allowance_ -= std::max<ssize_t>(count, 0);
        return count;
    }

    /// The library's own takes a client that has finished sending for one that has gone, and never answers.
    ssize_t write(const char* data, std::size_t size) override {
        return TEMP_FAILURE_RETRY(send(socket(), data, size, MSG_NOSIGNAL));
    }

    bool is_readable() const override { return inner_.is_readable(); }
    bool is_writable() const override { return inner_.is_writable(); }
    socket_t socket() const override { return inner_.socket(); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        inner_.get_remote_ip_and_port(ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        inner_.get_local_ip_and_port(ip, port);
    }

private:
    Stream& inner_;
    std::size_t allowance_ = kMaxHeadSize;
};

/// Switches off the library's routes, forms, ranges and compression: the handler deals in plain bytes.
void Simplify(httplib::Request& request) {
    request.path = "/";
    request.ranges.clear();
    request.headers.erase("Content-Type");
    request.headers.erase("Accept-Encoding");
    if (!request.has_header("Content-Length")) request.set_header("Content-Length", "0");
}

/// Closing a socket that has unread input resets it, and the client may lose the answer.
void AwaitClientsClose(httplib::Stream& stream) {
    shutdown(stream.socket(), SHUT_WR);
    std::array<char, 4096> unread{};
    while (!connectionStop.stop_requested() && stream.read(unread.data(), unread.size()) > 0) {
    }
}

HttpListener::Response CallHandler(const HttpListener::Handler& handler,
                                   const HttpListener::Request& request) {
    try {
        return handler(request);
    } catch (...) {
        Log::Exception();
        return {.status = kFailed, .body = FailureReport::Of(std::current_exception()).Headline()};
    }
}

}  // namespace

/// The library parses and answers, but does not accept: a few silent clients would fill its pool, and its
/// loop ends for good at the first connection that fails.
class HttpListener::Server final : httplib::Server {
public:
    Server(const std::string& address, int port, std::weak_ptr<HttpListener::Handler> handler);

    int Port() const { return port_; }

private:
    using Request = HttpListener::Request;
    using Response = HttpListener::Response;

    /// Destroying one ends it.
    struct Connection {
        FileDescriptor socket;
        std::atomic<bool> isOver = false;
        std::jthread thread;
    };

    void Bind(const std::string& address, int port);
    void Route();
    void AcceptUntil(const std::stop_token& stop);
    void Admit(FileDescriptor client);
    void Serve(socket_t socket);
    Response AnswerPost(const httplib::Request& request, const httplib::ContentReader& readBody) const;
    Response AskMainThread(Request request) const;

    std::weak_ptr<HttpListener::Handler> handler_;
    int port_ = 0;
    FileDescriptor socket_;
    std::list<Connection> connections_;  // Oldest first. The accepting thread's.
    std::jthread acceptor_;              // Last, so that it ends before what it uses.
};

HttpListener::Server::Server(const std::string& address, int port,
                             std::weak_ptr<HttpListener::Handler> handler)
    : handler_(std::move(handler)) {
    Route();
    Bind(address, port);
    acceptor_ = std::jthread([this](const std::stop_token& stop) { AcceptUntil(stop); });
}

void HttpListener::Server::Bind(const std::string& address, int port) {
    set_address_family(AF_INET);
    set_tcp_nodelay(true);
    set_socket_options([](socket_t socket) {
        // The library's default would share the port with whoever has it already.
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // For clients that do not read their answers. Their sockets inherit it.
        const timeval patience{.tv_sec = kPatienceSeconds};
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    });

    errno = EINVAL;
    if (port == 0) {
        port_ = bind_to_any_port(address);
    } else if (port > 0 && port <= UINT16_MAX && bind_to_port(address, port)) {
        port_ = port;
    }
    if (port_ <= 0) ThrowSystemError("listen on", fmt::format("{}:{}", address, port));

    socket_ = FileDescriptor(svr_sock_, "listening socket");
    ::listen(socket_.Get(), SOMAXCONN);  // The library leaves room for only five to wait.
}

void HttpListener::Server::Route() {
    static constexpr auto kFill = [](httplib::Response& sent, Response answer) {
        sent.status = answer.status;
        sent.set_header("Content-Type", answer.contentType);
        sent.body = std::move(answer.body);
    };

    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST") return HandlerResponse::Unhandled;
        kFill(response, AskMainThread({request.method, request.target}));
        return HandlerResponse::Handled;
    });
    Post("/",
         [this](const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& readBody) { kFill(response, AnswerPost(request, readBody)); });
    set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        kFill(response, {.status = response.status, .body = "the request's head is malformed or too large"});
    });
}

void HttpListener::Server::AcceptUntil(const std::stop_token& stop) {
    const std::stop_callback interrupt(stop, [this] { shutdown(socket_.Get(), SHUT_RDWR); });
    while (!stop.stop_requested()) {
        FileDescriptor client(accept4(socket_.Get(), nullptr, nullptr, SOCK_CLOEXEC), "client socket");
        connections_.remove_if([](const Connection& connection) { return connection.isOver.load(); });
        if (client) {
            Admit(std::move(client));
        } else {
            std::this_thread::sleep_for(kAcceptRetry);  // Descriptors or memory may be short for a while.
        }
    }
}

void HttpListener::Server::Admit(FileDescriptor client) {
    if (connections_.size() == kMaxConnections) connections_.pop_front();

    const socket_t socket = client.Get();
    Connection& connection = connections_.emplace_back();
    connection.socket = std::move(client);
    try {
        connection.thread = std::jthread([this, &connection, socket](std::stop_token stop) {
            connectionStop = stop;
            const std::stop_callback interrupt(stop, [socket] { shutdown(socket, SHUT_RDWR); });
            Log::Guard([&] { Serve(socket); });
            connection.isOver = true;
        });
    } catch (const std::system_error&) {
        Log::Exception();
        connections_.pop_back();
    }
}

void HttpListener::Server::Serve(socket_t socket) {
    httplib::detail::process_client_socket(
        socket, kPatienceSeconds, 0, kPatienceSeconds, 0, [this](httplib::Stream& stream) {
            BoundedStream bounded(stream);
            bool isClosed = false;
            process_request(bounded, true, isClosed, [&](httplib::Request& request) {
                Simplify(request);
                bounded.Allow(2 * kMaxBodySize);  // Chunks have their framing.
            });
            AwaitClientsClose(stream);
            return true;
        });
}

HttpListener::Response HttpListener::Server::AnswerPost(const httplib::Request& request,
                                                        const httplib::ContentReader& readBody) const {
    const auto announced = TryParse<std::uint64_t>(request.get_header_value("Content-Length"));
    if (!announced) return {.status = kBadRequest, .body = "the body's length is malformed"};

    std::string body;
    bool fits = *announced <= kMaxBodySize;
    const bool isWhole = fits && readBody([&](const char* data, std::size_t size) {
                             fits = body.append(data, size).size() <= kMaxBodySize;
                             return fits;
                         });
    if (!fits) return {.status = kTooLarge, .body = fmt::format("the body exceeds {} bytes", kMaxBodySize)};
    if (!isWhole) return {.status = kBadRequest, .body = "the body is malformed or incomplete"};
    return AskMainThread({request.method, request.target, std::move(body)});
}

HttpListener::Response HttpListener::Server::AskMainThread(Request request) const {
    struct Exchange {
        Request request;
        std::optional<Response> response;
        std::mutex mutex;
        std::condition_variable_any answered;
    };
    const auto exchange = std::make_shared<Exchange>();
    exchange->request = std::move(request);

    // Held weakly, so that requests do not pile up behind a long frame once their connections have ended.
    MainQueue::Post([weakHandler = handler_, weakExchange = std::weak_ptr(exchange)] {
        const auto handler = weakHandler.lock();
        const auto waiting = weakExchange.lock();
        if (!handler || !waiting) return;
        Response response = CallHandler(*handler, waiting->request);
        const std::scoped_lock lock(waiting->mutex);
        waiting->response = std::move(response);
        waiting->answered.notify_one();
    });

    std::unique_lock lock(exchange->mutex);
    exchange->answered.wait(lock, connectionStop, [&] { return exchange->response.has_value(); });
    return std::move(exchange->response).value_or(Response{.status = kUnavailable, .body = "stopped"});
}

HttpListener::HttpListener(const std::string& address, int port, Handler handler)
    : handler_(std::make_shared<Handler>(std::move(handler))),
      server_(std::make_unique<Server>(address, port, handler_)) {}

HttpListener::~HttpListener() = default;

int HttpListener::Port() const {
    return server_->Port();
}

}  // namespace overture::engine
