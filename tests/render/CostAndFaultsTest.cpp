/*
 * Runs the whole set of render features together, as a settings file lists them, and measures what
 * the device does: objects made, uploads, readbacks and objects still alive. Object counts are
 * compared between two moments, so a test first runs frames until nothing new should be needed. A
 * separate test hands the pipeline one faulty feature at a time and expects one logged error and
 * an unchanged picture.
 */
#include "Features.h"
#include "engine/gfx/Pipeline.h"
#include "engine/scene/AssetSource.h"
#include "render/GrabEffects.h"
#include "render/UnitHiddenRenderFeature.h"

namespace overture::test {
namespace {

using namespace engine;
using ::testing::AllOf, ::testing::ElementsAre, ::testing::HasSubstr, ::testing::IsEmpty;

/// Every feature, as a game's files would list them.
class AllFeatures : public ::testing::Test {
protected:
    AllFeatures() {
        // The settings below name these files, so they must exist before the load.
        for (const char* name : {"Blur", "Bloom", "DirectionalBlur", "Silhouette"}) {
            chart.WriteResource(fmt::format("{}.material", name),
                                fmt::format(R"({{"shader": "Overture/{}"}})", name));
        }
        chart.WriteResource("Pipeline.settings", R"({"renderers": [{"features": [
            {"type": "UnitHiddenRenderFeature", "material": "Silhouette", "passes": [0, 1], "Event": 300},
            {"type": "AirDistortionFeature"}, {"type": "HueFeature", "timing": "AfterOpaques"},
            {"type": "InverseColorFeature", "grabbedTextureName": "_Other"},
            {"type": "MaskBlurFeature", "settings": {"BlitMaterial": "Blur", "ForGrabPass": true}},
            {"type": "MobileBlurFeature", "settings": {"BlitMaterial": "Blur", "KernelSize": 3, "BlurAmount": 0.3}},
            {"type": "MobileBlurWithUIFeature", "settings": {"BlitMaterial": "Blur", "Algorithm": "Gaussian"}},
            {"type": "UIGrabPassFeature", "settings": {"uiCameraName": "Main", "blurredMaterial": "DirectionalBlur"}},
            {"type": "FastBloomFeature", "settings": {"blitMaterial": "Bloom", "BloomThreshold": 0.9}}
        ]}]})");
        // Taken before the settings are in use, so it counts the frame without any feature.
        plainDraws = chart.CountDraws();
        settings = BuiltInResources().Load<PipelineSettings>("Pipeline");
        Pipeline::Use(settings);
        Settle();
    }

    /// Long enough for the pool to let go of what is no longer used.
    void Settle() { chart.Step(8); }

    void TearDown() override { EXPECT_THAT(chart.Logged().Errors(), IsEmpty()); }

    Chart chart;
    int plainDraws = 0;
    std::shared_ptr<PipelineSettings> settings;
};

TEST_F(AllFeatures, OnceWarmAFrameCreatesAndTransfersNothing) {
    // With the two components that work in every frame, and by either of the bloom's final routes.
    const Ref<UIGrabPass> panel = AddPanel();
    const Ref<MaskTexBlur> ramp = AddRamp(chart);
    for (const bool postProcessing : {false, true}) {
        chart.MainCamera().postProcessing = postProcessing;
        Settle();
        // Read after the frames that follow a change of route, since the first of them may still
        // make textures.
        const DeviceCounters warm = DeviceWork();
        Settle();
        EXPECT_EQ(DeviceWork().objectsCreated, warm.objectsCreated) << postProcessing;
        EXPECT_EQ(DeviceWork().uploads, warm.uploads) << postProcessing;
    }
    // Compared with 0 and not with an earlier reading, so nothing before this line in the test may
    // read a picture back.
    EXPECT_EQ(DeviceWork().readbacks, 0);
    panel->GetNode().Parent()->DestroyNow();
    ramp->GetNode().DestroyNow();

    // The two components work in every frame by themselves, so they had to go before the count can
    // match the plain frame.
    for (const auto& feature : settings->renderers[0]->features) feature->SetActive(false);
    EXPECT_EQ(chart.CountDraws(), plainDraws);
}

