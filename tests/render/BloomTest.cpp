/*
 * Draws small stages through the bloom and checks the pixels, the list of draws, the textures
 * under global names and the material's values. A draw reads as pass, target and size, so "0
 * _BloomTemp 960x540" is pass 0 into _BloomTemp. The chain is one pass 0, passes 1 down to smaller
 * levels, passes 2 back up and a pass 3 that writes the final picture; a picture with one level
 * needs neither 1 nor 2.
 */
#include <cstdlib>
#include <set>

#include "Features.h"
#include "engine/gfx/Pipeline.h"
#include "render/GrabEffects.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using namespace engine;
using ::testing::ElementsAre, ::testing::HasSubstr, ::testing::IsEmpty;

const FastBloomSettings kOrangeGlow{
    .BloomDiffusion = 0.5f, .BloomColor = {1, 0.5f, 0, 1}, .BloomThreshold = 0.7f};

/// Dim all over, a little brighter along the bottom, with a white spot at the upper left.
class Spot : public Stage {
public:
    static constexpr std::uint32_t kDim = 0x202020;

    Spot() : Stage(256, 128) {
        MainCamera().background = Color::Parse("#202020");
        AddPlate({0, 0, 256, 16}, 0, "#A0A0A0");
        spot = AddPlate({48, 80, 16, 16}, 0, "#FFFFFF");
    }

    Ref<MeshView> spot;
};

