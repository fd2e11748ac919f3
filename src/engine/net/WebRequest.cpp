/*
 * Collects the answer to a request in memory and completes a task with it, whether it comes over
 * HTTP or from a local file. `Get` chooses between the two: an http or https address goes through
 * `Send`, where a `Collector` gathers the head and the body as the client's sink, and a file is
 * read on the thread pool. Copies of a `WebRequest` share the collector, and so the result and the
 * progress.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "engine/task/ThreadPool.h"

namespace overture::engine {
namespace {

WebResponse Failure(TransferOutcome outcome) {
    return {{}, std::move(outcome), {}};
}

// Turns a failed read into a response, so that the pool job still completes its source.
WebResponse ReadLocalFile(const Path& path) {
    try {
        return {{.status = 200}, {}, ReadFile(path)};
    } catch (const IoError& error) {
        return Failure({TransferEnd::Broken, error.Message()});
    }
}

/// The file that a location names, if it names one.
std::optional<Path> LocalPath(const std::string& location) {
    // A location that starts with a slash is a path even if "://" occurs later in it.
    // "images/a.png" is one too, while an empty location goes on to `Url::Parse`.
    const bool hasScheme = location.find("://") != std::string::npos && !location.starts_with('/');
    if (!hasScheme && !location.empty()) return location;
    const Url url = Url::Parse(location);
    if (url.scheme == "file") return url.path;
    if (url.scheme == "http" || url.scheme == "https") return std::nullopt;
    throw ArgumentError("unsupported address \"{}\"", location);
}

}  // namespace

std::string WebResponse::ErrorText() const {
    if (Succeeded()) return {};
    return outcome.IsComplete() ? fmt::format("HTTP {} {}", status, HttpStatusName(status)) : outcome.error;
}

std::string WebResponse::Text() const {
    return DecodeText(body);
}

class WebRequest::Collector : public TransferSink {
public:
    CompletionSource<WebResponse> source;
    TransferId transfer{};
    // Atomic because the sink's calls write it while the main thread may be reading it.
    std::atomic<float> progress = 0;

    void OnHead(const HttpHead& head) override { head_ = head; }

    void OnBody(ByteView piece) override {
        body_.insert(body_.end(), piece.begin(), piece.end());
        // A missing or zero length leaves the progress at 0 and avoids a division by zero. With
        // 1000 bytes announced, 250 give 0.25, and 1200 are held at 1.
        if (const auto length = static_cast<float>(head_.contentLength.value_or(0)); length > 0) {
            progress = std::min(static_cast<float>(body_.size()) / length, 1.0f);
        }
    }

    void OnEnd(const TransferOutcome& outcome) override {
        // A transfer that broke off loses its head and partial body here, so nobody mistakes a
        // piece for the whole.
        source.Complete(outcome.IsComplete() ? WebResponse{std::move(head_), outcome, std::move(body_)}
                                             : Failure(outcome));
    }

private:
    HttpHead head_;
    Bytes body_;
};

WebRequest::WebRequest() : collector_(std::make_shared<Collector>()) {}

WebRequest WebRequest::Send(HttpRequest request) {
    WebRequest sent;
    // The sink's methods do not read `transfer`, so an answer may arrive before the id is stored.
    sent.collector_->transfer = HttpClient::Start(std::move(request), sent.collector_);
    return sent;
}

WebRequest WebRequest::Get(const std::string& location) {
    const std::optional<Path> path = LocalPath(location);
    if (!path) return Send({.url = location, .acceptGzip = true});

    WebRequest read;
    // The job holds its own copies of the source and the path, so it does not depend on `read`
    // staying alive.
    ThreadPool::Post([source = read.collector_->source, path] { source.Complete(ReadLocalFile(*path)); });
    return read;
}

Task<WebResponse> WebRequest::Response() const {
    return collector_->source.GetTask();
}

float WebRequest::Progress() const {
    // An ended request counts as 1 even if it failed or no length was known.
    return collector_->source.IsDone() ? 1.0f : collector_->progress.load();
}

void WebRequest::Abort() const {
    HttpClient::Cancel(collector_->transfer);
    // Completed here as well, so the caller need not wait until the transfer thread gets to the
    // cancellation.
    collector_->source.Complete(Failure({TransferEnd::Cancelled, "cancelled"}));
}

}  // namespace overture::engine
