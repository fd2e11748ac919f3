#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace overture::engine {

class Module;

/// Stands for all that a module assumes about this library: its exported functions and the layout of its
/// classes. Raise it with any change to them, so that older hot code is refused instead of crashing.
inline constexpr std::uint32_t kInterfaceVersion = 1;

enum class ImageKind : std::uint8_t {
    Code = 1,      ///< The body is a shared object.
    Metadata = 2,  ///< The body is the full names of a precompiled module's types, a line each.
};

/// A module on its way to the loader: a short header, then the body.
struct ModuleImage {
    ImageKind kind = ImageKind::Code;
    std::uint32_t interfaceVersion = kInterfaceVersion;
    std::string moduleName;
    /// Points into the bytes that the image was read from.
    ByteView body;

    /// Throws `BadModuleError`. Any interface version is read; refusing one is the loader's business.
    static ModuleImage Parse(ByteView bytes);
    /// Throws `ArgumentError` for a name that `Parse` would refuse.
    Bytes Serialize() const;
};

Bytes MakeCodeImage(std::string moduleName, ByteView sharedObject);
Bytes MakeMetadataImage(const Module& module);

}  // namespace overture::engine
