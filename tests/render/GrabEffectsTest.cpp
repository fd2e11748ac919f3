/*
 * Lays plates with special materials over the chart and checks that an effect changes the picture
 * behind its plate and leaves the rest. A feature draws the meshes that carry its tag, reading the
 * picture as it stands at its timing, so a later effect works on the result of an earlier one.
 */
#include "Features.h"
#include "engine/gfx/Pipeline.h"
#include "render/GrabEffects.h"

namespace overture::test {
namespace {

using namespace engine;

template <class Effect>
std::shared_ptr<Effect> MakeEffect(std::string tag) {
    auto effect = std::make_shared<Effect>();
    effect->tags = {std::move(tag)};
    return effect;
}

TEST(GrabEffects, InversionInvertsWhatIsBehindItsMeshWhileItIsOn) {
    Chart chart;
    chart.AddPlate({100, 40, 60, 60}, 1, Stage::MakeMaterial("Overture/InverseColor"));
    EXPECT_EQ(InverseColorFeature::Instance(), nullptr);
    const Bitmap plain = chart.Picture();
    EXPECT_THAT(plain.At(110, 90), IsNear(0xFFFFFF)) << "only the feature draws such a mesh";

    chart.UseFeatures({std::make_shared<InverseColorFeature>()});
    const Bitmap picture = chart.Picture();
    // The plate spans x from 100 to 160 and y from 40 to 100, so it covers white, black and
    // orange; 170 lies outside it.
    EXPECT_THAT(picture.At(110, 90), IsNear(0x000000));
    EXPECT_THAT(picture.At(150, 90), IsNear(0xFFFFFF));
    // 0xFFFFFF - 0xC86432 = 0x379BCD: no channel borrows from the next, so one subtraction inverts
    // all three.
    EXPECT_THAT(picture.At(150, 50), IsNear(0xFFFFFF - Chart::kOrange));
    EXPECT_THAT(picture.At(170, 50), IsNear(Chart::kOrange));

    InverseColorFeature::Instance()->SetActive(false);
    EXPECT_EQ(LargestDifference(chart.Picture(), plain), 0);
    Pipeline::Use(nullptr);
    EXPECT_FALSE(InverseColorFeature::Instance()->IsActive()) << "the instance outlives its settings";
}

TEST(GrabEffects, EachDrawsItsOwnTagAndALaterOneSeesTheEarlier) {
    Chart chart;
    const auto hue = Stage::MakeMaterial("Overture/Hue");
    hue->SetFloat("_HueShift", 120);
    chart.AddPlate({0, 0, 40, 100}, 1, hue);
    chart.AddPlate({20, 0, 40, 20}, 2, Stage::MakeMaterial("Overture/InverseColor"));
    const auto inverse = MakeEffect<InverseColorFeature>("InverseColor");
    // Listed first but timed late, so the timing and not the list puts it after the hue.
    inverse->timing = GrabTiming::AfterTransparentsLate;
    chart.UseFeatures({inverse, MakeEffect<HueFeature>("Hue")});

    const Bitmap picture = chart.Picture();
    // A shift by 120 degrees moves each channel on by one, from C8 64 32 to 32 C8 64.
    EXPECT_THAT(picture.At(10, 10), IsNear(0x32C864));
    EXPECT_THAT(picture.At(10, 90), IsNear(0xFFFFFF));
    EXPECT_THAT(picture.At(30, 10), IsNear(0xFFFFFF - 0x32C864));

    HueFeature::Instance()->SetActive(false);
    EXPECT_THAT(chart.Picture().At(30, 10), IsNear(0xFFFFFF - Chart::kOrange));
}

TEST(GrabEffects, AirDistortionMakesAnEdgeWaverOverTime) {
    Chart chart;
    const Bitmap plain = chart.Picture();
    const auto air = Stage::MakeMaterial("Overture/AirDistortion");
    air->SetFloat("_Strength", 0.03f);
    chart.AddPlate({98, 100, 60, 60}, 1, air);
    chart.UseFeatures({std::make_shared<AirDistortionFeature>()});

    const Bitmap picture = chart.Picture();
    int whiteInBlack = 0, blackInWhite = 0;
    for (int y = 0; y < 192; ++y) {
        whiteInBlack += picture.At(130, y).b > plain.At(130, y).b + 128;
        blackInWhite += picture.At(125, y).b < plain.At(125, y).b - 128;
        // Ten pixels from the edge the picture is unchanged, so the waver stays short.
        for (const int x : {118, 138}) EXPECT_THAT(picture.At(x, y), IsNear(plain.At(x, y)));
    }
    EXPECT_GT(whiteInBlack, 5);
    EXPECT_GT(blackInWhite, 5);
    chart.Step(1, 0.25f);
    EXPECT_GT(LargestDifference(Screen::Capture(), picture), 128);
}

}  // namespace
}  // namespace overture::test
