#pragma once

#include <span>

#include "engine/gfx/QuadList.h"
#include "engine/scene/Component.h"

namespace overture::engine {

class Camera;
class CommandBuffer;
class Mesh;

/// A component that covers the screen with quads while it runs: what a canvas is to the pipeline.
///
/// A layer with a camera is drawn by that camera, after its transparent meshes and before the passes that
/// follow them, so that effects see it. A layer without one is drawn over the finished screen.
class QuadLayer : public Component {
public:
    /// Describes the fields "camera" and "order".
    static void Describe(TypeBuilder<QuadLayer>& type);

    /// The running layers from back to front: those of the cameras, in the cameras' order, then the others.
    /// Among its like a layer is placed by its order, and then by when it was enabled.
    /// The list is valid until a layer or a camera changes and it is asked for again.
    static std::span<const Ref<QuadLayer>> BackToFront();

    const Ref<Camera>& GetCamera() const { return camera_; }
    void SetCamera(Ref<Camera> camera) { camera_ = std::move(camera); }
    int Order() const { return order_; }
    void SetOrder(int order) { order_ = order; }

    /// Adds what the layer shows now. Called after the layout of each frame that a device draws.
    virtual void Paint(QuadList& quads) = 0;
    /// For the pipeline: paints, and records a draw for each batch.
    void Record(CommandBuffer& commands);

protected:
    /// An override must call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> camera_;
    int order_ = 0;
    QuadList quads_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace overture::engine
