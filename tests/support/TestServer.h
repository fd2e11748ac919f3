#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"

namespace overture::test {

struct ServedRequest {
    std::string method;
    /// As it was sent, with the query.
    std::string target;
    /// Decoded, and without the query.
    std::string path;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;
    /// Requests that came over the same connection have the same number.
    int connection = 0;
};

/// How one answer departs from the plain one. Offsets count in the body as this answer sends it, so from the
/// start of a range; one that the body does not reach has no effect.
struct Quirk {
    /// Answers with this status and a short error page.
    int status = 0;
    /// Answers 302 with this location.
    std::string redirectTo;
    /// Sends this in place of the real content.
    std::optional<std::string> content;
    /// Compresses the body, if the client offers gzip.
    bool gzip = false;
    bool ignoreRange = false;
    /// Flips the bits of this byte.
    std::optional<std::size_t> corruptAt;
    /// Sends so many bytes of the announced length, and then closes the connection, ...
    std::optional<std::size_t> cutAt;
    /// ... resets it, ...
    std::optional<std::size_t> resetAt;
    /// ... or keeps it open and says nothing more.
    std::optional<std::size_t> stallAt;
    /// Takes the request and never begins to answer.
    bool silent = false;
    /// Zero is no limit.
    std::size_t bytesPerSecond = 0;
};

/// A real HTTP server on a free loopback port, which keeps connections alive, honours ranges, answers 404
/// for what it does not have, and misbehaves on request. It listens from its construction on. Paths begin
/// with "/" and take no notice of a query; a POST is answered like a GET. Any thread may set it up and read
/// its records, and one at a time may stop and start it.
class TestServer {
public:
    static constexpr int kAlways = std::numeric_limits<int>::max();

    TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    ~TestServer();

    /// "http://127.0.0.1:PORT" and the path.
    std::string Url(std::string_view path = {}) const;

    /// A text takes precedence over a file of the same path.
    void Serve(const std::string& path, std::string content);
    /// Serves the folder's files below the prefix, as they are on the disk at each request.
    void ServeFolder(const Path& folder, const std::string& prefix = {});

    /// Applies the quirk to the next so many requests whose path begins with the prefix. Where several rules
    /// match, the oldest that is not used up applies.
    void Misbehave(const std::string& prefix, Quirk quirk, int times = kAlways);
    /// Lets the function choose for each request that no rule matches. It runs on the server's threads, one
    /// call at a time, and must not call the server.
    void Misbehave(std::function<Quirk(const ServedRequest&)> choose);
    /// Forgets the rules and the function.
    void Behave();

    /// In order of arrival. A request is recorded before it is answered.
    std::vector<ServedRequest> Requests() const;
    /// How many of them have a path that begins with the prefix.
    int RequestCount(std::string_view prefix = {}) const;
    void ForgetRequests();

    /// Drops every connection and refuses new ones. The port stays reserved for `Start`.
    void Stop();
    void Start();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace overture::test
