/*
 * Turns a list of material pass numbers into render passes, each of which draws the same layers'
 * transparent meshes again. Create builds them from the fields, and AddRenderPasses queues them in
 * the order of the list.
 */
#include "render/UnitHiddenRenderFeature.h"

#include "engine/reflect/TypeBuilder.h"

namespace overture {

void FilterSettings::Describe(TypeBuilder<FilterSettings>& type) {
    type.Field("layerMask", &FilterSettings::layerMask);
}

UnitHiddenRenderPass::UnitHiddenRenderPass(std::string profilerTag, engine::PassEvent renderPassEvent,
                                           const FilterSettings& filterSettings)
    : RenderPass(renderPassEvent), profilerTag_(std::move(profilerTag)), layers_(filterSettings.layerMask) {}

void UnitHiddenRenderPass::SetDepthState(bool writeEnabled, engine::CompareFunction function) {
    depth_ = {.test = function, .write = writeEnabled};
}

void UnitHiddenRenderPass::Execute(engine::RenderContext& context, const engine::CameraFrame&) {
    // Called for its check alone, before anything is drawn. The name passed is that of the
    // feature's field, which is where the material comes from.
    Material::Required(overrideMaterial, "material");
    context.DrawMeshes({.queues = engine::QueueRange::Transparent,
                        .layers = layers_,
                        .sorting = engine::MeshSorting::BackToFront,
                        .overrideMaterial = overrideMaterial,
                        .overridePass = overrideMaterialPassIndex,
                        .depth = depth_},
                       profilerTag_);
}

void UnitHiddenRenderFeature::Describe(TypeBuilder<UnitHiddenRenderFeature>& type) {
    type.Base<RenderFeature>()
        .Field("Event", &UnitHiddenRenderFeature::Event)
        .Field("filterSettings", &UnitHiddenRenderFeature::filterSettings)
        .Field("material", &UnitHiddenRenderFeature::material)
        .Field("passes", &UnitHiddenRenderFeature::passes)
        .Field("overrideDepthState", &UnitHiddenRenderFeature::overrideDepthState)
        .Field("depthCompareFunction", &UnitHiddenRenderFeature::depthCompareFunction)
        .Field("enableWrite", &UnitHiddenRenderFeature::enableWrite);
}

void UnitHiddenRenderFeature::Create() {
    if (!passes) return;
    // Without this, a second Create would add to the old passes and the meshes would be drawn
    // twice as often.
    renderPasses_.clear();
    for (const int index : *passes) {
        // A list of 0 and 2 makes two entries, both labeled with the feature's name. The reference
        // is good only until the next emplace_back, which may move the elements.
        UnitHiddenRenderPass& pass = renderPasses_.emplace_back(Name(), Event, filterSettings);
        pass.overrideMaterial = material;
        pass.overrideMaterialPassIndex = index;
        // Otherwise the pass's depth state stays empty and the material's own holds.
        if (overrideDepthState) pass.SetDepthState(enableWrite, depthCompareFunction);
    }
}

void UnitHiddenRenderFeature::AddRenderPasses(engine::PassQueue& queue, engine::CameraFrame&) {
    // Create leaves earlier passes in place when the list is absent, so this check is what keeps
    // them out of the queue.
    if (!passes) return;
    for (UnitHiddenRenderPass& pass : renderPasses_) queue.Enqueue(pass);
}

}  // namespace overture
