/*
 * Puts pipeline settings in force and draws frames with them. Use creates the features and keeps
 * those that succeed, in one list for each renderer; DrawFrame looks up a camera's list by its
 * renderer index, records its quad layers and hands both to DrawCamera. Layers without a camera
 * come last, over everything. Each camera and layer is guarded, so one that fails does not stop
 * the others.
 */
#include "engine/gfx/Pipeline.h"

#include <algorithm>
#include <utility>

#include "engine/gfx/CameraDrawing.h"
#include "engine/gfx/CommandPlayer.h"
#include "engine/gfx/FaultLog.h"
#include "engine/gfx/PipelineSettings.h"
#include "engine/gfx/QuadLayer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/TemporaryTextures.h"
#include "engine/scene/Node.h"
#include "engine/task/Clock.h"

namespace overture::engine {
namespace {

std::shared_ptr<PipelineSettings> settingsInForce;
/// For each renderer, the features that could be created.
std::vector<FeatureList> createdFeatures;

FeatureList CreateFeatures(const RendererSettings& renderer) {
    FeatureList created;
    for (const auto& feature : renderer.features) {
        if (feature && FaultLog::Guard(feature->Name(), [&] { feature->Create(); }))
            created.push_back(feature);
    }
    return created;
}

FeatureList ActiveFeaturesFor(const Camera& camera) {
    // With no settings in force the list is empty, so even index 0 ends here and the camera draws
    // without features.
    if (camera.renderer < 0 || std::cmp_greater_equal(camera.renderer, createdFeatures.size())) return {};
    // A copy, so that dropping the inactive features lasts for this frame only, and one that is
    // switched on again needs no new Create.
    FeatureList features = createdFeatures[camera.renderer];
    std::erase_if(features, [](const auto& feature) { return !feature->IsActive(); });
    return features;
}

/// The commands of the layers that the camera draws, or with none of those that lie over the screen.
CommandBuffer RecordLayers(const Ref<Camera>& camera) {
    CommandBuffer commands("Quads");
    // A copy, since a layer's painting may ask for the list again.
    const auto layers = QuadLayer::BackToFront();
    for (const Ref<QuadLayer>& layer : std::vector(layers.begin(), layers.end())) {
        if (!layer || layer->GetCamera() != camera) continue;
        FaultLog::Guard(layer->GetNode().Name(), [&] { layer->Record(commands); });
    }
    return commands;
}

// Such a camera fills the screen with its own background, so DrawFrame need not clear it first.
bool CoversScreen(const Ref<Camera>& camera) {
    return !camera->targetTexture && camera->background;
}

}  // namespace

const std::shared_ptr<PipelineSettings>& Pipeline::Settings() {
    return settingsInForce;
}

void Pipeline::Use(std::shared_ptr<PipelineSettings> settings) {
    settingsInForce = std::move(settings);
    createdFeatures.clear();
    if (!settingsInForce) return;
    for (const auto& renderer : settingsInForce->renderers) {
        // A null renderer still takes a place, or the indices after it would shift: with renderers
        // A, null, B a camera set to 2 must find B.
        createdFeatures.push_back(renderer ? CreateFeatures(*renderer) : FeatureList());
    }
}

void Pipeline::DrawFrame() {
    ShaderValues::Global().SetFloat("_Time", static_cast<float>(Clock::Now()));
    const std::vector<Ref<Camera>> cameras = Camera::InDrawingOrder();
    if (std::ranges::none_of(cameras, CoversScreen)) Screen::Clear({0, 0, 0, 1});

    for (const Ref<Camera>& camera : cameras) {
        // Tested at its turn, since what ran for earlier cameras may have removed this one.
        if (!camera) continue;
        FaultLog::Guard(camera->GetNode().Name(),
                        [&] { DrawCamera(*camera, ActiveFeaturesFor(*camera), RecordLayers(camera)); });
    }
    // A player without a camera colour draws straight to the screen.
    CommandPlayer overlay;
    RecordLayers(nullptr).PlayOn(overlay);
    TemporaryTextures::EndFrame();
}

}  // namespace overture::engine
