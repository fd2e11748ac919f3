#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/RenderPass.h"

namespace overture::engine {

/// The passes that the features have asked for, for one camera in one frame.
class PassQueue {
public:
    /// The picture that the camera is working on.
    RenderTarget CameraColor() const { return {}; }

    /// Passes of one event run in the order of enqueueing. The pass must live until the frame is drawn.
    void Enqueue(RenderPass& pass) { passes_.push_back(&pass); }
    std::span<RenderPass* const> Passes() const { return passes_; }

private:
    std::vector<RenderPass*> passes_;
};

/// An addition to the way cameras draw, listed in a renderer's settings. Always owned by a shared pointer.
class RenderFeature : public std::enable_shared_from_this<RenderFeature> {
public:
    /// Describes the fields "name" and "active".
    static void Describe(TypeBuilder<RenderFeature>& type);

    virtual ~RenderFeature() = default;

    /// The name that it was given, or else that of its type.
    std::string Name() const;
    void SetName(std::string name) { name_ = std::move(name); }

    /// A feature that is off is not asked for passes.
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    /// Builds the passes from the settings. Call it again when they have changed. Needs no device.
    virtual void Create() = 0;
    /// For every camera and frame. If this throws, the camera draws without the feature.
    virtual void AddRenderPasses(PassQueue& queue, CameraFrame& frame) = 0;

protected:
    /// The pass itself. Throws `InvalidOperationError` for null, which it is until `Create` has succeeded.
    template <class Pass>
    Pass& Created(const std::unique_ptr<Pass>& pass) const {
        if (!pass) ThrowNotCreated();
        return *pass;
    }

private:
    [[noreturn]] void ThrowNotCreated() const;

    std::string name_;
    bool active_ = true;
};

}  // namespace overture::engine
