#include "engine/net/Transfer.h"

#include <utility>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/net/Url.h"

namespace overture::engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 20;
constexpr long kReceiveBufferSize = 64 * 1024;
constexpr int kPartialContent = 206;

Transfer::Time Now() {
    return std::chrono::steady_clock::now();
}

/// The first number of "bytes FIRST-LAST/TOTAL".
std::uint64_t RangeStart(const std::string& contentRange) {
    const auto words = Split(contentRange, " -");
    const auto first = words.size() > 1 ? TryParse<std::uint64_t>(words[1]) : std::nullopt;
    if (!first) throw FormatError("a partial answer has the range \"{}\"", contentRange);
    return *first;
}

}  // namespace

Transfer::Transfer(HttpRequest request, std::shared_ptr<TransferSink> sink)
    : request_(std::move(request)), sink_(std::move(sink)) {}

Transfer::~Transfer() {
    Detach();
}

void Transfer::Begin(CURLM* multi, CurlEasy easy) {
    easy_ = std::move(easy);
    if (!easy_) throw IoError("cannot start a transfer");
    SetConnectionOptions();
    SetMessageOptions();
    if (const CURLMcode code = curl_multi_add_handle(multi, easy_.get()))
        throw IoError(curl_multi_strerror(code));
    multi_ = multi;
    lastArrival_ = Now();
}

template <class Value>
void Transfer::Set(CURLoption option, Value value) {
    if (const CURLcode code = curl_easy_setopt(easy_.get(), option, value))
        throw IoError(curl_easy_strerror(code));
}

CurlEasy Transfer::NewHandle() {
    CurlEasy easy(curl_easy_init());
    // It cannot be changed once the handle has a buffer.
    if (easy) curl_easy_setopt(easy.get(), CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    return easy;
}

// Every option that a transfer may set is set by each, to its value or its default, since a handle keeps
// what an earlier transfer has set.

void Transfer::SetConnectionOptions() {
    const Url url = Url::Parse(request_.url);
    Set(CURLOPT_URL, url.text.c_str());
    // A proxy's loopback is not ours.
    Set(CURLOPT_NOPROXY, url.IsLoopback() ? "localhost,127.0.0.1,::1" : nullptr);
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_TIMEOUT_MS,
        static_cast<long>(std::chrono::ceil<std::chrono::milliseconds>(request_.timeout).count()));
    Set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise giving up on a transfer waits for its name look-up, and every other transfer with it.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_ERRORBUFFER, errorText_.data());
}

void Transfer::SetMessageOptions() {
    if (request_.body) {
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
        // Given a null pointer, libcurl would post the standard input.
        Set(CURLOPT_POSTFIELDS, request_.body->empty() ? "" : AsText(*request_.body).data());
    } else {
        Set(CURLOPT_HTTPGET, 1L);
    }
    Set(CURLOPT_ACCEPT_ENCODING, request_.acceptGzip ? "gzip" : nullptr);
    Set(CURLOPT_RANGE, request_.rangeStart > 0 ? fmt::format("{}-", request_.rangeStart).c_str() : nullptr);
    for (const auto& [name, value] : request_.headers) {
        headerLines_.reset(
            curl_slist_append(headerLines_.release(), fmt::format("{}: {}", name, value).c_str()));
    }
    Set(CURLOPT_HTTPHEADER, headerLines_.get());
    Set(CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &OnBodyPiece);
    Set(CURLOPT_WRITEDATA, this);
}

Transfer::Time Transfer::StallDeadline() const {
    return lastArrival_ + std::chrono::duration_cast<Time::duration>(request_.stallTimeout);
}

std::size_t Transfer::OnHeaderLine(char*, std::size_t, std::size_t size, void* self) {
    static_cast<Transfer*>(self)->lastArrival_ = Now();
    return size;
}

std::size_t Transfer::OnBodyPiece(char* data, std::size_t, std::size_t size, void* self) {
    return static_cast<Transfer*>(self)->Deliver(AsBytes({data, size})) ? size : CURL_WRITEFUNC_ERROR;
}

HttpHead Transfer::ReadHead() const {
    long status = 0;
    curl_off_t length = -1;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);

    HttpHead head{.status = static_cast<int>(status)};
    if (length >= 0) head.contentLength = length;
    constexpr int kLastAnswer = -1;
    curl_header* header = nullptr;
    while ((header = curl_easy_nextheader(easy_.get(), CURLH_HEADER, kLastAnswer, header))) {
        head.headers.emplace_back(header->name, header->value);
    }
    if (head.status == kPartialContent)
        head.bodyOffset = RangeStart(head.Header("Content-Range").value_or(""));
    return head;
}

bool Transfer::Deliver(ByteView piece) noexcept {
    try {
        if (!std::exchange(headDelivered_, true)) sink_->OnHead(ReadHead());
        if (!piece.empty()) sink_->OnBody(piece);
    } catch (...) {
        refusal_ = FailureReport::Of(std::current_exception()).message;
    }
    lastArrival_ = Now();
    return !refusal_;
}

void Transfer::Finish(CURLcode code) {
    // An answer without a body has not shown its head yet.
    if (code == CURLE_OK) Deliver({});

    if (refusal_) return Finish({TransferEnd::Refused, *refusal_});
    if (code == CURLE_OK) return Finish(TransferOutcome{});
    Finish({code == CURLE_OPERATION_TIMEDOUT ? TransferEnd::TimedOut : TransferEnd::Broken,
            errorText_[0] ? errorText_.data() : curl_easy_strerror(code)});
}

void Transfer::FinishStalled() {
    Finish({TransferEnd::TimedOut,
            fmt::format("timed out: nothing arrived for {} seconds", request_.stallTimeout.count())});
}

void Transfer::Finish(const TransferOutcome& outcome) {
    Detach();
    Log::Guard([&] { sink_->OnEnd(outcome); });
}

CurlEasy Transfer::TakeHandle() {
    Detach();
    if (easy_) {
        // Nothing that points into this transfer stays set.
        for (const CURLoption option : {CURLOPT_ERRORBUFFER, CURLOPT_HTTPHEADER, CURLOPT_HEADERDATA,
                                        CURLOPT_WRITEDATA, CURLOPT_POSTFIELDS}) {
            curl_easy_setopt(easy_.get(), option, nullptr);
        }
    }
    return std::move(easy_);
}

void Transfer::Detach() {
    if (multi_) curl_multi_remove_handle(std::exchange(multi_, nullptr), easy_.get());
}

}  // namespace overture::engine
