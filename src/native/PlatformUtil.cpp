/*
 * Looks up the running platform in one table and returns either its content folder or its build
 * label.
 */
#include "native/PlatformUtil.h"

#include "engine/base/Error.h"
#include "engine/system/System.h"

namespace overture {
namespace {

using engine::Platform;

struct Names {
    /// Null where no content is published.
    const char* folder;
    // Set in every row, so it can be returned without a null check.
    const char* buildTarget;
};

// The switch has no default, which lets a compiler warn about an enumerator without a row. A value
// outside the enumeration falls through to the throw.
Names NamesOf(Platform platform) {
    switch (platform) {
        case Platform::Android: return {"android", "Android"};
        case Platform::Ios: return {"ios", "iOS"};
        case Platform::Web: return {"webGL", "WebPlayer"};
        case Platform::Windows: return {"windows", "WindowsPlayer"};
        case Platform::MacOs: return {nullptr, "OSXPlayer"};
        case Platform::Linux: return {nullptr, "LinuxPlayer"};
        case Platform::Editor: return {"editor", "WindowsEditor"};
        case Platform::MacOsEditor: return {"editor", "OSXEditor"};
        case Platform::LinuxEditor: return {"editor", "LinuxEditor"};
    }
    throw ArgumentError("there is no platform {}", static_cast<int>(platform));
}

}  // namespace

std::string PlatformUtil::RuntimePlatformName() {
    const Names names = NamesOf(engine::System::GetPlatform());
    // Must come before the return, since a std::string cannot be built from null. In a macOS
    // player the error names "OSXPlayer".
    if (!names.folder) throw InvalidOperationError("unsupport platform: {}", names.buildTarget);
    return names.folder;
}

std::string PlatformUtil::RuntimePlatformToBuildTarget() {
    return NamesOf(engine::System::GetPlatform()).buildTarget;
}

}  // namespace overture
