/*
 * Queues the blur for each camera that should have it, choosing by the name of the camera's node
 * and the WorkOnUI setting. The pass itself comes from Create in a derived feature.
 */
#include "render/BlurFeatures.h"

#include "engine/scene/Node.h"

namespace overture {

void BlurSettings::Describe(TypeBuilder<BlurSettings>& type) {
    type.Field("Event", &BlurSettings::Event)
        .Field("Algorithm", &BlurSettings::Algorithm)
        .Field("BlurAmount", &BlurSettings::BlurAmount)
        .Field("KernelSize", &BlurSettings::KernelSize)
        .Field("BlurMask", &BlurSettings::BlurMask)
        .Field("BlitMaterial", &BlurSettings::BlitMaterial)
        .Field("WorkOnUI", &BlurSettings::WorkOnUI)
        .Field("ForGrabPass", &BlurSettings::ForGrabPass);
}

void BlurFeature::Describe(TypeBuilder<BlurFeature>& type) {
    type.Base<RenderFeature>().Field("settings", &BlurFeature::settings);
}

bool BlurFeature::ShouldIgnoreThisCamera(const Camera& camera) {
    return camera.GetNode().Name() == "SceneCamera";
}

bool BlurFeature::IsUiCamera(const Camera& camera) {
    return camera.GetNode().Name() == "UICamera";
}

void BlurFeature::AddRenderPasses(engine::PassQueue& queue, engine::CameraFrame& frame) {
    // WorkOnUI is read here for each camera, which is why it takes effect without a new Create.
    if (ShouldIgnoreThisCamera(frame.camera) || (IsUiCamera(frame.camera) && !settings.WorkOnUI)) return;
    BlurPass& pass = Created(pass_);
    // The same pass object serves camera after camera, so its source has to be set again before
    // each queuing.
    pass.Setup(queue.CameraColor());
    queue.Enqueue(pass);
}

}  // namespace overture
