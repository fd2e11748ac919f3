/*
 * Runs an HTTP server on the loopback interface whose answers can be spoilt on purpose. One thread
 * accepts connections and gives each a thread of its own, where httplib parses requests and
 * formats answers while our own stream keeps hold of the socket. For each request that thread
 * records it, picks its quirk and looks up its content under one mutex, then answers with the
 * mutex released. Bodies leave in pieces cut to fit the quirk's offsets. Stopping ends the
 * accepting thread first and the conversations after it, and starting again listens on the same
 * port.
 */
#include "support/TestServer.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/tcp.h>
#include <poll.h>

#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace overture::test {
namespace {

using engine::FileDescriptor;

void SwitchOn(int socket, int level, int option) {
    const int on = 1;
    setsockopt(socket, level, option, &on, sizeof on);
}

/// Binds a new socket to the loopback port, or to a free one that it then reports.
FileDescriptor BindLoopback(std::uint16_t& port) {
    FileDescriptor bound(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), "the test server's socket");
    // The reservation and the listener are bound to the same port at once, which Linux allows when
    // both set this option and neither listens yet.
    SwitchOn(bound.Get(), SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // Port 0 lets the system choose, so getsockname has to tell which port it became.
    if (bind(bound.Get(), generic, size) != 0 || getsockname(bound.Get(), generic, &size) != 0) {
        engine::ThrowSystemError("bind", "the test server's port");
    }
    port = ntohs(address.sin_port);
    return bound;
}

/// One accepted connection. We keep the socket to ourselves, because resets and stalls need it.
class Peer : public httplib::Stream {
public:
    explicit Peer(int socket) : socket_(socket, "a test connection") {
        SwitchOn(socket, IPPROTO_TCP, TCP_NODELAY);
    }

    /// Returns after so many milliseconds (never, for -1), or as soon as either side hangs up.
    void Pause(int milliseconds) const {
        // Unread input does not end the wait, since POLLIN is not asked for. A shutdown from our
        // own side does, which is how Stop frees a stalled answer.
        pollfd watched{.fd = socket(), .events = POLLRDHUP};
        poll(&watched, 1, milliseconds);
    }

    // With a linger time of zero, closing the socket sends a reset and drops what is still unsent.
    // Nothing happens until that close.
    void ResetOnClose() const {
        const linger abrupt{.l_onoff = 1, .l_linger = 0};
        setsockopt(socket(), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    }

    /// Waits for the next request and says whether one came. The library refuses a target with two "?", which
    /// other servers take, so it gets to read the request line without the query.
    bool BeginRequest() {
        std::string line;
        // Reads byte by byte so as to take nothing beyond the request line: the headers must stay
        // in the socket for the library. On a kept-alive connection this blocks until the next
        // request or a hang-up, which leaves the line incomplete.
        for (char next; !line.ends_with('\n') && read(&next, 1) == 1;) line += next;
        const auto words = engine::Split(line, " ");
        if (words.size() != 3) return false;
        target_ = words[1];
        // "GET /a?b?c HTTP/1.1" becomes "GET /a HTTP/1.1" for the library, while the target keeps
        // "/a?b?c". The third word still carries the line ending.
        unread_ = fmt::format("{} {} {}", words[0], target_.substr(0, target_.find('?')), words[2]);
        return true;
    }
    const std::string& Target() const { return target_; }

    // Both claim to be ready without asking the socket, so any waiting happens in the blocking
    // calls of read and write.
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* data, std::size_t size) override {
        // The rewritten request line goes out first, in as many reads as the caller needs, and
        // only then does the socket follow.
        if (unread_.empty()) return recv(socket(), data, size, 0);
        const std::size_t count = unread_.copy(data, size);
        unread_.erase(0, count);
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* data, std::size_t size) override {
        // Without MSG_NOSIGNAL, a client that has hung up would end the whole test process with
        // SIGPIPE.
        return send(socket(), data, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return socket_.Get(); }

private:
    FileDescriptor socket_;
    std::string target_, unread_;
};

std::string Gzip(const std::string& plain) {
    std::string packed;
    httplib::detail::gzip_compressor().compress(plain.data(), plain.size(), true,
                                                [&](const char* data, std::size_t size) {
                                                    packed.append(data, size);
                                                    return true;
                                                });
    return packed;
}

/// A text, or a file that is read piece by piece so that its size costs no memory.
struct Content {
    std::size_t size;
    std::function<std::string(std::size_t offset, std::size_t count)> read;

