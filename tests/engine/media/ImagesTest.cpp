#include <algorithm>
#include <array>
#include <chrono>

#include <gmock/gmock.h>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/device/Device.h"
#include "engine/media/Images.h"
#include "engine/scene/AssetSource.h"
#include "support/PeakMemory.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::engine {
namespace {

Bytes Fixture(const char* name) {
    return ReadFile(test::SourceFolder() / "tests/engine/media/files" / name);
}

/// A PNG or JPEG file whose header is changed to declare another size, which its pixels do not fill.
Bytes Declaring(Bytes file, std::uint32_t width, std::uint32_t height) {
    const auto put = [&](std::ptrdiff_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) file[at + i] = static_cast<std::uint8_t>(value >> 8 * (size - 1 - i));
    };
    if (file[0] == 0x89) {
        put(16, width, 4);
        put(20, height, 4);
    } else {
        const auto isFrame = [](std::uint8_t a, std::uint8_t b) {
            return a == 0xFF && (b == 0xC0 || b == 0xC2);
        };
        const std::ptrdiff_t frame = std::ranges::adjacent_find(file, isFrame) - file.begin();
        put(frame + 5, height, 2);
        put(frame + 7, width, 2);
    }
    return file;
}

/// progressive.jpg, whose last scan, with the table before it, is repeated until the file has that many.
Bytes ProgressiveWithScans(int scans) {
    const Bytes file = Fixture("progressive.jpg");
    const auto end = file.end() - 2;
    const Bytes last(std::ranges::find_end(file, Bytes{0xFF, 0xC4}).begin(), end);
    Bytes longer(file.begin(), end);
    for (int scan = 4; scan < scans; ++scan) longer.insert(longer.end(), last.begin(), last.end());
    longer.insert(longer.end(), end, file.end());
    return longer;
}

/// A JPEG file whose first scan's compressed data is all ones, which no Huffman table has a code for.
Bytes WithBadHuffmanCodes(Bytes file) {
    const auto scan = std::ranges::search(file, Bytes{0xFF, 0xDA}).begin() + 2;
    const auto data = scan + (scan[0] << 8 | scan[1]);
    const auto next = std::adjacent_find(data, file.end(),
                                         [](std::uint8_t a, std::uint8_t b) { return a == 0xFF && b != 0; });
    for (auto at = data; at + 1 < next; at += 2) at[0] = 0xFF, at[1] = 0x00;
    return file;
}

template <class Function>
double SecondsFor(Function&& function) {
    const auto start = std::chrono::steady_clock::now();
    function();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Images, PngKeepsEveryPixel) {
    Bitmap picture(3, 2, {10, 20, 30, 255});
    picture.At(0, 0) = {255, 0, 0, 128};
    picture.At(2, 1) = {0, 0, 255, 0};
    EXPECT_EQ(DecodeImage(EncodePng(picture)), picture);
}

// Each of these is red above blue.
TEST(Images, OtherPixelFormatsComeOutUprightAsRgba) {
    for (const char* name : {"palette.png", "deep.png", "photo.jpg", "progressive.jpg"}) {
        SCOPED_TRACE(name);
        const Bitmap picture = DecodeImage(Fixture(name));
        ASSERT_EQ(picture.Width(), 5);
        ASSERT_EQ(picture.Height(), 16);
        const Rgba top = picture.At(4, 15), bottom = picture.At(0, 0);
        EXPECT_TRUE(top.r > 240 && top.b < 16 && top.a == 255);
        EXPECT_TRUE(bottom.b > 240 && bottom.r < 16 && bottom.a == 255);
    }
}

// Four blocks of eight pixels in a row, above four more. The inks of each block, 255 for full.
constexpr std::array<std::array<int, 4>, 8> kInks{{{0, 0, 0, 0},
                                                   {255, 0, 0, 0},
                                                   {0, 255, 0, 0},
                                                   {0, 0, 255, 0},
                                                   {0, 0, 0, 255},
                                                   {40, 120, 200, 60},
                                                   {200, 30, 90, 10},
                                                   {128, 128, 128, 128}}};

// The first as print tools store inks, the others as Adobe's do: inverted, and for the last as YCCK.
TEST(Images, PrintInksComeOutAsTheLightTheyLeave) {
    for (const char* name : {"inks.jpg", "inks-adobe.jpg", "inks-ycck.jpg"}) {
        const Bitmap picture = DecodeImage(Fixture(name));
        ASSERT_EQ(picture.Width(), 32) << name;
        ASSERT_EQ(picture.Height(), 16) << name;
        for (int block = 0; block < 8; ++block) {
            const auto [c, m, y, k] = kInks[block];
            const auto light = [k](int ink) { return (255 - ink) * (255 - k) / 255; };
            const Rgba pixel = picture.At(block % 4 * 8 + 4, 15 - (block / 4 * 8 + 4));
            SCOPED_TRACE(fmt::format("{}, block {}", name, block));
            EXPECT_NEAR(pixel.r, light(c), 3);
            EXPECT_NEAR(pixel.g, light(m), 3);
            EXPECT_NEAR(pixel.b, light(y), 3);
            EXPECT_EQ(pixel.a, 255);
        }
    }
}

