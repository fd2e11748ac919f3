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
        // The frame header of a baseline, progressive or arithmetic-coded file.
        const auto isFrame = [](std::uint8_t a, std::uint8_t b) {
            return a == 0xFF && (b == 0xC0 || b == 0xC2 || b == 0xC9);
        };
        const std::ptrdiff_t frame = std::ranges::adjacent_find(file, isFrame) - file.begin();
        put(frame + 5, height, 2);
        put(frame + 7, width, 2);
    }
    return file;
}

/// Where the last scan of a file of several begins, with the table that comes before it.
Bytes::const_iterator LastScan(const Bytes& file) {
    return std::ranges::find_end(file, Bytes{0xFF, 0xC4}).begin();
}

/// A JPEG file of several scans without its last one, which is all there is of one of its components.
Bytes WithoutItsLastScan(const Bytes& file) {
    Bytes shorter(file.begin(), LastScan(file));
    shorter.insert(shorter.end(), file.end() - 2, file.end());
    return shorter;
}

/// progressive.jpg, whose last scan, with the table before it, is repeated until the file has that many.
Bytes ProgressiveWithScans(int scans) {
    const Bytes file = Fixture("progressive.jpg");
    const auto end = file.end() - 2;
    const Bytes last(LastScan(file), end);
    Bytes longer(file.begin(), end);
    for (int scan = 4; scan < scans; ++scan) longer.insert(longer.end(), last.begin(), last.end());
    longer.insert(longer.end(), end, file.end());
    return longer;
}

/// progressive.jpg, whose second scan's marker is damaged into that of an application's segment.
Bytes ProgressiveWithADamagedScanMarker() {
    Bytes file = Fixture("progressive.jpg");
    const auto first = std::ranges::search(file, Bytes{0xFF, 0xDA}).begin();
    std::ranges::search(first + 2, file.end(), first, first + 2).begin()[1] = 0xE5;
    return file;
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

void PutBigEndian(Bytes& to, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes Joined(std::initializer_list<ByteView> parts) {
    Bytes whole;
    for (ByteView part : parts) whole.insert(whole.end(), part.begin(), part.end());
    return whole;
}

/// The check that closes every PNG chunk.
std::uint32_t Crc32(ByteView bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = c & 1 ? 0xEDB88320 ^ c >> 1 : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFF;
    for (std::uint8_t byte : bytes) c = table[(c ^ byte) & 0xFF] ^ c >> 8;
    return c ^ 0xFFFFFFFF;
}

Bytes PngChunk(std::string_view type, ByteView data) {
    Bytes chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    const Bytes checked = Joined({ToBytes(type), data});
    chunk.insert(chunk.end(), checked.begin(), checked.end());
    PutBigEndian(chunk, Crc32(checked));
    return chunk;
}

constexpr std::uint8_t kPaletteColours = 3, kRgbaColours = 6;

/// A PNG file of eight bits a sample, with the chunks given between its header and its compressed rows.
Bytes Png(std::uint32_t width, std::uint32_t height, std::uint8_t colours, bool interlaced, ByteView chunks,
          ByteView compressed) {
    Bytes header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {8, colours, 0, 0, static_cast<std::uint8_t>(interlaced)});
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return Joined(
        {signature, PngChunk("IHDR", header), chunks, PngChunk("IDAT", compressed), PngChunk("IEND", {})});
}

/// Deflate's bits, filled from the lowest bit of each byte.
class Bits {
public:
    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) PutBit(value >> i & 1);
    }
    /// Huffman codes go in from their highest bit.
    void PutCode(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) PutBit(code >> i & 1);
    }
    const Bytes& Whole() const { return bytes_; }

private:
    void PutBit(std::uint32_t bit) {
        if (used_ == 8) bytes_.push_back(0), used_ = 0;
        bytes_.back() |= static_cast<std::uint8_t>(bit << used_++);
    }
    Bytes bytes_;
    int used_ = 8;
};