    static Content OfText(std::string text) {
        const std::size_t size = text.size();
        // The function owns the text, so an answer under way does not depend on the server's map.
        return {size, [text = std::move(text)](std::size_t offset, std::size_t count) {
                    return text.substr(offset, count);
                }};
    }

    static Content OfFile(const Path& path) {
        // std::function copies its target, so the copies share one descriptor, and the file stays
        // open until the last of them is gone.
        const auto file = std::make_shared<FileDescriptor>(path, O_RDONLY | O_CLOEXEC);
        return {file->Size(), [file](std::size_t offset, std::size_t count) {
                    Bytes piece(count);
                    file->ReadAt(offset, piece);
                    return std::string(engine::AsText(piece));
                }};
    }
};

/// Sends the next piece of a body that begins at `start` of the content. False ends the connection.
bool SendPiece(const Content& content, std::size_t start, std::size_t sent, const Quirk& quirk,
               const Peer& peer, httplib::DataSink& sink) {
    // An unset optional equals no offset. At either offset the count below becomes 0, so the
    // connection ends after this step.
    if (quirk.resetAt == sent) peer.ResetOnClose();
    if (quirk.stallAt == sent) peer.Pause(-1);

    constexpr int kThrottledPiecesPerSecond = 50;
    // At 1000 bytes per second a piece has 1000 / 50 + 1 = 21 bytes and waits 21 ms. The added 1
    // keeps rates below 50 from giving empty pieces, which would end the connection.
    std::size_t count =
        quirk.bytesPerSecond ? quirk.bytesPerSecond / kThrottledPiecesPerSecond + 1 : 64 * 1024;
    count = std::min(count, content.size - start - sent);
    // Ends a piece exactly at the offset: with cutAt 100000 the pieces are 65536 and 34464 bytes,
    // and the next call finds a count of 0. As no piece passes an offset, the subtraction cannot
    // wrap.
    for (const auto& end : {quirk.cutAt, quirk.resetAt, quirk.stallAt}) {
        if (end) count = std::min(count, *end - sent);
    }
    if (count == 0) return false;

    std::string piece = content.read(start + sent, count);
    // An unset corruptAt fails the first comparison, so it is not dereferenced. Offset 70000 falls
    // in the second unthrottled piece, at 70000 - 65536 = 4464.
    if (quirk.corruptAt >= sent && quirk.corruptAt < sent + count) piece[*quirk.corruptAt - sent] ^= '\xFF';
    if (quirk.bytesPerSecond) peer.Pause(static_cast<int>(1000 * count / quirk.bytesPerSecond));
    return sink.write(piece.data(), piece.size());
}

void Answer(const ServedRequest& request, std::optional<Content> content, const Quirk& quirk,
            const Peer& peer, httplib::Response& response) {
    if (quirk.silent) peer.Pause(-1);
    if (!quirk.redirectTo.empty()) return response.set_redirect(quirk.redirectTo);
    // Comes before the check for missing content, so a path that the server does not have can
    // still be answered with 200.
    if (quirk.content) content = Content::OfText(*quirk.content);
    if (quirk.status || !content) {
        response.status = quirk.status ? quirk.status : 404;
        return response.set_content(fmt::format("error page {}", response.status),
                                    "application/octet-stream");
    }

    const auto header = [&](const std::string& name) {
        return request.headers.contains(name) ? request.headers.at(name) : "";
    };
    // Compression comes before the range, so ranges and the quirk's offsets count in compressed
    // bytes.
    if (quirk.gzip && header("accept-encoding").find("gzip") != std::string::npos) {
        content = Content::OfText(Gzip(content->read(0, content->size)));
        response.set_header("Content-Encoding", "gzip");
    }

    response.status = 200;
    std::size_t start = 0;
    // Only the start is read, and the answer runs to the end: for 1000 bytes, "bytes=200-" gives
    // 206, "bytes 200-999/1000" and 800 bytes. A start of 1000 gives 416 without a body.
    if (const std::string range = header("range"); !range.empty() && !quirk.ignoreRange) {
        start = engine::Parse<std::uint64_t>(engine::Split(range, "=-").at(1));
        response.status = start < content->size ? 206 : 416;
        if (start >= content->size) return;
        response.set_header("Content-Range",
                            fmt::format("bytes {}-{}/{}", start, content->size - 1, content->size));
    }
    if (content->size == 0) return;
    response.set_content_provider(content->size - start, "application/octet-stream",
                                  [=, &peer](std::size_t sent, std::size_t, httplib::DataSink& sink) {
                                      return SendPiece(*content, start, sent, quirk, peer, sink);
                                  });
}

/// Speaks HTTP on one connection until it ends.
class Conversation : httplib::Server {
public:
    Conversation(Peer& peer, const Handler& handler) : peer_(peer) {
        // Without a socket of its own the library takes itself for stopped, and sends no bodies.
        svr_sock_ = peer.socket();
        Get(".*", handler);
        Post(".*", handler);
    }

