#include "engine/base/Symbols.h"

#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <dlfcn.h>
#include <fmt/core.h>
#include <link.h>

#include "engine/base/DebugInfo.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/base/TypeName.h"

namespace overture::engine {
namespace {

using Frames = std::vector<StackFrame>;

/// For code without debug information, which has at best an exported name.
StackFrame FrameFromExport(const Dl_info& place, std::uintptr_t offset) {
    std::string name = place.dli_sname ? place.dli_sname : fmt::format("{:#x}", offset);
    name = name.starts_with("_Z") ? ReplaceAll(ReadableName(Demangle(name.c_str())), ", ", ",") : name + "()";
    if (name.find('.') > name.find('(')) {
        const std::string file = Path(place.dli_fname).filename();
        name = fmt::format("{}.{}", file.substr(0, file.find('.')), name);
    }
    return {.function = std::move(name)};
}

bool IsStandardLibrary(const StackFrame& frame) {
    return frame.function.starts_with("std.") || frame.function.starts_with("__gnu_cxx.");
}

class SymbolCache {
public:
    const Frames* Find(const void* returnAddress) {
        const std::scoped_lock lock(mutex_);
        const auto found = frames_.find(returnAddress);
        return found == frames_.end() ? nullptr : &found->second;
    }

    const Frames& LookUp(const void* returnAddress) {
        // The return address itself may belong to the next line, or even to the next function.
        const auto call = reinterpret_cast<std::uintptr_t>(returnAddress) - 1;

        // This takes the loader's lock, under which a module's initialisers may be waiting for ours.
        Dl_info place{};
        link_map* object = nullptr;
        const bool isMapped = dladdr1(reinterpret_cast<void*>(call), &place,
                                      reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) != 0;

        const std::scoped_lock lock(mutex_);
        Frames frames;
        if (isMapped) {
            frames = InfoOf(*object).FramesAt(call - object->l_addr);
            if (frames.empty()) frames.push_back(FrameFromExport(place, call - object->l_addr));
            std::erase_if(frames, IsStandardLibrary);
        }
        return frames_.try_emplace(returnAddress, std::move(frames)).first->second;
    }

private:
    DebugInfo& InfoOf(const link_map& object) {
        // A module that was loaded from bytes is named after its descriptor, which stays open.
        const char* file = *object.l_name ? object.l_name : "/proc/self/exe";
        return objects_.try_emplace({file, object.l_addr}, file).first->second;
    }

    std::mutex mutex_;
    std::unordered_map<const void*, Frames> frames_;
    std::map<std::pair<std::string, std::uintptr_t>, DebugInfo> objects_;
};

}  // namespace

std::span<const StackFrame> FramesAt(const void* returnAddress) {
    // Never destroyed: failures are still reported while the process ends.
    static SymbolCache& cache = *new SymbolCache;
    const Frames* known = cache.Find(returnAddress);
    return known ? *known : cache.LookUp(returnAddress);
}

}  // namespace overture::engine
