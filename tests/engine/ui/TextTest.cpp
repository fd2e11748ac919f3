/*
 * Checks text from line breaking through measuring to the pixels on the screen. Breaking is tested
 * with characters one unit wide, and measuring on a canvas without a device. The drawing tests use
 * a headless display and either measure the bright pixels of a capture or compare two captures
 * exactly. A step has to come between a change and the capture that should show it.
 */
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "TestCanvas.h"
#include "engine/base/Strings.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "support/Pixels.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using namespace engine;

/// The lines joined with "|", when every character is one wide.
std::string Broken(std::string_view text, float width) {
    // Every line adds a "|" in front, and the last statement drops the first of them. This relies
    // on `BreakLines` giving at least one line, even for an empty text, as `substr(1)` throws on
    // an empty string.
    std::vector<TextLine> lines;
    BreakLines(text, width, [](char32_t) { return 1.0f; }, lines);
    std::string joined;
    for (const TextLine& line : lines)
        joined += fmt::format("|{}", text.substr(line.begin, line.end - line.begin));
    return joined.substr(1);
}

/// The box around all that is brighter than the black screen.
Rect InkOnScreen() {
    const Bitmap picture = Screen::Capture();
    std::optional<Bounds> ink;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::span<const Rgba> row = picture.Row(y);
        for (const Rgba *pixel = row.data(), *end = pixel + row.size(); pixel != end; ++pixel) {
            // Faint edge pixels do not count as ink, so the box may be slightly smaller than the
            // glyphs.
            if (pixel->r < 64) continue;
            const Vec3 point(pixel - row.data(), y, 0);
            if (!ink) ink = Bounds::At(point);
            ink->Include(point);
        }
    }
    // The bounds hold pixel indices, so a single pixel has the size 0 there and needs the 1 to be
    // one wide. A black screen gives an empty box.
    return ink ? Rect{ink->min.x, ink->min.y, ink->Size().x + 1, ink->Size().y + 1} : Rect{};
}

// Spaces at a break vanish, but those that begin a paragraph stay. A word too long for a line is
// cut anywhere, and at width 0 each character still gets a line, so breaking always advances.
TEST(LineBreaking, BreaksWhereAReaderExpects) {
    const struct {
        std::string_view text;
        float width;
        std::string_view lines;
    } cases[] = {
        {"", 5, ""},
        {"one two three", 7, "one two|three"},
        {"one    two", 4, "one|two"},
        {"a\r\n\n  b\n", 9, "a||  b|"},
        {"well-known -5", 7, "well-|known|-5"},
        {"at Overture.Boot", 6, "at|Overtu|re.Boo|t"},
        {"go 10\u00A0MB", 6, "go|10\u00A0MB"},
        {"ab", 0, "a|b"},
        {"    ab", 3, "|ab"},
        {"需要下载更新", 4, "需要下载|更新"},
        {"下载12.5M内容", 6, "下载|12.5M内|容"},
        {"是否继续？好", 4, "是否继|续？好"},
        {"これは「例」", 4, "これは|「例」"},
        {"ダウンロード", 4, "ダウン|ロード"},
        {"a\xFF\xE4\xB8 b", 4, "a\xFF\xE4\xB8|b"},
    };
    // In "下载12.5M内容" at width 6 the "M" would be the seventh character, so all of "12.5M" moves
    // down. "？" and "ー" may not begin a line and take the character before them along, while "「"
    // may not end one.
    for (const auto& [text, width, lines] : cases) EXPECT_EQ(Broken(text, width), lines) << text;
}

TEST(Text, MeasuresWithoutADeviceAndFollowsEveryChange) {
    TestCanvas ui;
    ui.Show(Box("Text", {0, 0, 100, 50},
                R"({"type": "Text", "content": "汉字汉字", "fontSize": 20, "lineSpacing": 2})"));
    Text& text = ui.At<Text>("Text");
    // The height of one line at size 20, kept as the unit for all heights below, also after the
    // font size changes.
    const float line = text.GetFont()->LineHeight() * 20;
    const auto height = [&] { return *text.PreferredSize(Axis::Vertical); };
    EXPECT_FLOAT_EQ(*text.PreferredSize(Axis::Horizontal), 80);
    EXPECT_FLOAT_EQ(height(), line);

    text.SetContent("汉字汉字汉字");
    // Six characters need 120 of the 100 units, so there are two lines. The first counts once and
    // the second by the spacing of 2, which gives 3.
    EXPECT_FLOAT_EQ(height(), 3 * line);
    ui.At<LayoutRect>("Text").SetSize({120, 50});
    EXPECT_FLOAT_EQ(height(), line);
    text.SetFontSize(40);
    // At size 40 three characters fit into 120, so there are again two lines, each twice as high:
    // 2 * 3 = 6.
    EXPECT_FLOAT_EQ(height(), 6 * line);
    text.SetWraps(false);
    EXPECT_FLOAT_EQ(height(), 2 * line);
    // Measuring must get by without putting any glyph into the atlas.
    EXPECT_EQ(GlyphAtlas::Shared().RasterisedCount(), 0);
}

