/*
 * Builds two passes for one moment of the frame: the first copies the picture into a temporary
 * texture, the second draws the meshes whose shaders carry the tags and so can read that copy.
 * Create makes both from the public fields, and AddRenderPasses queues them.
 */
#include "engine/gfx/GrabFeature.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {
namespace {

class GrabPass final : public RenderPass {
public:
    GrabPass(PassEvent event, std::string label, Temporary grabbed)
        : RenderPass(event), label_(std::move(label)), grabbed_(std::move(grabbed)) {}

    void Execute(RenderContext& context, const CameraFrame& frame) override {
        CommandBuffer commands(label_);
        commands.TakeTemporary(grabbed_, frame.descriptor.Scaled(1));
        commands.Blit(RenderTarget(), grabbed_);
        context.Execute(commands);
    }

    // Released here and not at the end of Execute, since the tagged meshes, drawn after the grab,
    // still read the texture.
    void FrameCleanup(CommandBuffer& commands) override { commands.ReleaseTemporary(grabbed_); }

private:
    std::string label_;
    Temporary grabbed_;
};

class TaggedMeshPass final : public RenderPass {
public:
    TaggedMeshPass(PassEvent event, std::string label, MeshSelection selection)
        : RenderPass(event), label_(std::move(label)), selection_(std::move(selection)) {}

    void Execute(RenderContext& context, const CameraFrame&) override {
        context.DrawMeshes(selection_, label_);
    }

private:
    std::string label_;
    MeshSelection selection_;
};

}  // namespace

void Describe(TypeBuilder<GrabTiming>& type) {
    using enum GrabTiming;
    type.Enumerator("AfterOpaques", AfterOpaques)
        .Enumerator("AfterTransparents", AfterTransparents)
        .Enumerator("AfterTransparentsLate", AfterTransparentsLate)
        .Enumerator("BeforePostProcessing", BeforePostProcessing);
}

void GrabFeature::Describe(TypeBuilder<GrabFeature>& type) {
    type.Base<RenderFeature>()
        .Field("timing", &GrabFeature::timing)
        .Field("grabbedTextureName", &GrabFeature::grabbedTextureName)
        .Field("tags", &GrabFeature::tags)
        .Field("sorting", &GrabFeature::sorting);
}

// The passes take copies of the fields, so a later change of name, tags, sorting or timing shows
// only after Create has run again. The cast keeps the number: AfterTransparentsLate becomes event
// 501, one past AfterTransparents.
void GrabFeature::Create() {
    const auto event = static_cast<PassEvent>(timing);
    grabPass_ = std::make_unique<GrabPass>(event, Name(), Temporary{grabbedTextureName});
    drawPass_ =
        std::make_unique<TaggedMeshPass>(event, Name(), MeshSelection{.tags = tags, .sorting = sorting});
}

void GrabFeature::AddRenderPasses(PassQueue& queue, CameraFrame&) {
    // The grab goes in ahead of the draw, because both carry the same event and their numbers
    // alone do not tell them apart.
    queue.Enqueue(Created(grabPass_));
    queue.Enqueue(Created(drawPass_));
}

}  // namespace overture::engine
