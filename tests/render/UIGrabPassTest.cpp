/*
 * Follows UIGrabPass panels and the feature that blurs the screen for them: which draws a frame
 * makes, when the result appears, and how open panels keep the feature active. A panel finds its
 * feature when it opens, so most tests create the feature first.
 */
#include "Features.h"

namespace overture::test {
namespace {

using namespace engine;
using ::testing::Each, ::testing::ElementsAre, ::testing::HasSubstr, ::testing::IsEmpty;

TEST(UIGrabPass, ShowsTheBlurredScreenFromItsSecondFrameOn) {
    Chart chart;
    const Bitmap sharp = chart.Picture();
    const auto feature = MakeUiGrab();
    feature->settings.blurredMaterial->SetFloat("_Spread", 0.3f);  // as the sample's frost
    chart.UseFeatures({feature});
    const Ref<UIGrabPass> panel = AddPanel();
    panel->blurredResolutionScale = 0.25f;

    // The first frame fills the cache but shows nothing of it yet: the capture below equals the
    // sharp picture exactly, and the panel's image is still disabled.
    EXPECT_THAT(chart.Draws("UI Grab Pass"),
                ElementsAre("0 _UIGrabPassVerticalBlurredRT 76x57", "0 _UIGrabPassHorizontalBlurredRT 76x57",
                            "1 _UIGrabPassCacheRT 76x57"));
    EXPECT_EQ(LargestDifference(Screen::Capture(), sharp), 0);
    EXPECT_FALSE(panel->GetNode().Get<TextureImage>()->IsEnabled());

    ExpectBlurredChart(chart.Picture());
    EXPECT_EQ(ReadGlobal("_UIGrabPassCacheRT").Width(), 64);
    EXPECT_EQ(panel->grabPassRenderTexture->Size(), Vec2(480, 640));

    // Weak, because a shared pointer held here would itself keep the texture alive and hide
    // whether the panel lets go of it.
    const std::weak_ptr<RenderTexture> own = panel->grabPassRenderTexture;
    panel->SetEnabled(false);
    EXPECT_TRUE(own.expired());
    EXPECT_EQ(LargestDifference(chart.Picture(), sharp), 0);
    EXPECT_THAT(chart.Logged().Errors(), IsEmpty());
}

TEST(UIGrabPass, KeepsTheFeatureOnUntilTheLastOneCloses) {
    TestGame game;
    const auto feature = MakeUiGrab();
    feature->SetActive(false);
    feature->Create();

    const Ref<UIGrabPass> first = AddPanel(), withoutImage = Node::Create("Bare")->Add<UIGrabPass>();
    game.Step(2);
    EXPECT_TRUE(feature->IsActive());
    first->SetEnabled(false);
    // The panel is already disabled, so destroying it must not count it out again. Two panels less
    // one leaves 1 and the feature stays on; counting twice would give 0 and turn it off.
    first->GetNode().DestroyNow();
    EXPECT_TRUE(feature->IsActive());
    withoutImage->SetEnabled(false);
    EXPECT_FALSE(feature->IsActive());
    withoutImage->SetEnabled(true);
    EXPECT_TRUE(feature->IsActive());
    EXPECT_THAT(game.Logged().Errors(), IsEmpty());
}

TEST(UIGrabPass, FailsWithoutTheFeatureAndIsNotCounted) {
    TestGame game;
    const Ref<UIGrabPass> early = AddPanel();
    game.Step(2);
    EXPECT_EQ(game.Logged().Errors().size(), 2);
    EXPECT_THAT(game.Logged().Errors(), Each(HasSubstr("list no UIGrabPassFeature")));

    MakeUiGrab()->Create();
    AddPanel();
    // This panel opened before there was a feature, so it was never counted. Only the second panel
    // counts, and taking the early one off would wrongly bring 1 down to 0.
    early->SetEnabled(false);
    EXPECT_TRUE(UIGrabPassFeature::Instance()->IsActive());
}

TEST(UIGrabPassFeature, GrabsOnlyTheNamedCameraAndFindsItAgain) {
    Chart chart;
    const auto feature = MakeUiGrab();
    feature->settings.uiCameraName = "Interface";
    chart.UseFeatures({feature});
    AddPanel();
    chart.Step();
    EXPECT_THAT(chart.Draws("UI Grab Pass"), IsEmpty());
    EXPECT_THAT(Screen::Capture().At(10, 180), IsNear(0xFFFFFF)) << "a panel with nothing to show is clear";

    const Ref<Camera> first = chart.AddCamera("Interface"), second = chart.AddCamera("Interface");
    // Three draws are what one camera takes, so of two cameras with the same name just one is
    // grabbed.
    EXPECT_EQ(chart.Draws("UI Grab Pass").size(), 3);
    EXPECT_EQ(feature->UICamera, first);
    first->GetNode().DestroyNow();
    // The feature looks for another camera while drawing a frame, not at the moment the first is
    // destroyed.
    chart.Step();
    EXPECT_EQ(feature->UICamera, second);
    feature->Create();
    EXPECT_FALSE(feature->UICamera);
}

}  // namespace
}  // namespace overture::test
