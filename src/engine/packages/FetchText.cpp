/*
 * Gathers the body of one HTTP answer in memory and hands it out as a task. FetchText gives a
 * TextSink to the HTTP client, which feeds it the head, the pieces and the end, and the end
 * completes or fails the task.
 */
#include "engine/packages/FetchText.h"

#include "engine/base/Error.h"
#include "engine/net/HttpClient.h"
#include "engine/task/CompletionSource.h"

namespace overture::engine {
namespace {

class TextSink final : public TransferSink {
public:
    explicit TextSink(std::size_t limit) : limit_(limit) {}

    Task<std::string> Text() const { return result_.GetTask(); }

    void OnHead(const HttpHead& head) override {
        if (!head.HasSuccessStatus()) throw IoError("HTTP {} {}", head.status, HttpStatusName(head.status));
    }

    void OnBody(ByteView piece) override {
        // What is held stays within the limit, so the subtraction cannot wrap: with a limit of
        // 1024 and 1000 bytes held, 24 more fit and 25 throw.
        if (piece.size() > limit_ - text_.size()) throw IoError("the answer is longer than {} bytes", limit_);
        text_ += AsText(piece);
    }

    void OnEnd(const TransferOutcome& outcome) override {
        if (outcome.IsComplete()) {
            result_.Complete(std::move(text_));
        } else {
            result_.Fail(IoError(outcome.error));
        }
    }

private:
    std::size_t limit_;
    std::string text_;
    CompletionSource<std::string> result_;
};

}  // namespace

Task<std::string> FetchText(const std::string& url, std::size_t limit, Seconds timeout) {
    const auto sink = std::make_shared<TextSink>(limit);
    HttpClient::Start({.url = url, .acceptGzip = true, .stallTimeout = timeout}, sink);
    return sink->Text();
}

}  // namespace overture::engine
