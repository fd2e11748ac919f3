#include "native/PlatformUtil.h"

#include "engine/base/Error.h"
#include "engine/system/System.h"

namespace overture {
namespace {

using engine::Platform;

struct Names {
    const char* folder;
    const char* buildTarget;
};

Names NamesOf(Platform platform) {
    switch (platform) {
        case Platform::Android: return {"android", "Android"};
        case Platform::Ios: return {"ios", "iOS"};
        case Platform::Web: return {"webGL", "WebPlayer"};
        case Platform::Windows: return {"windows", "WindowsPlayer"};
        case Platform::Editor: return {"editor", "WindowsEditor"};
    }
    throw InvalidOperationError("unsupport platform: {}", static_cast<int>(platform));
}

}  // namespace

std::string PlatformUtil::RuntimePlatformName() {
    return NamesOf(engine::System::GetPlatform()).folder;
}

std::string PlatformUtil::RuntimePlatformToBuildTarget() {
    return NamesOf(engine::System::GetPlatform()).buildTarget;
}

}  // namespace overture
