/*
 * Draws small pages without a window and compares single pixels of the captured picture with
 * colours worked out by hand. It covers rounded and soft shapes, sliced borders, ways of fitting a
 * picture, fading, clipping, canvas order and the look of a held button. ExpectPixels steps the
 * game before it captures, so a change made just above it is already drawn. Rows count upwards
 * from the bottom, both in the captures and in the bitmaps that are built here.
 */
#include "TestCanvas.h"
#include "engine/ui/Groups.h"
#include "engine/ui/Image.h"
#include "support/Pixels.h"

namespace overture::test {
namespace {

using namespace engine;

class Images : public testing::Test, public TestCanvas {
protected:
    Images() : TestCanvas(DisplayMode::Headless) {}

    /// Each expectation is a pixel's x and y, and its colour.
    void ExpectPixels(std::initializer_list<std::tuple<int, int, std::uint32_t>> expected) {
        game.Step();
        const Bitmap picture = Screen::Capture();
        // Each channel is compared with a little tolerance, and the position is printed because
        // the macro alone would not tell which entry failed.
        for (const auto& [x, y, color] : expected)
            EXPECT_THAT(picture.At(x, y), IsNear(color, 4)) << x << ", " << y;
    }
};

/// 12 x 12: green, with a red left edge and a blue top edge, each 4 wide.
std::shared_ptr<Texture> Swatch() {
    Bitmap pixels(12, 12, Rgb(0x00FF00));
    pixels.Paste(0, 0, Bitmap(4, 12, Rgb(0xFF0000)));
    // Pasted last, so the corner that both edges share is blue. Rows 8 to 11 are the top because y
    // runs upwards.
    pixels.Paste(0, 8, Bitmap(12, 4, Rgb(0x0000FF)));
    auto texture = std::make_shared<Texture>(std::move(pixels));
    // Without blending between texels the colours stay pure up to their borders when the 12 pixels
    // are enlarged.
    texture->SetFilter(TextureFilter::Nearest);
    return texture;
}

TEST_F(Images, RoundedRectangleIsEvenInsideAndSmoothAtItsCorners) {
    // A radius of 999 is cut to half the side, which makes the disc a circle of radius 100 around
    // (200, 200). The hairline covers y 400.6 to 401.1 and so misses the centres of both rows it
    // touches, at 400.5 and 401.5, yet it must not vanish.
    Show(
        Box("Disc", {100, 100, 200, 200}, R"({"type": "Image", "color": "#FFFFFF80", "cornerRadius": 999})") +
        Box("Card", {400, 100, 100, 100}, R"({"type": "Image", "cornerRadius": 20})") +
        Box("Shadow", {100, 400, 200, 200}, R"({"type": "Image", "softness": 40})") +
        Box("Hairline", {400, 400.6f, 100, 0.5f}, R"({"type": "Image"})"));
    // The card fills columns from 400 and rows up to 199. Pixel (402, 102) lies about 24.7 from
    // the centre of its corner's circle, outside the radius of 20. The shadow's softness of 40 is
    // spread evenly over its edge: about half strength at 600, nothing at 621.
    ExpectPixels({{400, 150, 0xFFFFFF},
                  {399, 150, 0},
                  {450, 199, 0xFFFFFF},
                  {450, 200, 0},
                  {402, 102, 0},
                  {200, 500, 0xFFFFFF},
                  {200, 600, 0x7B7B7B},
                  {200, 621, 0}});

    const Bitmap picture = Screen::Capture();
    int partial = 0;
    for (int y = 90; y < 310; ++y) {
        for (int x = 90; x < 310; ++x) {
            // Measured from the pixel's centre. Pixels within 1 of the edge are left out of the
            // exact check, as they may hold any blend.
            const float distance = std::hypot(x + 0.5f - 200, y + 0.5f - 200);
            const int shade = picture.At(x, y).r;
            if (std::abs(distance - 100) > 1)
                ASSERT_NEAR(shade, distance < 100 ? 128 : 0, 1) << x << ", " << y;
            // Counts the in-between shades. The circle is about 628 pixels round, so a smooth edge
            // gives well over 300 of them and a jagged one hardly any.
            partial += shade > 16 && shade < 112;
        }
    }
    EXPECT_GT(partial, 300);
    EXPECT_GT(picture.At(450, 400).r, 100);
}

TEST_F(Images, NineSlicesKeepTheirBordersAndShrinkWhenTheyMust) {
    Show(Box("Wide", {100, 100, 300, 200}, R"({"type": "Image"})") +
         Box("Narrow", {500, 100, 4, 200}, R"({"type": "Image"})"));
    const auto sprite = std::make_shared<Sprite>(Swatch(), Rect{}, Vec2(0.5f), 100, SpriteBorder{4, 4, 4, 4});
    At<Image>("Wide").SetSprite(sprite);
    At<Image>("Narrow").SetSprite(sprite);
    // The wide image keeps borders of 4: red up to column 103 and blue from row 296. In the narrow
    // one two borders of 4 must share a width of 4, so each shrinks to 2 and the red ends after
    // column 501.
    ExpectPixels({{103, 200, 0xFF0000},
                  {104, 200, 0x00FF00},
                  {250, 295, 0x00FF00},
                  {250, 296, 0x0000FF},
                  {501, 200, 0xFF0000},
                  {502, 200, 0x00FF00},
                  {504, 200, 0}});
}

TEST_F(Images, PicturesFitTheirRectangleAsTold) {
    Show(Box("Stretch", {0, 0, 360, 120}, R"({"type": "TextureImage"})") +
         Box("Contain", {0, 200, 360, 120}, R"({"type": "TextureImage", "fit": "Contain"})") +
         Box("Cover", {0, 400, 360, 120}, R"({"type": "Image", "fit": "Cover"})") +
         Box("Unset", {0, 600, 360, 120}, R"({"type": "TextureImage"})"));
    At<TextureImage>("Stretch").SetTexture(Swatch());
    At<TextureImage>("Contain").SetTexture(Swatch());
    At<Image>("Cover").SetSprite(std::make_shared<Sprite>(Swatch()));
    // Stretched, a texel is 30 wide and 10 high, so red ends at column 120. Contain scales by 10
    // and centres the picture in columns 120 to 239. Cover scales by 30 and shows the middle third
    // of the height, which cuts the blue edge away. Without a texture nothing is drawn.
    ExpectPixels({{110, 10, 0xFF0000},
                  {130, 10, 0x00FF00},
                  {130, 110, 0x0000FF},
                  {110, 210, 0},
                  {130, 210, 0xFF0000},
                  {230, 310, 0x0000FF},
                  {250, 310, 0},
                  {110, 515, 0xFF0000},
                  {350, 515, 0x00FF00},
                  {180, 660, 0}});
}

TEST_F(Images, GroupsFadeAndClipAllBelowThem) {
    const std::string group = R"({"type": "OpacityGroup", "opacity": 0.5}, {"type": "Clip"})";
    Show(Box("Outer", {100, 100, 200, 200}, group,
             Box("Inner", {100, 100, 200, 200}, group,
                 Box("Fill", {-300, -300, 900, 900}, R"({"type": "Image"})"))) +
         Box("After", {400, 400, 10, 10}, R"({"type": "Image"})"));
    // The clips overlap from 200 to 300 on both axes, and the opacities multiply: 0.5 times 0.5 of
    // white is 0x40. "After" stays white, so neither effect leaks to a later sibling.
    ExpectPixels(
        {{200, 200, 0x404040}, {299, 299, 0x404040}, {199, 250, 0}, {250, 300, 0}, {405, 405, 0xFFFFFF}});

    At<Clip>("Outer").SetEnabled(false);
    // An opacity of 7 acts as 1, so the inner 0.5 alone gives 0x80. The pixel at 350 lies outside
    // the outer area and shows now that its clip is off.
    At<OpacityGroup>("Outer").SetOpacity(7);
    ExpectPixels({{350, 350, 0x808080}});
}

TEST_F(Images, CanvasesAreDrawnAndHitInTheirOrder) {
    Show(Box("Top", {}, R"({"type": "Canvas", "order": 1}, {"type": "Image", "color": "#FF0000"})") +
         Box("Later", {0, 0, 640, 1136}, R"({"type": "Image", "color": "#0000FF"})"));
    // At 300 by 200 the scale is 200 / 1136, so "Later", 640 units wide, covers about 113 columns.
    // That is why the far corner stays red once "Top" has moved behind it.
    game.App().Resize(300, 200);
    ExpectPixels({{0, 0, 0xFF0000}, {299, 199, 0xFF0000}});
    EXPECT_EQ(NodeAt({5, 5})->Name(), "Top");

    At<Canvas>("Top").SetOrder(-1);
    ExpectPixels({{0, 0, 0x0000FF}, {299, 199, 0xFF0000}});
    EXPECT_EQ(NodeAt({5, 5})->Name(), "Later");
}

TEST_F(Images, ButtonShowsThatItIsHeldWithoutLosingItsColour) {
    Show(Box("Button", {0, 0, 100, 100}, R"({"type": "Image", "color": "#FF0000"}, {"type": "Button"})"));
    user.Press({50, 50});
    // The held look darkens what is drawn, red from 0xFF to 0xC2, while the colour stored in the
    // image stays as it was set.
    ExpectPixels({{50, 50, 0xC20000}});
    EXPECT_EQ(At<Image>("Button").GetColor(), Color::Parse("#FF0000"));

    user.MoveTo({300, 300});
    // Released away from the button, which must give up its held look all the same.
    user.Release();
    ExpectPixels({{50, 50, 0xFF0000}});
}

}  // namespace
}  // namespace overture::test
