/*
 * Blurs a single white texel with pass 0 or 1 of the shader and checks the shape of the result:
 * symmetric, falling from the middle and as bright in total as before. The blit is recorded in a
 * command buffer, played at once and then read back into a list of green values.
 */
#include <numeric>

#include "Features.h"

namespace overture::test {
namespace {

using namespace engine;

/// A single white texel in the middle of black, blurred by one pass of the shader: the row through it for
/// pass 0, the column for pass 1.
std::vector<int> ProfileOfADot(float spread, int pass) {
    // Odd, so that the dot sits at 20 with 20 texels on either side.
    constexpr int kSize = 41, kMiddle = kSize / 2;
    Bitmap dot(kSize, kSize, Rgb(0x000000));
    dot.At(kMiddle, kMiddle) = Rgb(0xFFFFFF);
    Texture picture(std::move(dot));
    picture.SetFilter(TextureFilter::Nearest);
    const auto source = std::make_shared<RenderTexture>(TextureDescriptor{kSize, kSize});
    const auto blurred = std::make_shared<RenderTexture>(source->Descriptor());
    source->CopyFrom(picture);

    const auto material = Stage::MakeMaterial("Overture/DirectionalBlur");
    material->SetFloat("_Spread", spread);
    CommandBuffer commands("Blur");
    commands.Blit(source, blurred, *material, pass);
    CommandPlayer player;
    commands.PlayOn(player);

    const Bitmap result = blurred->Read();
    std::vector<int> profile;
    for (int i = 0; i < kSize; ++i)
        profile.push_back(pass == 0 ? result.At(i, kMiddle).g : result.At(kMiddle, i).g);
    return profile;
}

TEST(DirectionalBlur, ASpreadWidensASmoothBellThatSkipsNoTexel) {
    // Nothing reads it, but it must live while the function above makes textures and draws.
    const Stage stage(64, 64);
    int reach = 0;
    for (const float spread : {0.0f, 0.3f, 1.0f}) {
        for (const int pass : {0, 1}) {
            SCOPED_TRACE(fmt::format("spread {}, pass {}", spread, pass));
            const std::vector<int> profile = ProfileOfADot(spread, pass);
            const int middle = int(profile.size()) / 2;
            for (int d = 0; d < middle; ++d) {
                EXPECT_GE(profile[middle + d], profile[middle + d + 1]) << d << " to the right or up";
                EXPECT_GE(profile[middle - d], profile[middle - d - 1]) << d << " to the left or down";
                EXPECT_NEAR(profile[middle + d], profile[middle - d], 1) << d << " from the middle";
            }
            // The dot's 255 is shared out among the texels, and 8 allows for rounding each to a
            // whole number.
            EXPECT_NEAR(std::accumulate(profile.begin(), profile.end(), 0), 255, 8) << "all the light stays";
            EXPECT_GT(profile[middle + 1], 0);

            const int lit = int(std::count_if(profile.begin(), profile.end(), [](int g) { return g > 0; }));
            // Pass 1 is left out because it would compare a spread with itself: reach already
            // holds the count from pass 0.
            if (pass == 0) EXPECT_GT(lit, std::exchange(reach, lit)) << "a wider spread reaches further";
        }
    }
}

}  // namespace
}  // namespace overture::test