TEST_F(AllFeatures, CreatingThemAgainOrResizingLeaksNothing) {
    const auto createAgainAndResize = [&](int rounds) {
        for (int round = 1; round <= rounds; ++round) {
            Pipeline::Use(settings);
            // Round 1 gives 40x250 and round 5 gives 200x50. A sixth round would make the height
            // 0.
            chart.App().Resize(40 * round, 300 - 50 * round);
            chart.Step();
        }
        // Back to the first size, so that both counts of live objects are taken on equal terms.
        chart.App().Resize(256, 192);
        Settle();
    };
    // The first screen has a depth that only the frames without features drew with.
    createAgainAndResize(1);
    const auto alive = DeviceWork().objectsAlive;
    createAgainAndResize(5);
    EXPECT_EQ(DeviceWork().objectsAlive, alive);
}

TEST_F(AllFeatures, WorkOnAScreenOfOnePixel) {
    chart.App().Resize(1, 1);
    chart.AddPlate({0, 0, 256, 192}, 1, "#406080");
    // The plate fills the one pixel, and its colour stays below the bloom's threshold of 0.9, so
    // no glow may be added to it.
    EXPECT_THAT(chart.Picture().At(0, 0), IsNear(0x406080));
    EXPECT_THAT(ReadGlobal("_UIGrabPassCacheRT").At(0, 0), IsNear(0x406080));
}

TEST(FaultyFeature, IsLoggedOnceAndTheFrameIsDrawnWithoutIt) {
    const auto materialOf = [](std::string_view text) {
        const auto shader = std::make_shared<Shader>(text);
        shader->SetName("Mine");
        return std::make_shared<Material>(shader);
    };
    const auto bare = std::make_shared<FastBloomFeature>();
    bare->SetName("Glow");
    const auto misspelt = MakeBloom();
    // The name glimmer is not declared, so the shader fails to compile and the message must quote
    // it.
    misspelt->settings.blitMaterial = materialOf("#pass\nvoid main() { outColor = glimmer; }");
    const auto tooShort = MakeBlur();
    tooShort->settings.BlitMaterial = materialOf("#pass\nvoid main() { outColor = vec4(1); }");
    const auto hidden = std::make_shared<UnitHiddenRenderFeature>();
    hidden->material = Stage::MakeMaterial("Overture/Silhouette");
    hidden->passes = {0, -1};

    const std::pair<std::shared_ptr<RenderFeature>, ::testing::Matcher<std::string>> cases[] = {
        {bare, AllOf(HasSubstr("Glow"), HasSubstr("blitMaterial"))},
        {misspelt, AllOf(HasSubstr("FastBloomFeature"), HasSubstr("\"Mine\""), HasSubstr("glimmer"))},
        {tooShort, AllOf(HasSubstr("MaskBlurFeature"), HasSubstr("\"Mine\" has no pass 2"))},
        {hidden, HasSubstr("\"Overture/Silhouette\" has no pass -1")},
        {std::make_shared<MobileBlurFeature>(), HasSubstr("BlitMaterial")},
    };
    Chart chart;
    const Bitmap plain = chart.Picture();
    for (const auto& [feature, message] : cases) {
        const LogCapture log;
        chart.UseFeatures({feature});
        // Without this, a frame that draws nothing would still show the last picture and pass.
        Screen::Clear({});
        chart.Step(2);
        const auto created = DeviceWork().objectsCreated;
        EXPECT_EQ(LargestDifference(chart.Picture(), plain), 0);
        EXPECT_EQ(DeviceWork().objectsCreated, created) << "nothing is compiled again";
        // One message for all the frames of this case, the two steps and the picture.
        EXPECT_THAT(log.Errors(), ElementsAre(message));
    }
}

}  // namespace
}  // namespace overture::test