    void Run() {
        // Runs once the library has read the headers and before the handler, which thus sees the
        // full target again.
        const auto amend = [&](httplib::Request& request) {
            request.target = peer_.Target();
            // We answer ranges ourselves, to be able to ignore them.
            request.ranges.clear();
        };
        for (bool closed = false; !closed && peer_.BeginRequest();) {
            if (!process_request(peer_, false, closed, amend)) break;
        }
    }

private:
    Peer& peer_;
};

// Of a repeated header, only the last value in the library's order is kept.
ServedRequest Record(const httplib::Request& request, int connection) {
    ServedRequest record{request.method, request.target, request.path, {}, request.body, connection};
    for (const auto& [name, value] : request.headers) record.headers[engine::ToLower(name)] = value;
    return record;
}

}  // namespace

struct TestServer::State {
    struct Rule {
        std::string prefix;
        Quirk quirk;
        int times;
    };

    // Must stay above the reservation, whose initializer replaces the 0 with the port it was
    // given.
    std::uint16_t port = 0;
    /// Never listens, and keeps others off the port while the server is stopped.
    FileDescriptor reservation = BindLoopback(port);
    FileDescriptor listener;
    std::thread acceptor;
    std::vector<std::thread> conversations;
    int connectionCount = 0;

    // Guards the fields below. Accept also holds it while adding a conversation, but Stop reads
    // that list without it, once the acceptor has been joined.
    std::mutex mutex;
    std::set<int> openSockets;
    std::map<std::string, std::string> texts;
    std::map<std::string, Path> folders;
    std::vector<Rule> rules;
    std::function<Quirk(const ServedRequest&)> choose;
    std::vector<ServedRequest> requests;

