/*
 * Makes bright areas glow by filtering them into a half-size texture, halving that level by level,
 * and combining the levels again on the way back up. The constructor turns the settings into
 * material values once, and Setup supplies the source and the kind of output before each Execute.
 * Execute records everything into one command buffer: the glow first, then its composition with
 * the sharp picture, then the release of the textures.
 */
#include "render/FastBloomPass.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include <glm/geometric.hpp>

#include "engine/base/Error.h"
#include "engine/gfx/device/Device.h"
#include "engine/reflect/TypeBuilder.h"

namespace overture {
namespace {

using engine::CommandBuffer, engine::Temporary, engine::TextureDescriptor;

/// The textures of one level: the picture on the way down, and on the way up.
struct Level {
    // Both have the same size. The coarsest level in use takes only the first.
    Temporary down, up;
};

// Ordered from fine to coarse, each level half the size of the one before. The first is half the
// camera's size, and the third, "_BloomTemp8", an eighth.
const std::array<Level, 9> kLevels{{
    {{"_BloomTemp"}, {"_BloomTemp1"}},
    {{"_BloomTemp4"}, {"_BloomTemp41"}},
    {{"_BloomTemp8"}, {"_BloomTemp81"}},
    {{"_BloomTemp16"}, {"_BloomTemp161"}},
    {{"_BloomTemp32"}, {"_BloomTemp321"}},
    {{"_BloomTemp64"}, {"_BloomTemp641"}},
    {{"_BloomTemp128"}, {"_BloomTemp1281"}},
    {{"_BloomTemp256"}, {"_BloomTemp2561"}},
    {{"_BloomTemp512"}, {"_BloomTemp5121"}},
}};
constexpr int kFewestFixedLevels = 2, kMostLevels = std::tuple_size_v<decltype(kLevels)>;

const Temporary kSharp{"_Temp"};
/// A global. That the first level has the same name does no harm: commands find temporaries by themselves.
constexpr const char* kCoarserLevel = "_BloomTemp";

/// The sRGB curve, as in the shader.
float ToLinear(float gamma) {
    // The lower part of the curve is a straight line. A value of 0.5 becomes about 0.214.
    return gamma <= 0.04045f ? gamma / 12.92f : std::pow((gamma + 0.055f) / 1.055f, 2.4f);
}

Vec4 TintOf(const FastBloomSettings& settings) {
    const Vec4 color(settings.BloomColor.r, settings.BloomColor.g, settings.BloomColor.b,
                     settings.BloomColor.a);
    const float luminance = glm::dot(Vec3(color), {0.2126729f, 0.7151522f, 0.072175f});
    // Dividing by the luminance leaves the strength to BloomAmount alone: a grey of 0.5 tints just
    // as white does. Black has no luminance to divide by and counts as white.
    return (luminance > 0 ? color / luminance : Vec4(1)) * settings.BloomAmount;
}

Vec4 ThresholdCurveOf(const FastBloomSettings& settings) {
    const float threshold = ToLinear(settings.BloomThreshold);
    const float knee = threshold * settings.BloomSoftness;
    // With a linear threshold of 0.4 and a softness of 0.5 the knee is 0.2, which gives 0.4, 0.2,
    // 0.4 and about 1.25. The small addend prevents a division by zero when the softness is 0.
    return {threshold, threshold - knee, 2 * knee, 1 / (4 * knee + 0.0001f)};
}

std::optional<int> FixedLevelsOf(const FastBloomSettings& settings) {
    if (!settings.SetBloomIterations) return std::nullopt;
    // The upper bound is the length of kLevels, since a larger count would reach past its end. The
    // number is not checked while SetBloomIterations is off.
    if (settings.BloomIterations < kFewestFixedLevels || settings.BloomIterations > kMostLevels) {
        throw OutOfRangeError("BloomIterations is {}, but must be from {} to {}", settings.BloomIterations,
                              kFewestFixedLevels, kMostLevels);
    }
    return settings.BloomIterations;
}

bool DeviceHasPackedFloat() {
    const engine::Device* device = engine::Device::Current();
    // Having no device counts as having no support, which selects the RGBM form.
    return device && device->SupportsPackedFloat();
}

}  // namespace

void FastBloomSettings::Describe(TypeBuilder<FastBloomSettings>& type) {
    type.Field("blitMaterial", &FastBloomSettings::blitMaterial)
        .Field("SetBloomIterations", &FastBloomSettings::SetBloomIterations)
        .Field("BloomIterations", &FastBloomSettings::BloomIterations)
        .Field("BloomDiffusion", &FastBloomSettings::BloomDiffusion)
        .Field("BloomColor", &FastBloomSettings::BloomColor)
        .Field("BloomAmount", &FastBloomSettings::BloomAmount)
        .Field("BloomThreshold", &FastBloomSettings::BloomThreshold)
        .Field("BloomSoftness", &FastBloomSettings::BloomSoftness);
}

// The diffusion is clamped and mapped into 0.05 to 0.95: 0 gives 0.05, 0.5 gives 0.5, and 3 gives
// 0.95. The device is asked once, so the texture format and the shader keyword rest on the same
// answer.
FastBloomPass::FastBloomPass(const FastBloomSettings& settings)
    : RenderPass(kEvent),
      material_(settings.blitMaterial),
      scatter_(std::lerp(0.05f, 0.95f, std::clamp(settings.BloomDiffusion, 0.0f, 1.0f))),
      tint_(TintOf(settings)),
      thresholdCurve_(ThresholdCurveOf(settings)),
      fixedLevels_(FixedLevelsOf(settings)),
      rgbm_(!DeviceHasPackedFloat()) {}

void FastBloomPass::Setup(engine::RenderTarget source, bool isFinal, std::string tag) {
    source_ = std::move(source);
    isFinal_ = isFinal;
    tag_ = std::move(tag);
    SetEvent(kEvent);
}

void FastBloomPass::Execute(engine::RenderContext& context, const engine::CameraFrame& frame) {
    // Comes first because Render dereferences the material without a check of its own.
    PrepareMaterial();
    CommandBuffer commands(tag_);
    if (isFinal_) {
        // The source cannot be read while it is drawn into.
        commands.TakeTemporary(kSharp, frame.descriptor.Scaled(1));
        Render(commands, source_, kSharp, Step::Copy);
    }

    // The first level reads the source, so the glow has to be recorded before the composition
    // draws over it.
    RecordGlow(commands, frame.descriptor);

    if (isFinal_) {
        Render(commands, kSharp, source_, Step::Compose);
    } else {
        // The source is only read in this case, so no sharp copy is needed.
        Render(commands, source_, frame.camera.targetTexture, Step::Compose);
    }
    // The same descriptor gives the same count as in RecordGlow, so exactly the textures taken
    // there are released.
    const auto levels = std::span(kLevels).first(LevelCount(frame.descriptor));
    for (const Level& level : levels) {
        commands.ReleaseTemporary(level.down);
        if (&level != &levels.back()) commands.ReleaseTemporary(level.up);
    }
    if (isFinal_) commands.ReleaseTemporary(kSharp);
    context.Execute(commands);
}

void FastBloomPass::PrepareMaterial() const {
    Material& material = Material::Required(material_, "blitMaterial");
    material.SetFloat("_BlurAmount", scatter_);
    material.SetVector("_BloomColor", tint_);
    material.SetVector("_BloomData", thresholdCurve_);
    material.SetKeyword("_USE_RGBM", rgbm_);
}

int FastBloomPass::LevelCount(const TextureDescriptor& camera) const {
    const unsigned firstLevel = std::max(camera.width, camera.height) / 2;
    // At 1920 by 1080 the first level is 960 wide, the logarithm is 9 and the count 8. A camera
    // one pixel wide and high gives 0, then -1, and the clamp raises the count to 1.
    const int log2 = static_cast<int>(std::bit_width(firstLevel)) - 1;
    return fixedLevels_.value_or(std::clamp(log2 - 1, 1, kMostLevels));
}

void FastBloomPass::RecordGlow(CommandBuffer& commands, const TextureDescriptor& camera) const {
    const auto levels = std::span(kLevels).first(LevelCount(camera));
    TextureDescriptor size = camera;
    size.format = rgbm_ ? engine::ColorFormat::Rgba8 : engine::ColorFormat::PackedFloat;

    const Level* finer = nullptr;
    for (const Level& level : levels) {
        // Set before the size is halved, so it is one texel of the texture being read: 1/960 and
        // 1/540 when going from 960 by 540 to 480 by 270.
        if (finer) commands.SetGlobalVector("_Offset", {1.0f / size.width, 1.0f / size.height, 0, 0});
        size = size.Scaled(0.5f);
        commands.TakeTemporary(level.down, size);
        // The way up starts from the coarsest level's own picture, so that level needs no second texture.
        if (&level != &levels.back()) commands.TakeTemporary(level.up, size);
        // The first level filters the camera's picture, and each later one shrinks the level
        // before it.
        Render(commands, finer ? finer->down : source_, level.down, finer ? Step::Down : Step::Prefilter);
        finer = &level;
    }

    // With a single level the loop below does not run, and this picture is already the finished
    // glow.
    commands.SetGlobalTexture(kCoarserLevel, levels.back().down);
    // Starts at the second coarsest level. With three levels, the second combines its own picture
    // with the third's, and the first combines its own with that result, which stays in the global
    // for the composition.
    for (auto level = levels.rbegin() + 1; level != levels.rend(); ++level) {
        Render(commands, level->down, level->up, Step::Up);
        commands.SetGlobalTexture(kCoarserLevel, level->up);
    }
}

void FastBloomPass::Render(CommandBuffer& commands, engine::RenderTarget base, engine::RenderTarget target,
                           Step step) const {
    commands.SetGlobalTexture("_BloomTex", std::move(base));
    // The step's number selects the material's pass, so the order of the enumerators has to match
    // the shader.
    commands.DrawFullScreen(std::move(target), *material_, static_cast<int>(step));
}

}  // namespace overture
