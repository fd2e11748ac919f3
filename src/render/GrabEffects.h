#pragma once

#include "engine/gfx/GrabFeature.h"
#include "render/FeatureInstance.h"

namespace overture {

/// A grab feature with a class of its own, so that it can be listed and switched apart from the others.
/// What it shows is up to the materials of the meshes that it draws.
template <class Effect>
class GrabEffect : public engine::GrabFeature, public FeatureInstance<Effect> {
public:
    static void Describe(TypeBuilder<Effect>& type) { type.template Base<GrabFeature>(); }

    void Create() override {
        this->BecomeInstance();
        GrabFeature::Create();
    }
};

/// For the shader "Overture/AirDistortion".
class AirDistortionFeature final : public GrabEffect<AirDistortionFeature> {};
/// For the shader "Overture/Hue".
class HueFeature final : public GrabEffect<HueFeature> {};
/// For the shader "Overture/InverseColor".
class InverseColorFeature final : public GrabEffect<InverseColorFeature> {};

}  // namespace overture
