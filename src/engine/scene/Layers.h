#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overture::engine {

/// The names of the layers that nodes can be on. Main thread only.
class Layers {
public:
    static constexpr int kCount = 32;

    /// Names the layers from 0 on. Until then they are "Default" and "UI".
    static void Define(std::vector<std::string> names);
    static std::optional<int> Find(std::string_view name);
};

}  // namespace overture::engine
