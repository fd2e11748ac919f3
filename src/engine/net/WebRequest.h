#pragma once

#include <memory>
#include <string>

#include "engine/net/HttpMessage.h"
#include "engine/task/Task.h"

namespace overture::engine {

/// How a web request ended. A local file that could be read has the status 200.
struct WebResponse : HttpHead {
    TransferOutcome outcome;
    /// Empty unless the answer arrived whole, as is the head: a body cut short has the status 0.
    Bytes body;

    /// Whether a whole answer arrived and its status is 2xx.
    bool Succeeded() const { return outcome.IsComplete() && HasSuccessStatus(); }
    /// Why it did not succeed: the transfer's error, or the status as in "HTTP 404 NotFound".
    std::string ErrorText() const;
    /// The body as `DecodeText` reads it.
    std::string Text() const;
};

/// A request whose answer is collected in memory and comes back on the main thread. Main thread only.
/// Copies share the one request, which runs on whether or not any of them is kept:
///
///     const WebResponse response = co_await WebRequest::Send({.url = url}).Response();
class WebRequest {
public:
    /// For http and https alone, so an address from outside cannot read local files.
    static WebRequest Send(HttpRequest request);
    /// Reads an http or https address, a "file://" address or a plain path.
    /// Throws `ArgumentError` when the location is none of these.
    static WebRequest Get(const std::string& location);

    /// Never fails: whatever went wrong is in the response.
    Task<WebResponse> Response() const;

    /// From 0 to 1. It stays at 0 until the end when the server does not announce a length.
    float Progress() const;
    /// Ends the request as cancelled before this returns, unless it has ended.
    void Abort() const;

private:
    class Collector;

    WebRequest();

    std::shared_ptr<Collector> collector_;
};

}  // namespace overture::engine
