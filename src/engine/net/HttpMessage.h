#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/task/Clock.h"

namespace overture::engine {

/// Names and values, in the order in which they travel.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    /// An http or https address. Spaces and characters beyond ASCII are escaped on the way out.
    std::string url;
    /// Makes the request a POST.
    std::optional<Bytes> body;
    HttpHeaders headers;
    /// Offers gzip to the server. The body arrives decoded.
    bool acceptGzip = false;
    /// Asks for the resource from this byte on. A server may ignore that: see `HttpHead::bodyOffset`.
    std::uint64_t rangeStart = 0;
    /// For the whole exchange. Zero is no limit.
    Seconds timeout{0};
    /// For how long nothing may arrive, the wait for the connection included.
    Seconds stallTimeout{60};
};

/// What precedes the body of the last answer, once redirects have been followed.
struct HttpHead {
    /// Zero when no answer came.
    int status = 0;
    HttpHeaders headers;
    /// The announced length of this answer's body as it travels, so before gzip is decoded.
    std::optional<std::uint64_t> contentLength;
    /// Where in the resource the body begins: zero unless the server honoured a range.
    std::uint64_t bodyOffset = 0;

    bool HasSuccessStatus() const { return status >= 200 && status < 300; }
    /// The first value under the name, in any letter case.
    std::optional<std::string> Header(std::string_view name) const;
};

enum class TransferEnd {
    Complete,  ///< A whole answer arrived, whatever its status.
    Broken,    ///< A bad address, no connection, a body cut short, undecodable gzip, ...
    TimedOut,  ///< Either time-out of the request ran out.
    Refused,   ///< The sink threw.
    Cancelled,
};

struct TransferOutcome {
    TransferEnd end = TransferEnd::Complete;
    /// The reason, for people. Empty when the transfer is complete.
    std::string error;

    bool IsComplete() const { return end == TransferEnd::Complete; }
};

/// The status as one word, such as "NotFound", or its number when it has no name.
std::string HttpStatusName(int status);

}  // namespace overture::engine
