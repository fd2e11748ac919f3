#pragma once

#include <string>
#include <string_view>

#include "engine/base/Error.h"

namespace overture {

/// The failure of an asynchronous call, as the host reported it.
class CodedException : public Error {
public:
    CodedException(std::string_view code, std::string_view msg) : Error("{}:{}", code, msg), code(code) {}

    std::string code;
};

}  // namespace overture
