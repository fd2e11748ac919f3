#include <gmock/gmock.h>

#include "engine/gfx/Sprite.h"
#include "engine/media/Images.h"
#include "engine/scene/AssetSource.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

Bytes Fixture(const char* name) {
    return ReadFile(test::SourceFolder() / "tests/engine/media/files" / name);
}

TEST(Images, PngKeepsEveryPixel) {
    Bitmap picture(3, 2, {10, 20, 30, 255});
    picture.At(0, 0) = {255, 0, 0, 128};
    picture.At(2, 1) = {0, 0, 255, 0};
    EXPECT_EQ(DecodeImage(EncodePng(picture)), picture);
}

// Each of these is red above blue.
TEST(Images, OtherPixelFormatsComeOutUprightAsRgba) {
    for (const char* name : {"palette.png", "deep.png", "photo.jpg"}) {
        SCOPED_TRACE(name);
        const Bitmap picture = DecodeImage(Fixture(name));
        ASSERT_EQ(picture.Width(), 5);
        ASSERT_EQ(picture.Height(), 16);
        const Rgba top = picture.At(4, 15), bottom = picture.At(0, 0);
        EXPECT_TRUE(top.r > 240 && top.b < 16 && top.a == 255);
        EXPECT_TRUE(bottom.b > 240 && bottom.r < 16 && bottom.a == 255);
    }
}

TEST(Images, WhatIsNoImageIsRefused) {
    const Bytes whole = Fixture("palette.png");
    for (const Bytes& file :
         {Bytes(), ToBytes("<html>Log in first</html>"), Bytes(whole.begin(), whole.end() - 24)}) {
        EXPECT_THAT([&] { DecodeImage(file); }, test::Fails<FormatError>("not an image"));
    }
}

TEST(Images, FilesLoadAsTexturesAndSprites) {
    test::TestGame game;
    game.WriteResource("Flag.png", AsText(Fixture("palette.png")));
    game.WriteResource("Half.sprite", R"({"texture": "Flag", "area": [0, 8, 5, 8], "border": [1, 1, 1, 1]})");
    game.WriteResource("Damaged.png", "no picture");
    AssetSource& resources = BuiltInResources();

    EXPECT_EQ(resources.Load<Sprite>("Flag")->Area(), (Rect{0, 0, 5, 16}));
    const auto half = resources.Load<Sprite>("Half");
    EXPECT_EQ(half->GetTexture(), resources.Load<Texture>("Flag"));
    EXPECT_EQ(half->Area(), (Rect{0, 8, 5, 8}));
    EXPECT_THAT([&] { resources.Load<Sprite>("Damaged"); }, test::Fails<FormatError>("Damaged.png"));

    const std::weak_ptr pixels = resources.Load<Sprite>("Flag")->GetTexture();
    resources.Release(*resources.Load<Sprite>("Flag"));
    EXPECT_TRUE(pixels.expired());
}

}  // namespace
}  // namespace overture::engine
