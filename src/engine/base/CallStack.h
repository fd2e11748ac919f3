#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace overture::engine {

/// The return addresses of one moment of one thread. Cheap to take: names are looked up only when asked.
class CallStack {
public:
    /// The caller's stack, without its `skip` innermost frames.
    static CallStack Capture(std::size_t skip = 0);

    /// A line for each frame, innermost first.
    std::string ToText() const;

private:
    std::array<void*, 48> addresses_{};
    std::size_t count_ = 0;
};

}  // namespace overture::engine
