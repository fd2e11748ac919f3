#pragma once

#include <string>
#include <string_view>

#include "engine/base/Files.h"

namespace overture::engine {

/// An absolute address, taken apart.
struct Url {
    /// The whole address as it is sent, with spaces and characters beyond ASCII escaped.
    std::string text;
    /// In lower case.
    std::string scheme;
    std::string host;
    /// With its escapes decoded.
    std::string path;

    /// Throws `ArgumentError` for a text that is no address.
    static Url Parse(std::string_view address);

    bool IsLoopback() const { return host == "localhost" || host == "127.0.0.1" || host == "[::1]"; }
};

/// The "file://" address of an absolute path, every byte escaped that could end or change its path, so that
/// `Url::Parse` gives the path back whole.
std::string FileUrl(const Path& path);

}  // namespace overture::engine
