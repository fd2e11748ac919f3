/*
 * Records a camera's frame as commands, with the features' passes placed between the mesh draws by
 * their events, and plays it once the recording is complete. A feature that fails while recording
 * ends the attempt with an exception, and the outer loop drops it and records again from the
 * start. Playing goes straight to the final target or through a temporary texture that is copied
 * there afterwards.
 */
#include "engine/gfx/CameraDrawing.h"

#include <algorithm>

#include "engine/base/ScopeExit.h"
#include "engine/base/StableSort.h"
#include "engine/gfx/CommandPlayer.h"
#include "engine/gfx/FaultLog.h"
#include "engine/gfx/TemporaryTextures.h"
#include "engine/scene/Node.h"

namespace overture::engine {
namespace {

constexpr const char* kCameraColor = "_CameraColor";

/// Ends a recording. The failure itself has been logged.
struct FeatureFailed {
    // Tells `DrawCamera` which feature to leave out of the next attempt.
    std::shared_ptr<RenderFeature> feature;
};

// Turns the false that `Guard` returns on failure into an exception, which leaves the recording
// from however deep the call was.
void OnBehalfOf(const std::shared_ptr<RenderFeature>& feature, const auto& work) {
    if (!FaultLog::Guard(feature->Name(), work)) throw FeatureFailed{feature};
}

/// One camera's frame as a list of commands.
class Recording {
public:
    /// Throws `FeatureFailed`.
    Recording(Camera& camera, const FeatureList& features, CommandBuffer quads)
        : frame_{camera, camera.TargetDescriptor(), camera.postProcessing}, context_(camera) {
        // The order of these calls is the order of the picture. The comparison with an event is
        // strict, so a pass at AfterOpaques itself runs after the opaque meshes, and one with a
        // lower event before them.
        CollectPasses(features);
        RunPassesBefore(PassEvent::AfterOpaques);
        DrawMeshes(QueueRange::Opaque, MeshSorting::FrontToBack, "Opaques");
        RunPassesBefore(PassEvent::AfterTransparents);
        DrawMeshes(QueueRange::Transparent, MeshSorting::BackToFront, "Transparents");
        // Recorded ahead of the passes at AfterTransparents and later, so those work on a picture
        // that has the quads in it.
        context_.Execute(quads);
        while (next_ < passes_.size()) RunNextPass();
        CleanUp();
    }

    void Play() const {
        const Camera& camera = frame_.camera;
        if (!NeedsOwnTexture()) return PlayInto(camera.targetTexture);

        TextureDescriptor descriptor = frame_.descriptor;
        // Meshes are drawn into this texture, so it has depth even where the final target has
        // none.
        descriptor.hasDepth = true;
        const auto color = TemporaryTextures::Take(kCameraColor, descriptor);
        // Gives the texture back even when playing throws.
        const ScopeExit release([] { TemporaryTextures::Release(kCameraColor); });
        const Surface working = CommandPlayer::SurfaceOf(color.get());
        const Surface finalTarget = CommandPlayer::SurfaceOf(camera.targetTexture.get());
        // Without a background the camera draws over what its target holds, so that has to be in
        // the working texture first.
        if (!camera.background) Device::Get().Copy(finalTarget, working);
        PlayInto(color);
        if (frame_.resolvesToFinalTarget) Device::Get().Copy(working, finalTarget);
    }

private:
    struct QueuedPass {
        RenderPass* pass;
        std::shared_ptr<RenderFeature> feature;
    };

    void CollectPasses(const FeatureList& features) {
        // Set before the first feature is asked, so each can compare itself with it. After a
        // failure the shorter list may have another last feature.
        if (!features.empty()) frame_.lastFeature = features.back().get();
        PassQueue queue;
        for (const auto& feature : features) {
            OnBehalfOf(feature, [&] { feature->AddRenderPasses(queue, frame_); });
            // The queue is shared, so what lies beyond the passes already stored came from this
            // feature: with 3 stored and 5 queued, the last 2 are its own.
            for (RenderPass* pass : queue.Passes().subspan(passes_.size()))
                passes_.push_back({pass, feature});
        }
        // Stable, so passes of the same event run in the order of their features.
        StableSort(passes_, [](const QueuedPass& queued) { return queued.pass->Event(); });
    }

    void RunPassesBefore(PassEvent event) {
        while (next_ < passes_.size() && passes_[next_].pass->Event() < event) RunNextPass();
    }

    void RunNextPass() {
        const auto& [pass, feature] = passes_[next_++];
        OnBehalfOf(feature, [&] {
            CommandBuffer commands(feature->Name());
            pass->Configure(commands, frame_.descriptor);
            context_.Execute(commands);
            // The camera's target and matrix are recorded after the commands of `Configure`, so
            // `Execute` starts from them whatever `Configure` has set.
            ReturnToCamera();
            pass->Execute(context_, frame_);
        });
    }

    void DrawMeshes(QueueRange queues, MeshSorting sorting, std::string label) {
        ReturnToCamera();
        context_.DrawMeshes({.queues = queues, .sorting = sorting}, std::move(label));
    }

    void ReturnToCamera() {
        CommandBuffer commands(frame_.camera.GetNode().Name());
        commands.SetTarget(RenderTarget());
        commands.SetViewProjection(frame_.camera.ViewProjection());
        context_.Execute(commands);
    }

    void CleanUp() {
        // Runs after the last pass has been recorded, so a temporary that one pass releases here
        // is still there for the others. A failed recording may skip this, as none of its commands
        // are played.
        for (const auto& [pass, feature] : passes_) {
            CommandBuffer commands(feature->Name());
            OnBehalfOf(feature, [&] { pass->FrameCleanup(commands); });
            context_.Execute(commands);
        }
    }

    /// Otherwise the camera draws straight into its final target, which saves a full-screen copy.
    bool NeedsOwnTexture() const {
        // A pass that reads the camera's color needs a texture to read, which the screen is not.
        return !frame_.descriptor.hasDepth || std::ranges::any_of(passes_, [](const QueuedPass& queued) {
            return queued.pass->ReadsCameraColor();
        });
    }

    void PlayInto(std::shared_ptr<RenderTexture> color) const {
        // Set when playing, not when recording, because the value is global and another camera's
        // frame replaces it.
        ShaderValues::Global().SetVector("_CameraPosition", {frame_.camera.GetNode().WorldPosition(), 1});
        CommandPlayer player(std::move(color));
        player.Clear(frame_.camera.background);
        context_.Commands().PlayOn(player);
    }

    CameraFrame frame_;
    RenderContext context_;
    std::vector<QueuedPass> passes_;
    // Index into the sorted passes of the next one to run.
    std::size_t next_ = 0;
};

}  // namespace

void DrawCamera(Camera& camera, FeatureList features, const CommandBuffer& quads) {
    while (true) {
        try {
            return Recording(camera, features, quads).Play();
        } catch (const FeatureFailed& failed) {
            // Each retry has at least one feature less, so the loop ends at the latest with an
            // empty list. The list is a copy, and the caller's keeps the feature.
            std::erase(features, failed.feature);
        }
    }
}

}  // namespace overture::engine
