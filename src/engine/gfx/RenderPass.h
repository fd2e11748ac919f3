#pragma once

#include "engine/gfx/CommandBuffer.h"
#include "engine/gfx/RenderContext.h"

namespace overture::engine {

/// When a pass runs in a camera's frame. The numbers in between may be used too.
enum class PassEvent {
    BeforeOpaques = 250,
    AfterOpaques = 300,
    AfterBackground = 400,
    BeforeTransparents = 450,
    AfterTransparents = 500,
    BeforePostProcessing = 550,
    AfterPostProcessing = 600,
};

void Describe(TypeBuilder<PassEvent>& type);

/// One step that a feature adds to a camera's frame. It records commands; nothing is drawn until all passes
/// have done so. If any of its operations throws, the camera draws without the feature.
class RenderPass {
public:
    explicit RenderPass(PassEvent event) : event_(event) {}
    virtual ~RenderPass() = default;

    PassEvent Event() const { return event_; }
    void SetEvent(PassEvent event) { event_ = event; }

    /// Whether the pass reads the camera's colour. Unless one does, the camera draws straight into its
    /// target.
    virtual bool ReadsCameraColor() const { return true; }

    /// Just before `Execute`.
    virtual void Configure(CommandBuffer& /*commands*/, const TextureDescriptor& /*camera*/) {}
    /// Finds the camera's colour as the target, and the camera's matrices set.
    virtual void Execute(RenderContext& context, const CameraFrame& frame) = 0;
    /// When all passes of the camera have run.
    virtual void FrameCleanup(CommandBuffer& /*commands*/) {}

private:
    PassEvent event_;
};

}  // namespace overture::engine
