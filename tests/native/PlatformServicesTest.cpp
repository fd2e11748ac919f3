/*
 * Tests the services that sit on top of the bridge, namely login and sharing through WX and the
 * clipboard, along with the names given to platforms. The test game's host writes down each call
 * as text and gives prepared answers to direct calls. Replies to asynchronous calls are handed to
 * AndroidBridge by the test. The behaviour depends on the platform, which a test sets through the
 * game's options or by installing a System.
 */
#include <gmock/gmock.h>

#include "native/Bridge.h"
#include "native/Clipboard.h"
#include "native/PlatformUtil.h"
#include "native/WXService.h"
#include "support/Pixels.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::Platform;
using testing::ElementsAre;

TEST(WXService, AsksTheHostAndPassesOnItsAnswers) {
    TestGame game;
    const Task<HostText> login = WXService::UserLoginAsync();
    const Task<> shares[] = {WXService::ShareTimeLineURLAsync("a"), WXService::ShareHaoYouURLAsync("b"),
                             WXService::ShareTimeLineAsync("c"), WXService::ShareHaoYouAsync("d")};
    // An asynchronous call is recorded with its id in front, and a missing argument is written as
    // null. Login takes id 1, so the shares have 2 to 5.
    EXPECT_THAT(game.Host().calls, ElementsAre("1:WXProxy.Login(null)", "2:WXProxy.ShareTimeLineURL(a)",
                                               "3:WXProxy.ShareHaoYouURL(b)", "4:WXProxy.ShareTimeLine(c)",
                                               "5:WXProxy.ShareHaoYou(d)"));

    // Replies come in another order than the calls, and the id alone decides which task they
    // settle: 3 belongs to shares[1]. A share has no result, so the text sent for 2 is dropped.
    AndroidBridge::OnSetException("3", "-2", "cancelled");
    AndroidBridge::OnSetResult("2", "ignored");
    AndroidBridge::OnSetResult("1", "token");
    EXPECT_EQ(login.Result(), "token");
    shares[0].Result();
    EXPECT_THAT([&] { shares[1].Result(); }, Fails("-2:cancelled"));
    EXPECT_FALSE(shares[2].IsDone());

    // Only the exact text "true" means installed. Another case, a trailing space or no answer at
    // all means it is not.
    for (const HostText& answer : {HostText("true"), HostText("True"), HostText("true "), HostText()}) {
        game.Host().answers["WXProxy.IsWXAppInstalled"] = answer;
        EXPECT_EQ(WXService::IsWXAppInstalled(), answer == "true");
    }
}

TEST(WXService, ClaimsToBeInstalledInTheEditorButDoesNothingThere) {
    TestGame game({.system = {.platform = Platform::Editor}});
    EXPECT_TRUE(WXService::IsWXAppInstalled());
    // The call itself does not throw; the failure waits in the task.
    const Task<> share = WXService::ShareHaoYouAsync("");
    EXPECT_THAT([&] { share.Result(); }, Fails("not wx sdk in editor"));
}

TEST(Clipboard, IsTheHostsOnAPhone) {
    TestGame game({.system = {.platform = Platform::Ios}});
    game.Host().answers["PasteProxy.Paste"] = "pasted";
    Copy::CopyTextToClipboard("copied");
    EXPECT_EQ(Paste::PasteTextFromClipboard(), "pasted");
    // Direct calls carry no id. Paste passes an empty text and not a null one, which would be
    // recorded as (null).
    EXPECT_THAT(game.Host().calls, ElementsAre("CopyProxy.Copy(copied)", "PasteProxy.Paste()"));
}

TEST(Clipboard, IsTheDesktopsInTheEditorAndAbsentElsewhere) {
    engine::System::Install({.platform = Platform::Editor});
    Copy::CopyTextToClipboard("复制");
    // On these platforms copying is ignored and pasting gives an empty text. The text copied in
    // the editor survives that and is found again from the macOS editor, so it is not tied to the
    // installed System.
    for (const Platform platform : {Platform::Windows, Platform::LinuxEditor}) {
        engine::System::Install({.platform = platform});
        Copy::CopyTextToClipboard("goes nowhere");
        EXPECT_EQ(Paste::PasteTextFromClipboard(), "");
    }
    engine::System::Install({.platform = Platform::MacOsEditor});
    EXPECT_EQ(Paste::PasteTextFromClipboard(), "复制");
}

TEST(Clipboard, GoesThroughTheDisplayWhenThereIsOne) {
    engine::ApplicationOptions options = Headless(8, 8);
    options.system.platform = Platform::Editor;
    TestGame game(options);
    // The clipboard starts out empty here. The text copied next includes a character that needs
    // two 16-bit units and has to come back whole.
    EXPECT_EQ(Paste::PasteTextFromClipboard(), "");
    Copy::CopyTextToClipboard("复制 📋");
    EXPECT_EQ(Paste::PasteTextFromClipboard(), "复制 📋");
}

TEST(PlatformUtil, SpellsPlatformsAsTheContentServerDoes) {
    // A null folder marks a platform that has a build target but no folder name, for which
    // RuntimePlatformName throws. The three editors share one folder, yet their build targets
    // differ.
    const std::tuple<Platform, const char*, std::string> cases[] = {
        {Platform::Android, "android", "Android"},
        {Platform::Ios, "ios", "iOS"},
        {Platform::Web, "webGL", "WebPlayer"},
        {Platform::Windows, "windows", "WindowsPlayer"},
        {Platform::MacOs, nullptr, "OSXPlayer"},
        {Platform::Linux, nullptr, "LinuxPlayer"},
        {Platform::Editor, "editor", "WindowsEditor"},
        {Platform::MacOsEditor, "editor", "OSXEditor"},
        {Platform::LinuxEditor, "editor", "LinuxEditor"},
    };
    for (const auto& [platform, folder, buildTarget] : cases) {
        engine::System::Install({.platform = platform});
        EXPECT_EQ(PlatformUtil::RuntimePlatformToBuildTarget(), buildTarget);
        if (folder) {
            EXPECT_EQ(PlatformUtil::RuntimePlatformName(), folder);
        } else {
            EXPECT_THAT(PlatformUtil::RuntimePlatformName, Fails("unsupport platform: " + buildTarget));
        }
    }
}

}  // namespace
}  // namespace overture::test