    void Accept() {
        // A failed accept ends the loop, and Stop relies on this when it shuts the listener down.
        for (int socket; (socket = accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            const std::lock_guard lock(mutex);
            // Entered before the thread starts, so that the thread's own erase cannot come first
            // and leave a dead number behind.
            openSockets.insert(socket);
            conversations.emplace_back(&State::Converse, this, socket, ++connectionCount);
        }
    }

    void Converse(int socket, int connection) {
        Peer peer(socket);
        Conversation(peer, [&](const httplib::Request& request, httplib::Response& response) {
            const ServedRequest record = Record(request, connection);
            std::unique_lock lock(mutex);
            requests.push_back(record);
            const Quirk quirk = QuirkFor(record);
            std::optional<Content> content = Find(record.path);
            // Answering may stall without limit, and Stop needs the mutex to break the stall.
            lock.unlock();
            Answer(record, std::move(content), quirk, peer, response);
        }).Run();
        // Declared after the peer, the lock is released before the peer closes its socket. The
        // number is thus off the list before the system can reuse it, and Stop cannot shut down a
        // stranger's socket.
        const std::lock_guard lock(mutex);
        openSockets.erase(socket);
    }

    Quirk QuirkFor(const ServedRequest& request) {
        for (Rule& rule : rules) {
            // Used-up rules stay in the list at 0. With a rule for one request and then another
            // for two on the same prefix, the fourth request falls through to the function.
            if (rule.times == 0 || !request.path.starts_with(rule.prefix)) continue;
            --rule.times;
            return rule.quirk;
        }
        return choose ? choose(request) : Quirk{};
    }

    std::optional<Content> Find(const std::string& path) const {
        if (texts.contains(path)) return Content::OfText(texts.at(path));
        for (const auto& [prefix, folder] : folders) {
            if (!path.starts_with(prefix)) continue;
            // For prefix "/data", "/data/a.bin" leaves "/a.bin". Without relative_path the leading
            // slash would make the join discard the folder. A file that is missing here is looked
            // for under the next prefix.
            const Path file = folder / Path(path.substr(prefix.size())).relative_path();
            if (engine::IsFile(file)) return Content::OfFile(file);
        }
        return std::nullopt;
    }
};

TestServer::TestServer() : state_(std::make_unique<State>()) {
    Start();
}

TestServer::~TestServer() {
    // The threads use the state, so they must be joined before it is destroyed.
    Stop();
}

std::string TestServer::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", state_->port, path);
}

void TestServer::Serve(const std::string& path, std::string content) {
    const std::lock_guard lock(state_->mutex);
    state_->texts[path] = std::move(content);
}

void TestServer::ServeFolder(const Path& folder, const std::string& prefix) {
    const std::lock_guard lock(state_->mutex);
    state_->folders[prefix] = folder;
}

void TestServer::Misbehave(const std::string& prefix, Quirk quirk, int times) {
    const std::lock_guard lock(state_->mutex);
    state_->rules.push_back({prefix, std::move(quirk), times});
}

void TestServer::Misbehave(std::function<Quirk(const ServedRequest&)> choose) {
    const std::lock_guard lock(state_->mutex);
    state_->choose = std::move(choose);
}

void TestServer::Behave() {
    const std::lock_guard lock(state_->mutex);
    state_->rules.clear();
    state_->choose = nullptr;
}

std::vector<ServedRequest> TestServer::Requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

int TestServer::RequestCount(std::string_view prefix) const {
    const std::lock_guard lock(state_->mutex);
    return static_cast<int>(std::ranges::count_if(
        state_->requests, [&](const ServedRequest& request) { return request.path.starts_with(prefix); }));
}

void TestServer::ForgetRequests() {
    const std::lock_guard lock(state_->mutex);
    state_->requests.clear();
}

void TestServer::Stop() {
    if (!state_->acceptor.joinable()) return;
    shutdown(state_->listener.Get(), SHUT_RDWR);
    // Once the acceptor has ended, no connection can be added behind the loops below, and the
    // listener is free to be closed.
    state_->acceptor.join();
    state_->listener = {};
    {
        const std::lock_guard lock(state_->mutex);
        for (const int socket : state_->openSockets) shutdown(socket, SHUT_RDWR);
    }
    // Joined without the mutex, because each conversation takes it to erase its socket before it
    // ends.
    for (std::thread& conversation : state_->conversations) conversation.join();
    state_->conversations.clear();
}

void TestServer::Start() {
    if (state_->acceptor.joinable()) return;
    // Binding writes to its argument. The copy leaves the shared port untouched, which Url reads
    // without the mutex.
    std::uint16_t port = state_->port;
    state_->listener = BindLoopback(port);
    // Listening begins before the thread does, so a client may connect as soon as Start returns
    // and waits in the queue.
    if (listen(state_->listener.Get(), SOMAXCONN) != 0) engine::ThrowSystemError("listen on", Url());
    state_->acceptor = std::thread(&State::Accept, state_.get());
}

}  // namespace overture::test