TEST(Images, AJpegCutAnywhereIsRefused) {
    for (const char* name : {"photo.jpg", "progressive.jpg", "inks-ycck.jpg"}) {
        const Bytes whole = Fixture(name);
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const Bytes start(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_THAT([&] { DecodeImage(start); }, test::Fails<FormatError>("not an image"))
                << name << " cut after " << size << " bytes";
        }
    }
}

TEST(Images, ADamagedJpegIsRefusedHavingTakenMemoryOnlyForWhatItHolds) {
    const Bytes photo = Fixture("photo.jpg"), progressive = Fixture("progressive.jpg");
    const std::pair<Bytes, const char*> damaged[] = {
        {Declaring(photo, 2048, 2048), "premature end of data segment"},
        {Declaring(progressive, 2048, 2048), "premature end of data segment"},
        {Declaring(Fixture("inks-ycck.jpg"), 2048, 2048), "premature end of data segment"},
        {WithBadHuffmanCodes(photo), "bad Huffman code"},
        {WithBadHuffmanCodes(progressive), "bad Huffman code"},
        {Bytes(photo.begin(), photo.end() - 2), "the file ends early"},
    };
    for (const auto& [file, message] : damaged) {
        const std::size_t growth = test::PeakMemoryGrowth(
            [&] { EXPECT_THAT([&] { DecodeImage(file); }, test::Fails<FormatError>(message)); });
        // Whole, the rows would take 16 MB, and the coefficients of the progressive one 24 MB more; a
        // sanitizer's record of which bytes may be used takes an eighth of what is allocated.
        EXPECT_LT(growth, 8u << 20) << message;
    }
}

TEST(Images, AJpegOfMoreScansThanAnyEncoderWritesIsRefusedBeforeItIsDecoded) {
    EXPECT_EQ(DecodeImage(ProgressiveWithScans(64)), DecodeImage(Fixture("photo.jpg")));
    EXPECT_THAT([] { DecodeImage(ProgressiveWithScans(65)); },
                test::Fails<FormatError>("more than 64 scans"));

    // Each of these scans would visit a million blocks.
    const Bytes large = Declaring(ProgressiveWithScans(2000), 8192, 8192);
    const std::size_t growth = test::PeakMemoryGrowth([&] {
        EXPECT_LT(SecondsFor([&] {
                      EXPECT_THAT([&] { DecodeImage(large); },
                                  test::Fails<FormatError>("more than 64 scans"));
                  }),
                  0.25);
    });
    EXPECT_LT(growth, 4u << 20);
}

TEST(Images, WhatIsNoImageIsRefused) {
    const Bytes whole = Fixture("palette.png");
    for (const Bytes& file :
         {Bytes(), ToBytes("<html>Log in first</html>"), Bytes(whole.begin(), whole.end() - 24)}) {
        EXPECT_THAT([&] { DecodeImage(file); }, test::Fails<FormatError>("not an image"));
    }
}

// Whole pictures, which other decoders would show.
TEST(Images, OnlyPngAndJpegAreRead) {
    for (const char* name : {"tiny.gif", "tiny.bmp", "tiny.tga"}) {
        EXPECT_THAT([&] { DecodeImage(Fixture(name)); }, test::Fails<FormatError>("neither PNG nor JPEG"))
            << name;
    }
}

TEST(Images, APictureBeyondTheLargestTextureIsRefusedBeforeItsPixelsTakeMemory) {
    for (const char* name : {"palette.png", "photo.jpg"}) {
        for (const auto& [width, height] : {std::pair(60000u, 60000u), {8193u, 16u}, {5u, 8193u}}) {
            const Bytes file = Declaring(Fixture(name), width, height);
            const std::size_t growth = test::PeakMemoryGrowth([&] {
                EXPECT_THAT(
                    [&] { DecodeImage(file); },
                    test::Fails<FormatError>(fmt::format(
                        "{} x {} pixels is larger than the largest texture, 8192 x 8192", width, height)))
                    << name;
            });
            EXPECT_LT(growth, 4u << 20) << name << " declaring " << width << " x " << height;
        }
    }
}

TEST(Images, ADamagedPictureTakesMemoryOnlyForTheRowsItHolds) {
    const Bytes whole = EncodePng(Bitmap(2000, 2000, {10, 20, 30, 255}));
    const Bytes start(whole.begin(), whole.begin() + 200);
    const std::size_t growth = test::PeakMemoryGrowth(
        [&] { EXPECT_THAT([&] { DecodeImage(start); }, test::Fails<FormatError>("not an image")); });
    // The rows would take 16 MB; a sanitizer's record of which bytes may be used takes an eighth of that.
    EXPECT_LT(growth, 8u << 20);
}

TEST(Images, WithADeviceTheLargestTextureIsTheDevicesOwn) {
    test::TestGame game({.display = {.mode = DisplayMode::Headless}});
    const int side = Device::Get().MaxTextureSize();

    EXPECT_EQ(DecodeImage(EncodePng(Bitmap(side, 1, {1, 2, 3, 4}))), Bitmap(side, 1, {1, 2, 3, 4}));
    EXPECT_THAT([&] { DecodeImage(Declaring(Fixture("palette.png"), side + 1, 1)); },
                test::Fails<FormatError>(fmt::format("largest texture, {} x {}", side, side)));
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
