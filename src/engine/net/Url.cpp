#include "engine/net/Url.h"

#include "engine/base/Error.h"
#include "engine/net/Curl.h"

namespace overture::engine {
namespace {

// Keeps the bytes 0x21 to 0x7E, so a space becomes "%20" and "é" in UTF-8 becomes "%C3%A9". A
// percent sign stays as it is, so escapes already in the address are not escaped twice.
std::string EscapeUnprintable(std::string_view address) {
    std::string escaped;
    for (const unsigned char byte : address) {
        if (byte > ' ' && byte < 0x7F) {
            escaped += static_cast<char>(byte);
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

/// The unreserved characters, and the separator of the path's segments.
bool IsPlainInPath(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           std::string_view("/-._~").find(static_cast<char>(byte)) != std::string_view::npos;
}

std::string Piece(const CurlUrl& url, CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    curl_url_get(url.get(), which, &text, flags);
    const CurlText owner(text);
    // A part that the address lacks leaves the pointer null and comes back as an empty string.
    return text ? text : "";
}

}  // namespace

Url Url::Parse(std::string_view address) {
    std::string text = EscapeUnprintable(address);
    const CurlUrl url(curl_url());
    // Without flags, libcurl does not guess a missing scheme, so a bare "host/path" is refused.
    if (const CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0)) {
        throw ArgumentError("invalid address \"{}\": {}", address, curl_url_strerror(code));
    }
    return {.text = std::move(text),
            .scheme = Piece(url, CURLUPART_SCHEME),
            .host = Piece(url, CURLUPART_HOST),
            .path = Piece(url, CURLUPART_PATH, CURLU_URLDECODE)};
}

std::string FileUrl(const Path& path) {
    std::string url = "file://";
    for (const unsigned char byte : path.string()) {
        if (IsPlainInPath(byte)) {
            url += static_cast<char>(byte);
        } else {
            url += fmt::format("%{:02X}", byte);
        }
    }
    return url;
}

}  // namespace overture::engine
