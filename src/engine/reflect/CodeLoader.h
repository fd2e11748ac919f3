#pragma once

#include <memory>
#include <string_view>

#include "engine/base/Bytes.h"

namespace overture::engine {

class Module;

/// How a metadata image has to relate to the running module that it describes.
enum class MetadataMode {
    Exact,     ///< It lists the same types.
    Superset,  ///< It may list more: those that the build has stripped from the module.
};

enum class MetadataResult { Ok, BadImage, OtherInterfaceVersion, ModuleNotLoaded, TypesDiffer };

std::string_view NameOf(MetadataMode mode);
std::string_view NameOf(MetadataResult result);

/// Brings later-loaded code into the process. Main thread only.
class CodeLoader {
public:
    virtual ~CodeLoader() = default;

    /// Takes in the description of a precompiled module. Doing so again is harmless.
    virtual MetadataResult TakeMetadata(ByteView image, MetadataMode mode) = 0;

    /// Adds the image's module to `Modules`. Throws `BadModuleError`; an image that is malformed or for
    /// another interface version is refused before any of its code has run.
    virtual const Module& LoadModule(ByteView image) = 0;
};

/// The loader in use. Unless another was set, it loads shared objects from memory.
CodeLoader& GetCodeLoader();
/// For a platform that forbids loading native code. Null brings the native loader back.
void SetCodeLoader(std::unique_ptr<CodeLoader> loader);

}  // namespace overture::engine
