/*
 * Lets the most recently enabled PipelineChoice decide which settings are in force. With A and
 * then B enabled, B's apply; disabling B brings A's back, and with no choice left there are none.
 */
#include "engine/gfx/PipelineSettings.h"

#include "engine/gfx/Pipeline.h"
#include "engine/gfx/Running.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture::engine {
namespace {

void UseLatestChoice() {
    const auto& choices = Running<PipelineChoice>();
    const auto settings = choices.empty() ? nullptr : choices.back()->settings;
    // Use creates all features anew, so it is skipped when the pointer is the same. Settings
    // edited in place are not noticed here.
    if (settings != Pipeline::Settings()) Pipeline::Use(settings);
}

}  // namespace

void RendererSettings::Describe(TypeBuilder<RendererSettings>& type) {
    type.Field("features", &RendererSettings::features);
}

void PipelineSettings::Describe(TypeBuilder<PipelineSettings>& type) {
    type.Base<Asset>().Field("renderers", &PipelineSettings::renderers);
}

void PipelineChoice::Describe(TypeBuilder<PipelineChoice>& type) {
    type.Base<Component>().Field("settings", &PipelineChoice::settings);
}

void PipelineChoice::OnEnable() {
    Running<PipelineChoice>().push_back(this);
    UseLatestChoice();
}

void PipelineChoice::OnDisable() {
    std::erase(Running<PipelineChoice>(), this);
    UseLatestChoice();
}

}  // namespace overture::engine
