#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace overture::test {

/// Collects what the main thread logs while it lives.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    const std::vector<std::string>& All() const { return all_; }
    /// Errors and exceptions.
    const std::vector<std::string>& Errors() const { return errors_; }
    /// How many messages contain the text.
    int Count(std::string_view text) const;

private:
    std::vector<std::string> all_, errors_;
    Connection connection_;
};

}  // namespace overture::test
