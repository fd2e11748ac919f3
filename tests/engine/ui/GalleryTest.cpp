/*
 * Renders one large sample page in two window shapes and two languages, and checks its pixels, its
 * drawing cost and how much of a long text becomes geometry. The fixture stores the template as a
 * resource of the test game, loads it and copies it onto the canvas. Write then fills in the texts
 * and steps the game, so each test starts from a page that has been laid out.
 */
#include <cstdlib>

#include "TestCanvas.h"
#include "engine/media/Images.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/ScrollArea.h"
#include "support/Pixels.h"

namespace overture::test {
namespace {

using namespace engine;

constexpr std::string_view kEnglish =
    "The quick brown fox jumps over the lazy dog. Download 12.5M of well-known, first-rate content? ";
constexpr std::string_view kChinese =
    "需要下载更新内容（12.5M），是否继续？無法連接伺服器。「ダウンロード」を続けますか。";

class Gallery : public testing::Test, public TestCanvas {
protected:
    explicit Gallery(DisplayMode mode = DisplayMode::Headless) : TestCanvas(mode) {
        game.WriteResource("Gallery.template",
                           ReadTextFile(SourceFolder() / "tests/engine/ui/files/Gallery.template"));
        page = BuiltInResources().Load<Template>("Gallery")->Root().Copy(canvas);
        Write(kEnglish);
    }

    void Write(std::string_view sentence) {
        // The size is counted in bytes. The Chinese story therefore has fewer characters than the
        // English one, as most of its characters take three bytes in UTF-8.
        std::string story;
        while (story.size() < 10'000) story += sentence;
        At<Text>("Panel/Intro").SetContent(sentence);
        At<Text>("Panel/Scroll/Viewport/Content").SetContent(story);
        game.Step();
    }
};

/// Set OVERTURE_SCREENSHOTS to a folder to get the pictures.
TEST_F(Gallery, FitsEveryWindowInEveryLanguage) {
    for (const auto [width, height] : {std::pair(540, 960), std::pair(1280, 720)}) {
        game.App().Resize(width, height);
        for (const std::string_view sentence : {kEnglish, kChinese}) {
            Write(sentence);
            if (sentence == kChinese) user.Click("Small");
            // Taken before the click below, so both the saved file and the checks see the page as
            // it was at this moment.
            const Bitmap picture = Screen::Capture();
            if (const char* folder = std::getenv("OVERTURE_SCREENSHOTS")) {
                ReplaceFile(Path(folder) /
                                fmt::format("gallery-{}-{}.png", width, sentence == kEnglish ? "en" : "cn"),
                            EncodePng(picture));
            }
            if (sentence == kChinese) user.Click("Small");

            const Rect button = BoxOf("Panel/Confirm");
            // Sampled one button height in from the left and half way up, which keeps clear of the
            // corners.
            EXPECT_THAT(picture.At(button.x + button.height, button.y + button.height / 2), IsNear(0x6B8BFF));
            EXPECT_THAT(picture.At(0, 0), IsNear(0x10162E));
            EXPECT_THAT(picture.At(width - 1, height - 1), IsNear(0x10162E));
            // The panel must not run out of the lower edge of the window, however the text wraps.
            EXPECT_GT(BoxOf("Panel").y, 0);
        }
    }
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());
}

TEST_F(Gallery, UnchangedPageRasterisesNothingAndIsDrawnInFewCalls) {
    Write(kChinese);
    // Write has already stepped the game, so the glyphs of this text are in the atlas before the
    // count is taken. The check for more than 0 below keeps the comparison from passing on a page
    // without text.
    const std::size_t rasterised = GlyphAtlas::Shared().RasterisedCount();
    const DeviceCounters before = DeviceWork();
    // Over five frames the limits below come to 20 draw calls and 5 uploads.
    constexpr int kFrames = 5;
    game.Step(kFrames);

    EXPECT_GT(rasterised, 0);
    EXPECT_EQ(GlyphAtlas::Shared().RasterisedCount(), rasterised);
    EXPECT_EQ(DeviceWork().objectsCreated, before.objectsCreated);
    // Before, inside and after the clip; and the vertices, but no pixels.
    EXPECT_LE(DeviceWork().drawCalls - before.drawCalls, 4 * kFrames);
    EXPECT_LE(DeviceWork().uploads - before.uploads, kFrames);
}

TEST_F(Gallery, OnlyTheLinesThatShowBecomeQuads) {
    QuadList quads;
    // Half way down, the story has hidden lines both above and below the viewport, so both ends
    // must be skipped.
    At<ScrollArea>("Panel/Scroll").SetVerticalPosition(0.5f);
    canvas->Get<Canvas>()->Paint(quads);

    ASSERT_EQ(quads.Batches().size(), 3);
    // The middle batch is the clipped one. The story is over 10'000 characters long, so fewer than
    // 700 quads means that hidden lines were left out.
    EXPECT_THAT(quads.Batches()[1].count, testing::AllOf(testing::Gt(200), testing::Lt(700)));
}

}  // namespace
}  // namespace overture::test
