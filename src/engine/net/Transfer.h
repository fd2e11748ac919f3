#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Curl.h"
#include "engine/net/HttpClient.h"

namespace overture::engine {

/// One request on its way, between libcurl and the sink. Private to this folder; transfer thread only.
class Transfer {
public:
    using Time = std::chrono::steady_clock::time_point;

    Transfer(HttpRequest request, std::shared_ptr<TransferSink> sink);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer();

    /// An easy handle for `Begin`, which may go to one transfer after another.
    static CurlEasy NewHandle();

    /// Joins the multi handle, which must outlive this, with an easy handle that is new or was handed back
    /// by an ended transfer. Throws when the request cannot be sent.
    void Begin(CURLM* multi, CurlEasy easy);
    /// Hands back the easy handle of a transfer that has ended, for another one.
    CurlEasy TakeHandle();
    bool Owns(const CURL* handle) const { return easy_.get() == handle; }

    /// When the transfer counts as stalled, unless something arrives before.
    Time StallDeadline() const;

    /// Each of these makes the sink's last call.
    void Finish(CURLcode code);
    void FinishStalled();
    void Finish(const TransferOutcome& outcome);

private:
    static std::size_t OnHeaderLine(char* data, std::size_t, std::size_t size, void* self);
    static std::size_t OnBodyPiece(char* data, std::size_t, std::size_t size, void* self);

    template <class Value>
    void Set(CURLoption option, Value value);
    void SetConnectionOptions();
    void SetMessageOptions();

    HttpHead ReadHead() const;
    /// Hands the sink the head, if it has not seen it yet, and the piece. Says whether it took them.
    bool Deliver(ByteView piece) noexcept;
    void Detach();

    HttpRequest request_;
    std::shared_ptr<TransferSink> sink_;
    std::array<char, CURL_ERROR_SIZE> errorText_{};
    CurlList headerLines_;
    CurlEasy easy_;
    CURLM* multi_ = nullptr;
    Time lastArrival_;
    bool headDelivered_ = false;
    std::optional<std::string> refusal_;
};

}  // namespace overture::engine
