#pragma once

#include "engine/scene/LayoutRect.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "render/BlurFeatures.h"
#include "render/FastBloomFeature.h"
#include "render/MaskTexBlur.h"
#include "render/UIGrabPass.h"
#include "render/UIGrabPassFeature.h"
#include "support/Stage.h"

// Features with their shipped shaders, and a picture to try them on.

namespace overture::test {

/// A screen of 256 x 192 that no flip leaves the same: a white block on black at the upper left, whose right
/// edge is at x = 128, and orange along the bottom.
class Chart : public Stage {
public:
    static constexpr std::uint32_t kOrange = 0xC86432;

    Chart() : Stage(256, 192) {
        AddPlate({0, 64, 128, 128}, 0, "#FFFFFF");
        AddPlate({0, 0, 256, 64}, 0, "#C86432");
    }
};

/// The flat parts are as they were, and the white block's edge is spread evenly to both sides, as a bell
/// spreads it: from one pixel to the next the picture steps down most at the edge and less with each pixel
/// beyond, where a blur whose taps skip pixels steps down in stairs.
inline void ExpectBlurredChart(const engine::Bitmap& picture) {
    const auto at = [&](int x, int y) {
        return picture.At(x * picture.Width() / 256, y * picture.Height() / 192);
    };
    EXPECT_THAT(at(10, 180), IsNear(0xFFFFFF));
    EXPECT_THAT(at(245, 180), IsNear(0x000000));
    EXPECT_THAT(at(128, 2), IsNear(Chart::kOrange, 4));

    const auto row = picture.Row(picture.Height() - 4);
    const int edge = picture.Width() / 2;
    EXPECT_GT(row[edge].g, 40);
    int smallestStep = 255;
    for (int d = 0; d < edge / 2; ++d) {
        EXPECT_NEAR(row[edge - 1 - d].g + row[edge + d].g, 255, 8) << d << " from the edge";
        const int step = row[edge - 1 + d].g - row[edge + d].g;
        EXPECT_GE(step, 0) << d << " from the edge";
        EXPECT_LE(step, smallestStep + 2) << d << " from the edge";
        smallestStep = std::min(smallestStep, step);
    }
    EXPECT_THAT(at(10, 64), ::testing::Not(IsNear(0xFFFFFF, 30))) << "the blur goes upwards too";
}

template <class Feature = MaskBlurFeature>
std::shared_ptr<Feature> MakeBlur(BlurSettings settings = {}) {
    auto feature = std::make_shared<Feature>();
    feature->settings = std::move(settings);
    feature->settings.BlitMaterial = Stage::MakeMaterial("Overture/Blur");
    return feature;
}

inline std::shared_ptr<FastBloomFeature> MakeBloom(FastBloomSettings settings = {}) {
    auto feature = std::make_shared<FastBloomFeature>();
    feature->settings = std::move(settings);
    feature->settings.blitMaterial = Stage::MakeMaterial("Overture/Bloom");
    return feature;
}

inline std::shared_ptr<UIGrabPassFeature> MakeUiGrab() {
    auto feature = std::make_shared<UIGrabPassFeature>();
    feature->settings.uiCameraName = "Main";
    feature->settings.blurredMaterial = Stage::MakeMaterial("Overture/DirectionalBlur");
    return feature;
}

/// A frosted panel over the whole screen, on a canvas of its own.
inline Ref<UIGrabPass> AddPanel() {
    const Ref<Node> canvas = Node::Create("Canvas");
    canvas->Add<Canvas>();
    const Ref<Node> panel = Node::Create("Panel", canvas);
    panel->Add<LayoutRect>()->SetAnchorMin(Vec2(0));
    panel->Layout()->SetAnchorMax(Vec2(1));
    panel->Add<engine::TextureImage>();
    return panel->Add<UIGrabPass>();
}

/// With a container 320 units wide.
inline Ref<MaskTexBlur> AddRamp(const TestGame& game) {
    game.WriteResource(
        "Ramp.template",
        R"({"rect": {"size": [320, 10]}, "components": [{"type": "MaskTexBlur", "container": "."}]})");
    return engine::BuiltInResources().Load<engine::Template>("Ramp")->Root().Copy()->Get<MaskTexBlur>();
}

inline engine::Bitmap ReadGlobal(std::string_view name) {
    const auto texture =
        std::dynamic_pointer_cast<RenderTexture>(engine::ShaderValues::Global().FindTexture(name));
    if (!texture) throw KeyNotFoundError("there is no global render texture {}", name);
    return texture->Read();
}

}  // namespace overture::test
