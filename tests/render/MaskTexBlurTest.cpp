/*
 * Checks the ramp texture that a MaskTexBlur publishes as a global, and how enabling or disabling
 * it switches the blur feature. The first two tests create the feature before the ramp, since
 * without one the component logs errors, as the last test shows.
 */
#include "Features.h"
#include "launcher/GameHotSettings.h"

namespace overture::test {
namespace {

using namespace engine;
using ::testing::ElementsAre, ::testing::HasSubstr;

TEST(MaskTexBlur, ItsRampIsWhiteAsFarAsTheContainerReaches) {
    struct Case {
        int screenWidth;
        float x;
        int white;
    };
    TestGame game;
    MakeBlur()->Create();
    // At position 0 half the width is white: 1280 gives 640. A shift moves that edge but stops at
    // the sides: at width 540, -400 leaves no white and 400 makes all 540 white.
    for (const auto [screenWidth, x, white] :
         {Case{1280, 0, 640}, {1280, 10.3f, 660}, {540, 0, 270}, {540, -400, 0}, {540, 400, 540}}) {
        game.App().Resize(screenWidth, 100);
        const Ref<MaskTexBlur> ramp = AddRamp(game);
        game.Step();
        // The picture is still expected to be screenWidth wide, so the ramp must keep its first
        // size after this.
        game.App().Resize(50, 50);
        ramp->GetNode().Layout()->SetAnchoredPosition({x, 0});
        game.Step();

        Bitmap expected(screenWidth, 1, Rgb(0x000000));
        expected.Paste(0, 0, Bitmap(white, 1, Rgb(0xFFFFFF)));
        EXPECT_EQ(ShaderValues::Global().FindTexture("_MaskTexBlur")->Pixels(), expected)
            << screenWidth << ' ' << x;
    }
}

TEST(MaskTexBlur, SwitchesTheBlurByThePlayersSettingAndMasksIt) {
    Chart chart;
    const auto blur = MakeBlur();
    blur->settings.BlitMaterial->SetKeyword("USE_RAMP", true);
    blur->SetActive(false);
    chart.UseFeatures({blur});
    const Ref<MaskTexBlur> ramp = AddRamp(chart);
    const Bitmap picture = chart.Picture();
    EXPECT_LT(picture.At(125, 180).g, 220);
    EXPECT_THAT(picture.At(130, 180), IsNear(0x000000));

    ramp->SetEnabled(false);
    EXPECT_FALSE(blur->IsActive());
    // With the setting off, enabling the ramp must turn off even a blur that was switched on by
    // hand.
    GameHotSettings::SetPostProcess(false);
    blur->SetActive(true);
    ramp->SetEnabled(true);
    EXPECT_FALSE(blur->IsActive());
}

TEST(MaskTexBlur, FailsWithoutTheFeature) {
    TestGame game;
    AddRamp(game)->SetEnabled(false);
    const auto noFeature = HasSubstr("list no MaskBlurFeature");
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(noFeature, noFeature));
}

}  // namespace
}  // namespace overture::test
