#include "engine/reflect/CodeLoader.h"

#include <algorithm>
#include <set>

#include "engine/base/Strings.h"
#include "engine/reflect/Module.h"
#include "engine/reflect/ModuleImage.h"

namespace overture::engine {
namespace {

bool DescribesTypesOf(const Module& module, ByteView metadata, MetadataMode mode) {
    std::set<std::string> listed, running;
    for (std::string& name : Split(AsText(metadata), "\n")) {
        if (!name.empty()) listed.insert(std::move(name));
    }
    for (const Type* type : module.Types()) running.insert(type->FullName());
    return mode == MetadataMode::Exact ? listed == running : std::ranges::includes(listed, running);
}

class NativeCodeLoader final : public CodeLoader {
public:
    MetadataResult TakeMetadata(ByteView bytes, MetadataMode mode) override {
        ModuleImage image;
        try {
            image = ModuleImage::Parse(bytes);
        } catch (const BadModuleError&) {
            return MetadataResult::BadImage;
        }
        if (image.kind != ImageKind::Metadata) return MetadataResult::BadImage;
        if (image.interfaceVersion != kInterfaceVersion) return MetadataResult::OtherInterfaceVersion;

        const Module* module = Modules::Find(image.moduleName);
        if (!module) return MetadataResult::ModuleNotLoaded;
        return DescribesTypesOf(*module, image.body, mode) ? MetadataResult::Ok : MetadataResult::TypesDiffer;
    }

    const Module& LoadModule(ByteView bytes) override {
        const ModuleImage image = ModuleImage::Parse(bytes);
        if (image.kind != ImageKind::Code) {
            throw BadModuleError("the image of {} holds metadata, not code", image.moduleName);
        }
        if (image.interfaceVersion != kInterfaceVersion) {
            throw BadModuleError("module {} was built for interface version {}, but this application has {}",
                                 image.moduleName, image.interfaceVersion, kInterfaceVersion);
        }
        return Modules::LoadFromBytes(image.moduleName, image.body);
    }
};

std::unique_ptr<CodeLoader> currentLoader;

}  // namespace

std::string_view NameOf(MetadataMode mode) {
    return mode == MetadataMode::Exact ? "Exact" : "Superset";
}

std::string_view NameOf(MetadataResult result) {
    switch (result) {
        case MetadataResult::Ok: return "Ok";
        case MetadataResult::BadImage: return "BadImage";
        case MetadataResult::OtherInterfaceVersion: return "OtherInterfaceVersion";
        case MetadataResult::ModuleNotLoaded: return "ModuleNotLoaded";
        case MetadataResult::TypesDiffer: return "TypesDiffer";
    }
    return "Unknown";
}

CodeLoader& GetCodeLoader() {
    if (!currentLoader) currentLoader = std::make_unique<NativeCodeLoader>();
    return *currentLoader;
}

void SetCodeLoader(std::unique_ptr<CodeLoader> loader) {
    currentLoader = std::move(loader);
}

}  // namespace overture::engine