/// The parameter says whether the device can draw into packed floats.
class BloomFormat : public ::testing::TestWithParam<bool> {
protected:
    BloomFormat() {
        if (!GetParam()) setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_color_buffer_float", 1);
    }
};
INSTANTIATE_TEST_SUITE_P(, BloomFormat, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PackedFloat" : "Rgbm"; });

TEST_P(BloomFormat, PutsATintedHaloRoundABrightSpotAndLeavesTheRestAlone) {
    Spot stage;
    const auto bloom = MakeBloom(kOrangeGlow);
    stage.UseFeatures({bloom});
    const Bitmap picture = stage.Picture();
    EXPECT_EQ(bloom->settings.blitMaterial->HasKeyword("_USE_RGBM"), !GetParam());

    // Both formats must meet the same values.
    const std::pair<int, std::uint32_t> halo[] = {
        {1, 0x5F4720}, {6, 0x392E20}, {16, 0x252320}, {120, Spot::kDim}};
    // The distance counts from x = 64, the first pixel right of the spot. At 1 the red has risen
    // from 0x20 to 0x5F and the green to 0x47, while blue stays at 0x20 because the tint has none;
    // at 120 nothing is left of the glow.
    for (const auto& [distance, color] : halo) EXPECT_THAT(picture.At(64 + distance, 88), IsNear(color, 3));
    EXPECT_THAT(picture.At(47 - 6, 88), IsNear(picture.At(64 + 6, 88), 5));
    EXPECT_THAT(picture.At(56, 96 + 6), IsNear(picture.At(64 + 6, 88), 5));
    EXPECT_THAT(picture.At(56, 88), IsNear(0xFFFFFF));

    // What stays brightest is the strip of 0xA0, or 0.63, which is under the threshold of 0.7, so
    // the bloom must add exactly nothing.
    stage.spot->SetEnabled(false);
    const Bitmap belowThreshold = stage.Picture();
    bloom->SetActive(false);
    EXPECT_EQ(LargestDifference(belowThreshold, stage.Picture()), 0);
    EXPECT_THAT(stage.Logged().Errors(), IsEmpty());
}

TEST(Bloom, GivesOnePictureByEitherFinalRoute) {
    Spot stage;
    const auto bloom = MakeBloom(kOrangeGlow);
    stage.UseFeatures({bloom});
    const Bitmap direct = stage.Picture();
    const int directDraws = stage.CountDraws();
    EXPECT_EQ(stage.Draws().back(), "3 screen 256x128");

    const auto expectResolved = [&] {
        const auto draws = stage.Draws("FastBloomFeature");
        EXPECT_EQ(draws.front(), "4 _Temp 256x128");
        EXPECT_EQ(draws.back(), "3 _CameraColor 256x128");
        EXPECT_EQ(LargestDifference(Screen::Capture(), direct), 0);
    };
    stage.MainCamera().postProcessing = true;
    expectResolved();
    // One extra draw fills _Temp and the other brings _CameraColor to the screen.
    EXPECT_EQ(stage.CountDraws(), directDraws + 2);

    stage.MainCamera().postProcessing = false;
    stage.MainCamera().targetTexture = std::make_shared<RenderTexture>(TextureDescriptor{256, 128}, "Own");
    EXPECT_EQ(stage.Draws().back(), "3 Own 256x128");
    EXPECT_EQ(LargestDifference(stage.MainCamera().targetTexture->Read(), direct), 0);

    stage.MainCamera().targetTexture = nullptr;
    // No mesh here uses the hue material, so the picture must stay the same, but the bloom has to
    // leave its result in _CameraColor for the feature after it.
    stage.UseFeatures({MakeBloom(kOrangeGlow), std::make_shared<HueFeature>()});
    expectResolved();
}

TEST(Bloom, DoesNotTakeTheFinalWriteFromUnderALaterPass) {
    Spot stage;
    stage.AddPlate({200, 80, 20, 20}, 1, Stage::MakeMaterial("Overture/InverseColor"));
    const auto inverse = std::make_shared<InverseColorFeature>();
    inverse->timing = GrabTiming::BeforePostProcessing;
    stage.UseFeatures({inverse, MakeBloom(kOrangeGlow)});

    const Bitmap picture = stage.Picture();
    EXPECT_THAT(picture.At(210, 90), IsNear(0xDFDFDF));
    EXPECT_GT(picture.At(66, 88).r, 0x50);

    // The first renderer still ends with a bloom, but the camera's own does not.
    const auto settings = Pipeline::Settings();
    settings->renderers.push_back(std::make_shared<RendererSettings>(
        RendererSettings{{MakeBloom(kOrangeGlow), std::make_shared<InverseColorFeature>()}}));
    Pipeline::Use(settings);
    // Index 1 is the renderer just added. A bloom that judged by the first one would take itself
    // for the last pass here, and the inverted plate would be lost.
    stage.MainCamera().renderer = 1;
    EXPECT_EQ(LargestDifference(stage.Picture(), picture), 0);
}

TEST(Bloom, ItsLevelsFollowThePictureUnlessTheyAreFixed) {
    Stage stage(1920, 1080);
    const auto bloom = MakeBloom();
    stage.UseFeatures({bloom});
    const auto draws = stage.Draws();
    // Eight levels down, seven back up and the final write. The suffix is the divisor of the
    // screen size, rounded down: 1920 / 256 gives 7 and 1080 / 256 gives 4. The way up adds a 1 to
    // the name, so _BloomTemp1281 is level 128 at 15x8.
    ASSERT_EQ(draws.size(), 8 + 7 + 1);
    EXPECT_EQ(draws[0], "0 _BloomTemp 960x540");
    EXPECT_EQ(draws[7], "1 _BloomTemp256 7x4");
    EXPECT_EQ(draws[8], "2 _BloomTemp1281 15x8");

    stage.App().Resize(6, 3);
    bloom->settings.SetBloomIterations = true;
    bloom->settings.BloomIterations = 3;
    bloom->Create();
    // 3 / 4 rounds down to 0, so sizes are held at one pixel or more.
    EXPECT_THAT(stage.Draws(), ElementsAre("0 _BloomTemp 3x1", "1 _BloomTemp4 1x1", "1 _BloomTemp8 1x1",
                                           "2 _BloomTemp41 1x1", "2 _BloomTemp1 3x1", "3 screen 6x3"));

    for (const int iterations : {1, 10}) {
        bloom->settings.BloomIterations = iterations;
        EXPECT_THAT([&] { bloom->Create(); }, Fails<OutOfRangeError>("must be from 2 to 9"));
    }
    // The loop has left BloomIterations at 10. Within the pipeline the same error is logged rather
    // than thrown, and the feature is left out.
    stage.UseFeatures({bloom});
    EXPECT_THAT(stage.Draws(), IsEmpty());
    EXPECT_THAT(stage.Logged().Errors(), ElementsAre(HasSubstr("BloomIterations is 10")));
}

TEST(Bloom, TakesATextureOnlyForWhatItDraws) {
    const std::vector<std::string> levels{
        "_BloomTemp",    "_BloomTemp1",    "_BloomTemp4",   "_BloomTemp41",  "_BloomTemp8",  "_BloomTemp81",
        "_BloomTemp16",  "_BloomTemp161",  "_BloomTemp32",  "_BloomTemp321", "_BloomTemp64", "_BloomTemp641",
        "_BloomTemp128", "_BloomTemp1281", "_BloomTemp256", "_BloomTemp2561"};
    Stage stage(1920, 1080);
    stage.UseFeatures({MakeBloom()});
    for (const auto& [width, height] : {std::pair(1920, 1080), std::pair(6, 6)}) {
        stage.App().Resize(width, height);
        std::set<std::string, std::less<>> taken, drawn;
        const Connection connection = CommandPlayer::Drawn().Connect([&](const DrawReport& draw) {
            drawn.emplace(draw.target);
            for (const std::string& level : levels)
                if (ShaderValues::Global().FindTexture(level)) taken.insert(level);
        });
        stage.Step();
        // The handler holds references to this round's sets, so it must go before they do.
        CommandPlayer::Drawn().Disconnect(connection);
        EXPECT_TRUE(taken.contains("_BloomTemp"));
        for (const std::string& level : taken) EXPECT_TRUE(drawn.contains(level)) << level << ", " << width;
    }
}

TEST(Bloom, WithASingleLevelTheGlowIsThatLevel) {
    Stage stage(6, 6);
    stage.MainCamera().background = Color::Parse("#800000");
    stage.UseFeatures({MakeBloom()});
    EXPECT_THAT(stage.Draws(), ElementsAre("0 _BloomTemp 3x3", "3 screen 6x6"));
    EXPECT_THAT(Screen::Capture().At(3, 3), IsNear(0xAE0000));
}

TEST(Bloom, TurnsItsSettingsIntoTheMaterialsValues) {
    struct Case {
        FastBloomSettings settings;
        const char* name;
        Vec4 value;
    };
    // A diffusion of 0 gives a blur amount of 0.05 and 1 gives 0.95. The colour is divided by its
    // luminance, so pure red becomes 1 / 0.2127 = 4.702, and black, which has none, counts as
    // white. _BloomData holds t, t - k, 2k and 1 / (4k + 0.0001), where t is the threshold made
    // linear and k is t * softness: 0.5 becomes 0.214, so softness 1 gives 0.214, 0, 0.428 and
    // 1.168.
    const Case cases[] = {
        {{.BloomDiffusion = 0}, "_BlurAmount", {0.05f, 0, 0, 0}},
        {{.BloomDiffusion = 1}, "_BlurAmount", {0.95f, 0, 0, 0}},
        {{.BloomColor = {0, 0, 0, 1}, .BloomAmount = 2}, "_BloomColor", Vec4(2)},
        {{.BloomColor = {1, 0, 0, 1}}, "_BloomColor", {4.702f, 0, 0, 4.702f}},
        {{.BloomThreshold = 1, .BloomSoftness = 0.5f}, "_BloomData", {1, 0.5f, 1, 1 / 2.0001f}},
        {{.BloomThreshold = 0.5f, .BloomSoftness = 1}, "_BloomData", {0.214f, 0, 0.428f, 1.168f}},
    };
    Stage stage(8, 8);
    for (const auto& [settings, name, expected] : cases) {
        const auto bloom = MakeBloom(settings);
        stage.UseFeatures({bloom});
        stage.Step();
        const Vec4 value = bloom->settings.blitMaterial->FindVector(name).value();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(value[i], expected[i], 1e-3) << name << '[' << i << ']';
    }
}

}  // namespace
}  // namespace overture::test
