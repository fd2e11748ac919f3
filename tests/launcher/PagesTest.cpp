/*
 * Checks how the page manager finds, copies and removes pages, and how questions and exception
 * texts behave as pages of it. Pages are stacked as children of one layer, and the tests reach the
 * newest through Front(). Questions are tasks that stay pending until a button message arrives, so
 * a test keeps the task, clicks, and then reads its result. The drawn tests compare pixels and
 * layout bounds, and step the game before they do so.
 */
#include "SamplePages.h"
#include "engine/ui/ScreenQuery.h"
#include "launcher/LauncherDialog.h"
#include "launcher/LauncherDialogUtil.h"
#include "launcher/LauncherExceptionPage.h"
#include "support/Throws.h"

namespace overture {
namespace {

using namespace ::testing;
using engine::VisibleTexts;
using test::IsNear;

// An empty component is enough here, since the manager looks for a template by the class name.
class ShopPage : public Component {};

std::string NumberedLines(int count, std::string_view text) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += fmt::format("{} {}\n", i, text);
    return lines;
}

using PageManager = test::SamplePages;

TEST_F(PageManager, FindsATemplateByTheClassNameAloneOrInItsFolder) {
    EXPECT_THAT([] { Pages().Show<ShopPage>(); },
                test::Fails("[LauncherUiManager] Can't find template: ShopPage"));

    game.WriteResource("ShopPage/ShopPage.template", R"({"name": "Other", "position": [1, 2, 3]})");
    // The returned reference is empty, yet the node stays on the layer. It bears the class name,
    // not the "Other" of the template, and keeps the template's position.
    EXPECT_FALSE(Pages().Show<ShopPage>()) << "the template has no such component";
    EXPECT_EQ(Front().Name(), "ShopPage");
    EXPECT_EQ(Front().LocalPosition(), Vec3(1, 2, 3));

    // The template in the folder still exists, so getting the new position shows that the bare
    // name is preferred over the folder.
    game.WriteResource("ShopPage.template", R"({"position": [4, 5, 6]})");
    Pages().Show<ShopPage>();
    EXPECT_EQ(Front().LocalPosition(), Vec3(4, 5, 6));
}

TEST_F(PageManager, CopiesAGivenOriginalAndRemovesTheOldestPageOfAClass) {
    // Removing a class that has no open page does nothing.
    Pages().Remove<ShopPage>();
    const Ref<Node> original = Node::Create("Mine");
    original->Add<ShopPage>();
    const Ref older = Pages().Show<ShopPage>(original), newer = Pages().Show<ShopPage>(original);

    Pages().Remove<ShopPage>();
    // Removal takes effect with the next frame; until then the reference to the old page still
    // holds.
    EXPECT_TRUE(older);
    game.Step();
    EXPECT_FALSE(older);
    EXPECT_TRUE(newer);
}

TEST_F(PageManager, OutlivesTheBootSceneAndAnnouncesANewSize) {
    const Ref canvas = Pages().Canvas();
    game.WriteResource("Next.scene", R"({"nodes": []})");
    engine::Scene::Load(engine::BuiltInResources(), "Next", engine::SceneMode::Replace);
    EXPECT_TRUE(canvas);

    // A frame passes before the handler is connected, and two more before the resize, so that only
    // the resize can account for the single change counted.
    game.Step();
    int changes = 0;
    Pages().CanvasSizeChnaged.Connect([&] { ++changes; });
    game.Step(2);
    game.App().Resize(1280, 720);
    game.Step(2);
    EXPECT_EQ(changes, 1);
}

using Question = test::SamplePages;

TEST_F(Question, IsAnsweredByItsButtonsAndGoneWhenTheAskerResumes) {
    // The lambda captures nothing and takes its labels by value, so the suspended coroutine owns
    // what it needs. The check after co_await runs when the asker resumes, and by then the dialog
    // must have left the layer.
    const auto ask = [](std::optional<std::string> yes, std::optional<std::string> no) -> Task<bool> {
        const bool answer = co_await LauncherDialogUtil::AskAsync("Go on?", yes, no);
        EXPECT_EQ(Layer().ChildCount(), 0u);
        co_return answer;
    };
    for (const auto& [label, expected] : {std::pair("Yes", true), std::pair("No", false)}) {
        // Without labels the buttons fall back to "Yes" and "No".
        const Task<bool> answer = ask(std::nullopt, std::nullopt);
        user.Click(label);
        EXPECT_EQ(answer.Result(), expected);
    }

    // An empty label leaves its button out, so only the question and "Onwards" are visible.
    const Task<bool> answer = ask("Onwards", "");
    game.Step();
    EXPECT_THAT(VisibleTexts(), UnorderedElementsAre("Go on?", "Onwards"));
    Front().Get<LauncherDialog>()->OnButton("Yes");
    EXPECT_FALSE(answer.Result()) << "only the exact message confirms";
}

TEST_F(Question, TwoOpenOnesStayApart) {
    const Task<bool> older = LauncherDialogUtil::AskAsync("Older?"),
                     newer = LauncherDialogUtil::AskAsync("Newer?");
    // Both dialogs have a "Yes", and the click reaches the newer one, which lies on top. The older
    // task stays pending until its own button is used.
    user.Click("Yes");
    EXPECT_TRUE(newer.Result());
    EXPECT_FALSE(older.IsDone());
    EXPECT_THAT(VisibleTexts(), UnorderedElementsAre("Older?", "Yes", "No"));

    user.Click("No");
    EXPECT_FALSE(older.Result());
    EXPECT_THAT(VisibleTexts(), IsEmpty());
}

using DrawnPage = test::DrawnSamplePages;

TEST_F(DrawnPage, AVeryLongQuestionScrollsAndLeavesItsButtonsInReach) {
    const Task<bool> answer =
        LauncherDialogUtil::AskAsync(NumberedLines(80, "more words about the maintenance"));
    game.Step(2);
    // Gold at the button and plain panel colour at the centre of the row show that the long text
    // has neither pushed the buttons away nor run over them.
    EXPECT_THAT(PixelOf(*Front().Find("Panel/Buttons/Yes"), {-80, 0}), IsNear(kGold));
    EXPECT_THAT(PixelOf(*Front().Find("Panel/Buttons")), IsNear(kPanel));

    const engine::Bitmap before = Screen::Capture();
    // The wheel turns at the middle of the 540 x 960 screen, and a changed picture proves that the
    // text moved.
    user.Wheel({270, 480}, {0, -3});
    game.Step(2);
    EXPECT_GT(test::LargestDifference(before, Screen::Capture()), 100);
    user.Click("Yes");
    EXPECT_TRUE(answer.Result());
}

TEST_F(DrawnPage, ALongExceptionTextCanBeReadFromItsTopToItsEnd) {
    const Ref page = Pages().Show<LauncherExceptionPage>();
    page->SetDetail(NumberedLines(200, "at overture::LauncherBooster::BoostAsync() in LauncherBooster.cpp")
                        .substr(0, 10000));
    // Position 1 is the top of the scrolled text, where its upper edge meets that of the viewport.
    page->ScrollRect()->SetVerticalPosition(1);
    game.Step(2);

    const Node& viewport = *Front().Find("Viewport");
    // The bounds are looked up anew on each call because scrolling moves the text; the window
    // stays put and is read once.
    const auto text = [&] { return viewport.Find("Content/$text_detail")->Layout()->WorldBounds(); };
    const Bounds window = viewport.Layout()->WorldBounds();
    EXPECT_NEAR(text().max.y, window.max.y, 1);
    EXPECT_GT(text().Size().y, 5 * window.Size().y);

    // The wheel goes much further than the text is long, so this also checks that scrolling stops
    // at the end.
    user.Wheel(test::User::CenterOf(viewport), {0, -1000});
    game.Step(2);
    EXPECT_NEAR(text().min.y, window.min.y, 1);

    // The text is drawn in the viewport, and none of it in the panel's margin above.
    const engine::Bitmap screen = Screen::Capture();
    // Pixels 80 to 439 of the row are compared, which leaves out the sides of the screen.
    const auto row = [&](float y) { return screen.Row(static_cast<int>(y)).subspan(80, 360); };
    int inkedRows = 0;
    for (int above = 2; above < 18; ++above) {
        EXPECT_TRUE(::testing::Value(row(window.max.y + above), Each(IsNear(kPanel))));
        // Samples every second row from 4 to 34 below the window's upper edge. Rows between lines
        // of text have no ink, so a handful of hits is enough.
        inkedRows += ::testing::Value(row(window.max.y - 2 * above), Contains(Not(IsNear(kPanel, 100))));
    }
    EXPECT_GT(inkedRows, 4);
}

}  // namespace
}  // namespace overture
