/*
 * Sorts the running quad layers and turns what each one paints into draw commands. Record has the
 * layer paint into its quad list, puts all the quads into one mesh and issues a draw for each
 * batch, as a range of that mesh's indices. Positions and clips are in screen pixels until they
 * are converted here.
 */
#include "engine/gfx/QuadLayer.h"

#include <algorithm>
#include <tuple>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/base/ScopeExit.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CommandBuffer.h"
#include "engine/gfx/FaultLog.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Running.h"
#include "engine/gfx/Screen.h"
#include "engine/scene/Node.h"

namespace overture::engine {
namespace {

constexpr std::size_t kIndicesPerQuad = 6;

const Material& PlainMaterial() {
    static const Material material(Shader::Shipped("Overture/Quad"));
    return material;
}

MeshShape ShapeOf(std::span<const Quad> quads) {
    MeshShape shape;
    shape.vertices.reserve(quads.size() * 4);
    shape.indices.reserve(quads.size() * kIndicesPerQuad);
    for (const Quad& quad : quads) {
        // Taken before the corners are added, so that the indices point at this quad's own four
        // vertices.
        const auto first = static_cast<std::uint32_t>(shape.vertices.size());
        shape.AddQuad(first, first + 1, first + 2, first + 3);
        for (const QuadVertex& corner : quad) {
            shape.vertices.push_back(
                {.position = {corner.position, 0}, .uv = corner.uv, .color = corner.color});
        }
    }
    return shape;
}

// MeshDraw wants its clip in fractions: on a screen 800 wide, x = 200 becomes 0.25.
Rect FractionOfScreen(const Rect& pixels) {
    const Vec2 screen = Screen::Size();
    return {pixels.x / screen.x, pixels.y / screen.y, pixels.width / screen.x, pixels.height / screen.y};
}

}  // namespace

void QuadLayer::Describe(TypeBuilder<QuadLayer>& type) {
    type.Base<Component>();
    type.Field("camera", &QuadLayer::camera_).Private();
    type.Field("order", &QuadLayer::order_).Private();
}

// The span looks into one shared list, which the next call refills; a caller that runs other code
// while it loops must copy it first.
std::span<const Ref<QuadLayer>> QuadLayer::BackToFront() {
    // Kept for its memory: hit tests and the layout ask several times a frame.
    static std::vector<Ref<QuadLayer>> layers;
    layers.clear();
    for (QuadLayer* layer : Running<QuadLayer>()) {
        // A layer without a camera stays in, but one whose camera is not running is left out.
        if (!layer->camera_ || layer->camera_->IsRunning()) layers.emplace_back(layer);
    }
    std::ranges::sort(layers, {}, [](const Ref<QuadLayer>& layer) {
        Camera* camera = layer->camera_.Get();
        // False sorts before true, so layers without a camera end up in front whatever their
        // order. Next come the camera's order and its place among the running cameras, then the
        // layer's own order. The place among the running layers settles any tie, so the result is
        // the same in each frame.
        return std::tuple(!camera, camera ? camera->order : 0, std::ranges::find(Running<Camera>(), camera),
                          layer->order_, std::ranges::find(Running<QuadLayer>(), layer.Get()));
    });
    return layers;
}

void QuadLayer::Record(CommandBuffer& commands) {
    // Emptied at once, or a layer that is then switched off would keep its textures alive.
    const ScopeExit clear([this] { quads_.Clear(); });
    Paint(quads_);
    if (quads_.Quads().empty()) return;
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    // The mesh is kept between frames, and SetShape ignores an equal shape, so a layer that paints
    // the same quads again is not uploaded again.
    mesh_->SetShape(ShapeOf(quads_.Quads()));

    // One unit is one pixel, with the origin at the bottom left.
    commands.SetViewProjection(glm::ortho(0.0f, Screen::Size().x, 0.0f, Screen::Size().y));
    for (const auto& [style, first, count] : quads_.Batches()) {
        // Batches count in quads and draws in indices: a batch of 3 quads from quad 2 starts at
        // index 12 and has 18. A batch without a texture gets the white one, in place of any
        // picture in its material.
        MeshDraw draw{.mesh = mesh_,
                      .indices = IndexRange{first * kIndicesPerQuad, count * kIndicesPerQuad},
                      .picture = style.texture ? style.texture : Texture::White(),
                      .isFlat = true};
        if (style.clip) draw.clip = FractionOfScreen(*style.clip);
        // Guarded batch by batch, so a material that fails costs only its own quads.
        FaultLog::Guard(GetNode().Name(), [&] {
            commands.Draw(std::move(draw), style.material ? *style.material : PlainMaterial());
        });
    }
}

void QuadLayer::OnEnable() {
    Running<QuadLayer>().push_back(this);
}

void QuadLayer::OnDisable() {
    std::erase(Running<QuadLayer>(), this);
}

}  // namespace overture::engine
