/*
 * Puts the desktop host in the place of a phone's, once as Android and once as iOS, and checks
 * that the calls a game makes get either an answer or an exception. The host goes in after the
 * game is built and before the first call.
 */
#include "DesktopHost.h"
#include "native/Clipboard.h"
#include "native/CodedException.h"
#include "native/NativeBridge.h"
#include "native/WXService.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::Platform;

class DesktopAsPhone : public testing::TestWithParam<Platform> {};

TEST_P(DesktopAsPhone, HasAManifestAndAClipboardAndLeavesNoCallUnanswered) {
    TestGame game({.system = {.platform = GetParam()}});
    // The text given here is what GetRawString must hand back unchanged below.
    engine::Host::Install(GetParam(), std::make_shared<player::DesktopHost>("{}"));

    EXPECT_EQ(game.Await(NativeBridge::CallAsync("NativeLuncherManifestManager", "GetRawString")), "{}");
    Copy::CopyTextToClipboard("序曲");
    EXPECT_EQ(Paste::PasteTextFromClipboard(), "序曲");

    EXPECT_FALSE(WXService::IsWXAppInstalled());
    EXPECT_THAT([&] { game.Await(WXService::UserLoginAsync()); },
                Fails<CodedException>("unsupported:WeChat is not installed"));
    EXPECT_THAT([] { NativeBridge::Call("Torch", "On"); }, Fails<engine::HostError>("no Torch.On"));
}

INSTANTIATE_TEST_SUITE_P(, DesktopAsPhone, testing::Values(Platform::Android, Platform::Ios));

}  // namespace
}  // namespace overture::test
