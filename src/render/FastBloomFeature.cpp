/*
 * Queues the bloom and decides for each camera whether it may draw straight into the camera's
 * target. Create builds the pass from the settings and remembers the pipeline's first renderer.
 * AddRenderPasses then checks that renderer's feature list, the frame and the queue, and passes
 * the outcome to the pass.
 */
#include "render/FastBloomFeature.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/gfx/Pipeline.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture {
namespace {

bool HasPassAfterBloom(const engine::PassQueue& queue) {
    // The comparison is strict, so passes at the bloom's own event do not count as following it.
    return std::ranges::any_of(
        queue.Passes(), [](const engine::RenderPass* pass) { return pass->Event() > FastBloomPass::kEvent; });
}

}  // namespace

void FastBloomFeature::Describe(TypeBuilder<FastBloomFeature>& type) {
    type.Base<RenderFeature>().Field("settings", &FastBloomFeature::settings);
}

void FastBloomFeature::Create() {
    pass_ = std::make_unique<FastBloomPass>(settings);

    const auto& pipeline = engine::Pipeline::Settings();
    // A renderer that is still alive is kept. Without pipeline settings the pointer stays empty,
    // and ListEndsWithBloom answers false.
    if (!renderer_.expired() || !pipeline) return;
    if (pipeline->renderers.empty()) throw OutOfRangeError("the pipeline's settings list no renderer");
    renderer_ = pipeline->renderers.front();
}

void FastBloomFeature::AddRenderPasses(engine::PassQueue& queue, engine::CameraFrame& frame) {
    FastBloomPass& pass = Created(pass_);
    // A pass that follows works on the camera's colour. Were that never resolved, what it draws would be
    // lost, and what it grabs would lack the glow.
    const bool nothingFollows = frame.lastFeature == this && !HasPassAfterBloom(queue);
    // Clearing the flag makes the pass compose into the camera's target instead of back into its
    // colour, so it must happen before Setup reads the flag.
    if (ListEndsWithBloom() && !frame.postProcessing && nothingFollows) frame.resolvesToFinalTarget = false;
    pass.Setup(queue.CameraColor(), frame.resolvesToFinalTarget, Name());
    queue.Enqueue(pass);
}

bool FastBloomFeature::ListEndsWithBloom() const {
    const auto renderer = renderer_.lock();
    if (!renderer) return false;
    if (renderer->features.empty()) throw OutOfRangeError("the pipeline's first renderer lists no feature");
    // Any bloom feature at the end will do here. That it is this very one is checked through
    // frame.lastFeature.
    return dynamic_cast<const FastBloomFeature*>(renderer->features.back().get()) != nullptr;
}

}  // namespace overture
