#pragma once

#include <optional>
#include <string>

#include "support/Folders.h"
#include "support/Process.h"

namespace overture::test {

/// A real nginx that serves a folder on a free loopback port, from its construction until it goes.
class Nginx {
public:
    explicit Nginx(const Path& root);

    /// "http://127.0.0.1:PORT"
    const std::string& Url() const { return url_; }

private:
    bool TryStart(const Path& root);

    TemporaryFolder folder_;
    std::optional<Process> process_;
    std::string url_;
};

}  // namespace overture::test
