#pragma once

#include <span>
#include <string_view>

namespace overture::engine {

struct ShippedShader {
    std::string_view name, source;
};

/// Every .shader file of the library's sources, named "Overture/" and its stem. The build writes the body.
std::span<const ShippedShader> ShippedShaders();

}  // namespace overture::engine