TEST(Text, IsDrawnWhereItIsAligned) {
    TestCanvas ui(DisplayMode::Headless);
    ui.Show(Box("Text", {100, 200, 400, 300}, R"({"type": "Text", "content": "国国", "fontSize": 40})"));
    for (int step = 0; step < 3; ++step) {
        ui.At<Text>("Text").SetAlignment(static_cast<HorizontalAlignment>(step),
                                         static_cast<VerticalAlignment>(step));
        ui.game.Step();
        const Rect ink = InkOnScreen();
        // Two characters of 40 units have their middle 40 from the edge: 100 + 40 = 140 at the
        // left, 300 in the centre and 460 at the right. The ink is narrower than 80 because glyphs
        // do not fill their cells.
        EXPECT_NEAR(ink.x + ink.width / 2, 140 + step * 160, 2);
        EXPECT_NEAR(ink.y + ink.height / 2, 476.5f - step * 126.5f, 3);
        EXPECT_NEAR(ink.width, 75, 4);
    }

    ui.page->Find("Text")->SetLocalRotation(Quat(Vec3(0, 0, glm::radians(90.0f))));
    // Keeps the text at the pivot, so that the quarter turn leaves it on the screen, just left of
    // x = 100. Its width then shows as height.
    ui.At<Text>("Text").SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Bottom);
    ui.game.Step();
    EXPECT_NEAR(InkOnScreen().height, 75, 4);
}

TEST(Text, IsRasterisedForThePixelsThatItCovers) {
    TestCanvas ui(DisplayMode::Headless);
    ui.Show(Box("Text", {0, 0, 300, 100}, R"({"type": "Text", "content": "Crisp 清晰", "fontSize": 20})"));
    const Bitmap plain = Screen::Capture();
    // Two blank pictures would also be equal at the end.
    ASSERT_GT(InkOnScreen().width, 0);

    // Half as large on a node that is twice as large, and off the pixel grid.
    ui.page->DestroyNow();
    ui.Show(Box("Text", {0.3f, 0, 150, 50}, R"({"type": "Text", "content": "Crisp 清晰", "fontSize": 10})"));
    ui.page->Find("Text")->SetLocalScale(Vec3(2));
    // `Show` has already drawn the page at its old scale.
    ui.game.Step();
    EXPECT_EQ(LargestDifference(Screen::Capture(), plain), 0);
}

TEST(Text, ShrugsOffMalformedContentAndAbsurdSizes) {
    TestCanvas ui(DisplayMode::Headless);
    ui.Show(Box("Text", {0, 0, 300, 300}, R"({"type": "Text"})"));
    Text& text = ui.At<Text>("Text");
    // The length is given because the text has a zero byte inside. Around it are a stray byte, an
    // encoded surrogate, the highest code point, control characters and a sequence cut short.
    text.SetContent(std::string("a\0\xFF\xED\xA0\x80\xF4\x8F\xBF\xBF\t\x1B😀\xE4", 17));
    for (const float size : {28.0f, 0.0f, -5.0f, 1e-6f, 900.0f, 1e30f, std::nanf("")}) {
        text.SetFontSize(size);
        ui.game.Step();
    }
    EXPECT_THAT(ui.game.Logged().Errors(), testing::IsEmpty());
}

TEST(Text, LooksTheSameAfterTheAtlasHasStartedAnew) {
    TestCanvas ui(DisplayMode::Headless);
    ui.Show(Box("Text", {0, 0, 300, 100}, R"({"type": "Text", "content": "Again 再次"})"));
    const Bitmap before = Screen::Capture();

    // Held weakly, so that the test itself does not keep the page alive.
    const std::weak_ptr<Texture> firstPage = GlyphAtlas::Shared().White().page;
    // So many glyphs of the largest size overflow the atlas, and the text on screen must then
    // fetch its own again.
    for (char32_t character = U'国'; character < U'国' + 250; ++character) {
        GlyphAtlas::Shared().Find(*Font::Default(), character, GlyphAtlas::kMaxPixelSize, 0);
    }
    ui.game.Step();
    EXPECT_TRUE(firstPage.expired());
    EXPECT_EQ(LargestDifference(Screen::Capture(), before), 0);
}

TEST(Font, LoadsAsAnAssetWithTheDefaultFontStandingIn) {
    TestCanvas ui;
    // The same bytes as the default font, under another name. It must still become a font of its
    // own, which tells loading it apart from falling back.
    ui.game.WriteResource("Own.ttc", AsText(ReadFile(BuildFolder() / "lib/overture/DefaultFont.ttc")));
    ui.game.WriteResource("Damaged.ttf", "no font");
    ui.game.WriteResource("Empty.ttf", "");
    ui.Show(Box("Text", {}, R"({"type": "Text", "font": "Own"})"));

    EXPECT_EQ(ui.At<Text>("Text").GetFont(), Font::BuiltIn("Own.ttc"));
    EXPECT_NE(Font::BuiltIn("Own.ttc"), Font::Default());
    EXPECT_EQ(Font::BuiltIn("Missing.ttf"), Font::Default());
    // A missing file falls back to the default font, but one that is there and unreadable is an
    // error that names it in full.
    EXPECT_THAT([] { Font::BuiltIn("Damaged"); }, Fails<FormatError>("Damaged.ttf"));
    EXPECT_THAT([] { Font::BuiltIn("Empty"); }, Fails<FormatError>("Empty.ttf"));
}

}  // namespace
}  // namespace overture::test
