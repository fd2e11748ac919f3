/*
 * Checks textures, render targets and sprites, first in a game without a graphics device and then
 * in a headless one. With a device, pixels go from a bitmap through a texture into a render target
 * and are read back, while counters of the device's work show what the copies cost.
 */
#include "engine/gfx/Sprite.h"
#include "support/Stage.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using namespace engine;

/// Red at the lower left, green to its right, blue above it, and white.
Bitmap FourCorners() {
    Bitmap picture(2, 2, Rgb(0xFFFFFF));
    picture.At(0, 0) = Rgb(0xFF0000);
    picture.At(1, 0) = Rgb(0x00FF00);
    picture.At(0, 1) = Rgb(0x0000FF);
    return picture;
}

TEST(Texture, WorksWithoutADevice) {
    TestGame game({.display = {.width = 300, .height = 200}});
    EXPECT_EQ(Screen::Size(), Vec2(300, 200));

    Texture texture(4, 3);
    texture.SetPixels(2, 1, FourCorners());
    EXPECT_EQ(texture.Pixels().At(2, 1), Rgb(0xFF0000));
    // The picture's blue pixel, (0, 1), lands at (2, 2), which is index 2 * 4 + 2 = 10 in rows of
    // four.
    EXPECT_EQ(texture.Pixels().Pixels()[10], Rgb(0x0000FF)) << "the bottom row comes first in memory";
    EXPECT_THAT([&] { texture.SetPixels(3, 1, FourCorners()); }, Fails<OutOfRangeError>("do not fit"));
    EXPECT_THAT([&] { texture.SetPixels(Bitmap()); }, Fails<ArgumentError>("0 x 0"));

    RenderTexture target({8, 8});
    target.CopyFrom(texture);
    Screen::Clear({});
    EXPECT_THAT([&] { target.SetPixels(FourCorners()); }, Fails<InvalidOperationError>("drawn into"));
    EXPECT_THAT([] { Screen::Capture(); }, Fails<InvalidOperationError>("without a graphics device"));
}

TEST(Texture, ReachesTheDeviceUprightAndOnlyWhenChanged) {
    TestGame game(Headless(8, 8));
    Texture texture(FourCorners());
    RenderTexture target({2, 2});
    target.CopyFrom(texture);
    EXPECT_EQ(target.Read(), FourCorners());

    // Taken after the first copy, which had to upload the texture; copying unchanged pixels must
    // not raise the count.
    const DeviceCounters before = DeviceWork();
    target.CopyFrom(texture);
    EXPECT_EQ(DeviceWork().uploads, before.uploads);

    // Two separate changes before one copy: both must arrive, and without a new device object.
    texture.SetPixels(1, 1, Bitmap(1, 1, Rgb(0x123456)));
    texture.SetPixels(0, 0, Bitmap(1, 1, Rgb(0x654321)));
    target.CopyFrom(texture);
    EXPECT_EQ(target.Read(), texture.Pixels());
    EXPECT_EQ(DeviceWork().objectsCreated, before.objectsCreated);

    // The texture grows from 2 x 2 to 5 x 3, yet the number of living device objects must not. One
    // plain colour gives the same result however the copy is fitted to the target.
    texture.SetPixels(Bitmap(5, 3, Rgb(0x808080)));
    target.CopyFrom(texture);
    EXPECT_EQ(target.Read(), Bitmap(2, 2, Rgb(0x808080)));
    EXPECT_EQ(DeviceWork().objectsAlive, before.objectsAlive);

    target.Release();
    EXPECT_LT(DeviceWork().objectsAlive, before.objectsAlive);
    EXPECT_EQ(target.Read(), Bitmap(2, 2));
}

TEST(Sprite, IsAPartOfItsTexture) {
    const auto texture = std::make_shared<Texture>(200, 100);
    EXPECT_EQ(Sprite(texture).Area(), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(Sprite(texture, {50, 25, 100, 25}).Uv(), (Rect{0.25f, 0.25f, 0.5f, 0.25f}));

    EXPECT_THAT([] { Sprite(nullptr); }, Fails<NullValueError>());
    EXPECT_THAT([&] { Sprite(texture, {150, 0, 100, 10}); }, Fails<ArgumentError>("not within"));
    // Borders of 60 and 60 need 120 rows, more than the texture's 100.
    EXPECT_THAT([&] { Sprite(texture, {}, {}, 100, {.bottom = 60, .top = 60}); },
                Fails<ArgumentError>("border"));
}

}  // namespace
}  // namespace overture::test
