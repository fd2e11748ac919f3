/*
 * Runs the blur features over a chart with one hard edge and checks the picture, the list of draws
 * and the textures they publish. The settings alter both how many steps are drawn and what the
 * material receives, so some tests read pixels and others read the draws. MobileBlurWithUIFeature
 * is also reached through its class's instance, which must be the very object that the pipeline
 * uses.
 */
#include "Features.h"

namespace overture::test {
namespace {

using namespace engine;
using ::testing::ElementsAreArray, ::testing::IsEmpty;

TEST(Blur, SpreadsAnEdgeEvenlyKeepsAFlatColourAndGrowsWithTheAmount) {
    Chart chart;
    for (const Algorithm algorithm : {Algorithm::Box, Algorithm::Gaussian}) {
        std::vector<Bitmap> strongest;
        for (const int kernel : {2, 3}) {
            // Starts again at 0 for each kernel, since the sums are compared from one amount to
            // the next.
            int spread = 0;
            for (const float amount : {0.2f, 0.5f, 0.75f, 1.0f}) {
                SCOPED_TRACE(
                    fmt::format("algorithm {}, kernel {}, amount {}", int(algorithm), kernel, amount));
                const auto blur =
                    MakeBlur({.Algorithm = algorithm, .BlurAmount = amount, .KernelSize = kernel});
                chart.UseFeatures({blur});
                const Bitmap picture = chart.Picture();
                ExpectBlurredChart(picture);
                EXPECT_EQ(blur->settings.BlitMaterial->HasKeyword("KERNEL"), kernel == 3);

                int beyondEdge = 0;
                // This row crosses the white block, which ends at x = 128. Beyond it a sharp
                // picture is black, so the sum is the light that the blur carried over.
                for (const Rgba pixel : picture.Row(188).subspan(128)) beyondEdge += pixel.g;
                EXPECT_GT(beyondEdge, std::exchange(spread, beyondEdge));
            }
            strongest.push_back(Screen::Capture());
        }
        EXPECT_GT(LargestDifference(strongest[0], strongest[1]), 4) << "the kernel makes a difference";
    }
    EXPECT_THAT(chart.Logged().Errors(), IsEmpty());
}

TEST(Blur, TheAmountChoosesTheStepsAndTheirReach) {
    struct Case {
        float amount, reach;
        std::vector<std::string> steps;
    };
    const std::vector<std::string> four{"1 _BlurTex 64x48", "1 _BlurTemp 32x24", "1 _BlurTemp1 16x12",
                                        "1 _BlurTemp 32x24", "1 _BlurTex 64x48"};
    // Up to an amount of 1 the steps and the reach both change; from there the five steps stay and
    // the reach is the amount itself, as 1.5 gives 1.5.
    const Case cases[] = {
        {0.2f, 0.8f, {"1 _BlurTex 128x96"}},
        {0.3f, 0.6f, {"1 _BlurTemp 64x48", "1 _BlurTex 128x96"}},
        {0.6f, 0.7f, {"1 _BlurTex 64x48", "1 _BlurTemp 32x24", "1 _BlurTex 64x48"}},
        {1, 1, four},
        {1.5f, 1.5f, four},
        {2, 2, four},
    };
    Chart chart;
    const int plainDraws = chart.CountDraws();
    const auto blur = MakeBlur<MobileBlurWithUIFeature>({.Algorithm = Algorithm::Gaussian});
    chart.UseFeatures({blur});

    for (auto [amount, reach, steps] : cases) {
        MobileBlurWithUIFeature::Instance()->SetBlurAmount(amount);
        steps.insert(steps.begin(), "0 _TempCopy 256x192");
        steps.emplace_back("2 _CameraColor 256x192");
        EXPECT_THAT(chart.Draws("MobileBlurWithUIFeature"), ElementsAreArray(steps)) << amount;
        EXPECT_NEAR(blur->settings.BlitMaterial->FindVector("_BlurAmount")->x, reach, 1e-5) << amount;
    }
    // At 0 even the copy and the write back are skipped.
    blur->SetBlurAmount(0);
    EXPECT_EQ(chart.CountDraws(), plainDraws);
}

TEST(Blur, TheMaskChoosesBetweenSharpAndBlurred) {
    Chart chart;
    const Bitmap sharp = chart.Picture();
    const auto through = [&](Bitmap mask) {
        const auto texture = std::make_shared<Texture>(std::move(mask));
        // Nearest keeps the border between two texels hard, so no pixel gets a mix of sharp and
        // blurred.
        texture->SetFilter(TextureFilter::Nearest);
        chart.UseFeatures({MakeBlur({.BlurMask = texture})});
        return chart.Picture();
    };
    EXPECT_EQ(LargestDifference(through(Bitmap(1, 1, Rgb(0x000000))), sharp), 0);
    const Bitmap blurred = through(Bitmap(1, 1, Rgb(0xFFFFFF)));
    ExpectBlurredChart(blurred);

    Bitmap whiteOnTop(1, 2, Rgb(0x000000));
    whiteOnTop.At(0, 1) = Rgb(0xFFFFFF);
    const Bitmap mixed = through(whiteOnTop);
    // Row 1 of the mask covers y from 96 up, so 180 is blurred and 80 is sharp. At x = 130, just
    // beyond the edge, the two pictures differ.
    EXPECT_EQ(mixed.At(130, 180), blurred.At(130, 180));
    EXPECT_EQ(mixed.At(130, 80), sharp.At(130, 80));
}

TEST(Blur, ForAGrabItLeavesTheCameraSharpAndPublishesUnderItsOwnName) {
    Chart chart;
    const Bitmap sharp = chart.Picture();
    chart.UseFeatures({MakeBlur<MaskBlurFeature>({.ForGrabPass = true}),
                       MakeBlur<MobileBlurFeature>({.BlurAmount = 0.3f, .ForGrabPass = true})});
    EXPECT_EQ(LargestDifference(chart.Picture(), sharp), 0);

    const Bitmap mask = ReadGlobal("_MaskUIGrabPassCacheRT"), mobile = ReadGlobal("_MobileUIGrabPassCacheRT");
    // The published size is not that of the 256 x 192 screen, so the chart's places have to be
    // scaled: the edge at 128 lies at 240 here.
    EXPECT_EQ(std::pair(mask.Width(), mask.Height()), std::pair(480, 640));
    ExpectBlurredChart(mask);
    ExpectBlurredChart(mobile);
    EXPECT_GT(mask.At(260, 600).g, mobile.At(260, 600).g + 20);
    EXPECT_EQ(MobileBlurWithUIFeature::Instance(), nullptr) << "each class has its own instance";
}

TEST(Blur, GoesByTheCamerasName) {
    Chart chart;
    const auto blur = MakeBlur<MobileBlurFeature>();
    chart.UseFeatures({blur});
    // WorkOnUI decides for UICamera alone among these names: SceneCamera stays without blur even
    // with it on, and Any is blurred even with it off.
    const std::tuple<const char*, bool, bool> cases[] = {{"SceneCamera", true, false},
                                                         {"UICamera", false, false},
                                                         {"UICamera", true, true},
                                                         {"Any", false, true}};
    for (const auto& [name, workOnUi, blurs] : cases) {
        chart.MainCamera().GetNode().SetName(name);
        // Takes effect without a new Create().
        blur->settings.WorkOnUI = workOnUi;
        EXPECT_EQ(!chart.Draws("MobileBlurFeature").empty(), blurs) << name << workOnUi;
    }
}

}  // namespace
}  // namespace overture::test
