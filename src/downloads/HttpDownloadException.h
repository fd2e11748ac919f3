#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Error.h"

namespace overture {

/// A download that got an error status, or no whole answer.
class HttpDownloadException : public Error {
public:
    HttpDownloadException(std::int64_t code, std::string_view content)
        : Error("Code {} : {}", code, content), code(code) {}

    /// The status, or 0 without a whole answer.
    std::int64_t code;
};

}  // namespace overture