/// A zlib stream of the bytes, stored as they are, and then of about two million zeros for each block, which
/// takes 13 kB: a zero, and copies of the byte before it, 258 at a time, in Deflate's fixed codes.
Bytes Deflated(ByteView plain, int zeroBlocks) {
    constexpr int kCopies = 8190;  // makes the block a whole number of bytes long, so that it can be repeated
    constexpr std::uint32_t kZerosABlock = 1 + 258 * kCopies;
    Bits block;
    block.Put(0b010, 3);     // not the last block; fixed codes
    block.PutCode(0x30, 8);  // a zero
    for (int i = 0; i < kCopies; ++i) block.PutCode(0xC5, 8), block.PutCode(0, 5);  // 258 bytes, 1 back
    block.PutCode(0, 7);                                                            // the end of the block

    Bytes stream{0x78, 0x01, 0x00};  // a stored block that is not the last
    const auto size = static_cast<std::uint16_t>(plain.size());
    stream.insert(stream.end(), {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                 static_cast<std::uint8_t>(~size), static_cast<std::uint8_t>(~size >> 8)});
    stream.insert(stream.end(), plain.begin(), plain.end());
    for (int i = 0; i < zeroBlocks; ++i)
        stream.insert(stream.end(), block.Whole().begin(), block.Whole().end());
    stream.insert(stream.end(), {0x01, 0x00, 0x00, 0xFF, 0xFF});  // the last block, stored and empty

    constexpr std::uint32_t kAdlerBase = 65521;
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : plain) a = (a + byte) % kAdlerBase, b = (b + a) % kAdlerBase;
    // Each zero adds nothing to the first sum, and the first sum to the second.
    b = static_cast<std::uint32_t>((b + std::uint64_t{kZerosABlock} * zeroBlocks % kAdlerBase * a) %
                                   kAdlerBase);
    PutBigEndian(stream, b << 16 | a);
    return stream;
}

/// The rows of an RGBA picture of one colour, each led by the byte that says it is not filtered.
Bytes PlainRows(std::uint32_t side, Rgba colour) {
    Bytes rows;
    for (std::uint32_t y = 0; y < side; ++y) {
        rows.push_back(0);
        for (std::uint32_t x = 0; x < side; ++x)
            rows.insert(rows.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return rows;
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
    for (const char* name :
         {"palette.png", "deep.png", "photo.jpg", "progressive.jpg", "separate-scans.jpg"}) {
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
        {ProgressiveWithADamagedScanMarker(), "extraneous bytes before marker 0xc4"},
        {WithoutItsLastScan(Fixture("separate-scans.jpg")), "a component of it is in no scan"},
        {Declaring(Fixture("arithmetic.jpg"), 2048, 2048), "arithmetic-coded"},
    };
    for (const auto& [file, message] : damaged) {
        const std::size_t growth = test::PeakMemoryGrowth(
            [&] { EXPECT_THAT([&] { DecodeImage(file); }, test::Fails<FormatError>(message)); });
        // Whole, the rows would take 16 MB, and the coefficients of the progressive one 24 MB more; a
        // sanitizer's record of which bytes may be used takes an eighth of what is allocated.
        EXPECT_LT(growth, 8u << 20) << message;
    }
}

TEST(Images, PaddingAfterAJpegsLastScanIsNoDamage) {
    Bytes padded = Fixture("photo.jpg");
    padded.insert(padded.end() - 2, {0, 0, 0});
    EXPECT_EQ(DecodeImage(padded), DecodeImage(Fixture("photo.jpg")));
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

TEST(Images, APngIsReadNoFurtherThanItsLastRow) {
    constexpr Rgba kColour{10, 20, 30, 255};
    // Each with a gigabyte of zeros to inflate after its rows, in 7 MB.
    for (const auto [side, interlaced] : {std::pair(16u, false), {1u, true}}) {
        const Bytes file =
            Png(side, side, kRgbaColours, interlaced, {}, Deflated(PlainRows(side, kColour), 500));
        EXPECT_LT(SecondsFor([&] { EXPECT_EQ(DecodeImage(file), Bitmap(side, side, kColour)); }), 0.25)
            << (interlaced ? "interlaced" : "in rows");
    }
}

TEST(Images, APngsTextsProfilesAndOtherExtrasTakeNoMemory) {
    const Bytes text(16 << 20, 'x');
    const Bytes inflatingToSixtyMegabytes = Deflated({}, 30);
    const std::pair<const char*, Bytes> extras[] = {
        {"tEXt", Joined({ToBytes("Comment"), Bytes{0}, text})},
        {"iTXt", Joined({ToBytes("Comment"), Bytes{0, 0, 0, 0, 0}, text})},
        {"zTXt", Joined({ToBytes("Comment"), Bytes{0, 0}, inflatingToSixtyMegabytes})},
        {"iCCP", Joined({ToBytes("Profile"), Bytes{0, 0}, inflatingToSixtyMegabytes})},
        {"prVt", text},
    };
    // Two pixels of a palette, the first of them transparent, which must stay so.
    const Bytes palette = Joined({PngChunk("PLTE", Bytes{255, 0, 0, 0, 0, 255}), PngChunk("tRNS", Bytes{0})});
    Bitmap expected(2, 1, {0, 0, 255, 255});
    expected.At(0, 0) = {255, 0, 0, 0};
    for (const auto& [type, data] : extras) {
        const Bytes file = Png(2, 1, kPaletteColours, false, Joined({palette, PngChunk(type, data)}),
                               Deflated(Bytes{0, 0, 1}, 0));
        const std::size_t growth =
            test::PeakMemoryGrowth([&] { EXPECT_EQ(DecodeImage(file), expected) << type; });
        EXPECT_LT(growth, 4u << 20) << type;
    }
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
