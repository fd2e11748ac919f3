#include "engine/gfx/TemporaryTextures.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/Error.h"
#include "engine/gfx/ShaderValues.h"

namespace overture::engine {
namespace {

// Few, because dragging a window's edge leaves a whole set of textures behind in every frame.
constexpr int kIdleFramesKept = 4;

struct Idle {
    std::shared_ptr<RenderTexture> texture;
    int frames = 0;
};

std::map<std::string, std::shared_ptr<RenderTexture>> taken;
std::vector<Idle> idle;

std::shared_ptr<RenderTexture> TakeIdleOrNew(const TextureDescriptor& descriptor) {
    // The most recently used, so that a surplus of one shape grows old and goes.
    const auto found = std::find_if(idle.rbegin(), idle.rend(), [&](const Idle& entry) {
        return entry.texture->Descriptor() == descriptor;
    });
    if (found == idle.rend()) return std::make_shared<RenderTexture>(descriptor);
    auto texture = std::move(found->texture);
    idle.erase(std::next(found).base());
    return texture;
}

}  // namespace

const std::shared_ptr<RenderTexture>& TemporaryTextures::Take(const std::string& name,
                                                              const TextureDescriptor& descriptor) {
    Release(name);
    auto texture = TakeIdleOrNew(descriptor);
    texture->SetName(name);
    ShaderValues::Global().SetTexture(name, texture);
    return taken[name] = std::move(texture);
}

const std::shared_ptr<RenderTexture>& TemporaryTextures::Get(const std::string& name) {
    const auto found = taken.find(name);
    if (found == taken.end()) throw KeyNotFoundError("there is no temporary texture \"{}\"", name);
    return found->second;
}

void TemporaryTextures::Release(const std::string& name) {
    const auto entry = taken.extract(name);
    if (!entry) return;
    idle.push_back({std::move(entry.mapped())});
    ShaderValues::Global().SetTexture(name, nullptr);
}

void TemporaryTextures::EndFrame() {
    for (Idle& entry : idle) {
        // Released outright, since a global of another name may still point at it.
        if (++entry.frames > kIdleFramesKept) entry.texture->Release();
    }
    std::erase_if(idle, [](const Idle& entry) { return entry.frames > kIdleFramesKept; });
}

}  // namespace overture::engine
