#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/gfx/RenderPass.h"

namespace overture {

struct FastBloomSettings {
    static void Describe(TypeBuilder<FastBloomSettings>& type);

    /// With the passes of "Overture/Bloom".
    std::shared_ptr<Material> blitMaterial;
    /// Whether `BloomIterations`, from 2 to 9, is the number of levels. Otherwise the picture's size decides.
    bool SetBloomIterations = false;
    int BloomIterations = 6;
    /// How far the glow spreads, from 0 to 1.
    float BloomDiffusion = 1;
    /// Only its hue counts; `BloomAmount` is the strength.
    Color BloomColor;
    float BloomAmount = 1;
    /// The brightness, as it is on the screen, above which pixels glow.
    float BloomThreshold = 0;
    /// How gently the glow sets in, as a fraction of the threshold.
    float BloomSoftness = 0;
};

/// Takes the bright parts of the picture down a ladder of half-size levels and up again, and adds the glow
/// that this makes of them. The levels are packed floats where the device can draw into those, or else RGBM.
class FastBloomPass final : public engine::RenderPass {
public:
    static constexpr engine::PassEvent kEvent = engine::PassEvent::AfterTransparents;

    /// Throws `OutOfRangeError` for a fixed number of levels outside its range.
    explicit FastBloomPass(const FastBloomSettings& settings);

    /// With `isFinal` the result goes back into the source, for the pipeline to resolve. Without, it goes
    /// straight to the camera's final target. `tag` labels the draws.
    void Setup(engine::RenderTarget source, bool isFinal, std::string tag);

    void Execute(engine::RenderContext& context, const engine::CameraFrame& frame) override;

private:
    enum class Step { Prefilter, Down, Up, Compose, Copy };

    void PrepareMaterial() const;
    int LevelCount(const engine::TextureDescriptor& camera) const;
    /// Leaves the glow in the global texture "_BloomTemp".
    void RecordGlow(engine::CommandBuffer& commands, const engine::TextureDescriptor& camera) const;
    void Render(engine::CommandBuffer& commands, engine::RenderTarget base, engine::RenderTarget target,
                Step step) const;

    std::shared_ptr<Material> material_;
    float scatter_;
    Vec4 tint_, thresholdCurve_;
    std::optional<int> fixedLevels_;
    bool rgbm_;

    engine::RenderTarget source_;
    bool isFinal_ = true;
    std::string tag_;
};

}  // namespace overture
