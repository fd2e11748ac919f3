/*
 * Tests calls from the game to a phone's host and the way replies and notifications come back. The
 * parameterised tests run once against a Java machine and once against C functions and expect the
 * same of both. An asynchronous call returns a task, and its reply, sent from another thread, is
 * delivered in a later frame, so those tests step or await the game. Other tests hand replies to a
 * bridge directly, naming the call by its id, which counts from 1.
 */
#include <gmock/gmock.h>

#include "PhoneHosts.h"
#include "engine/host/HostMessage.h"
#include "native/Bridge.h"
#include "native/CodedException.h"
#include "native/NativeBridge.h"
#include "support/TestGame.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using engine::HostError, engine::Platform;
using testing::ElementsAre;

class PhoneBridge : public testing::TestWithParam<Platform> {
protected:
    // The members are initialised before this body runs, so the game exists and isAndroid is set
    // by the time the host starts.
    PhoneBridge() { isAndroid ? StartAndroidHost() : StartIosHost(); }

    HostText CallAndWait(std::string method, HostText arg = std::nullopt) {
        return game.Await(NativeBridge::CallAsync("Proxy", std::move(method), std::move(arg)));
    }

    TestGame game{{.system = {.platform = GetParam()}}};
    const bool isAndroid = GetParam() == Platform::Android;
};
INSTANTIATE_TEST_SUITE_P(Real, PhoneBridge, testing::Values(Platform::Android, Platform::Ios),
                         [](const auto& test) { return test.param == Platform::Android ? "Java" : "C"; });

TEST_P(PhoneBridge, CarriesTextsIntactInBothCallForms) {
    // An empty text and no text at all have to stay distinct in both directions. Describe counts
    // 16-bit units: 中 takes one and 😀 two, which makes 3.
    const struct {
        const char* method;
        HostText argument, answer;
    } cases[] = {
        {"Echo", "", ""},
        {"Echo", std::nullopt, std::nullopt},
        {"Echo", "中文 and 😀", "中文 and 😀"},
        {"Describe", "中😀", "Proxy 3 好🎉"},
        {"Describe", std::nullopt, "Proxy null"},
    };
    for (const auto& [method, argument, answer] : cases) {
        EXPECT_EQ(NativeBridge::Call("Proxy", method, argument), answer);
        EXPECT_EQ(CallAndWait(method, argument), answer);
    }
    // Three Echo cases in two call forms make six lines. The log names the method but leaves out
    // the argument.
    EXPECT_EQ(game.Logged().Count("Bridge Call [Proxy.Echo]"), 6);
    EXPECT_EQ(game.Logged().Count("中"), 0);
}

TEST_P(PhoneBridge, GivesEachReplyToItsOwnCallInTheNextFrame) {
    const Task<HostText> first = NativeBridge::CallAsync("A", "Id");
    const Task<HostText> denied = NativeBridge::CallAsync("B", "Deny", "拒绝");
    const Task<HostText> third = NativeBridge::CallAsync("C", "Id");
    // Repeat completes its call without sending a result, so the task gets the one set before it,
    // the "3" of the call to C.
    const Task<HostText> repeated = NativeBridge::CallAsync("D", "Repeat");
    // Replies are handled only in a frame, so the task stays open here even if the host has
    // already answered.
    EXPECT_FALSE(first.IsDone());

    game.Step();
    EXPECT_EQ(first.Result(), "1");
    EXPECT_EQ(third.Result(), "3");
    EXPECT_EQ(repeated.Result(), "3");
    EXPECT_THAT([&] { denied.Result(); }, testing::Throws<CodedException>(
                                              testing::AllOf(testing::Field(&CodedException::code, "E7"),
                                                             testing::Property(&Error::Message, "E7:拒绝"))));
}

TEST_P(PhoneBridge, NotifiesOnlyTheLatestHandlerOfAnEvent) {
    const auto registerHandler =
        isAndroid ? AndroidBridge::RegisterEventHandler : IosBridge::RegisterEventHandler;
    std::vector<HostText> heard;
    registerHandler("Push", [](const HostText&) { FAIL(); });
    registerHandler("Push", [&](const HostText& text) {
        // The handler removes itself while it is running and uses its captures afterwards, so the
        // bridge has to keep it alive until it returns.
        if (!text) registerHandler("Push", nullptr);
        heard.push_back(text);
    });

    // All three notifications are sent before the frame that delivers them. The second removes the
    // handler, so the third finds none and is logged as skipped.
    for (const HostText& text : {HostText("🔔"), HostText(), HostText("too late")}) {
        NativeBridge::Call("Push", "Notify", text);
    }
    game.Step();
    EXPECT_THAT(heard, ElementsAre("🔔", std::nullopt));
    EXPECT_EQ(game.Logged().Count(fmt::format("[{}Bridge] event handler of Push not found, skip.",
                                              isAndroid ? "Android" : "Ios")),
              1);
}

TEST(JavaBridge, TurnsAJavaExceptionIntoAFailureAndGoesOn) {
    TestGame game;
    StartAndroidHost();
    const auto failsInJava = Fails<HostError>("java.lang.IllegalStateException: no Sulk 😢");
    EXPECT_THAT([] { NativeBridge::Call("Proxy", "Sulk"); }, failsInJava);
    // Here the failure is thrown by the statement itself, whereas NativeBridge returns a task that
    // holds it until the result is read.
    EXPECT_THAT([] { AndroidBridge::CallAsync("Proxy", "Sulk").Forget(); }, failsInJava);
    const Task<HostText> failed = NativeBridge::CallAsync("Proxy", "Sulk");
    EXPECT_THAT([&] { failed.Result(); }, failsInJava);

    // Were the call still pending, this would fail a task that nobody awaits, and the log would say so.
    AndroidBridge::OnSetException("1", "late", "reply");
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());

    // More than the machine's heap in all, so a reference kept from each call would end it.
    const std::string large = std::string(1 << 20, 'x') + '\0' + "y";
    // Comparing inside ASSERT_TRUE keeps a failure from printing megabytes of text.
    for (int i = 0; i < 24; ++i) ASSERT_TRUE(NativeBridge::Call("Proxy", "Echo", large) == large);
}

TEST(JavaBridge, SaysSoWhenThereIsNoJavaMachine) {
    TestGame game;
    engine::Host::Install(Platform::Android, nullptr);
    EXPECT_THAT([] { NativeBridge::Call("Proxy", "Echo"); }, Fails<HostError>("no Java machine"));
}

TEST(Bridge, IgnoresRepliesToNoPendingCallAndMessagesToNobody) {
    TestGame game;
    // Both messages to the receiver end as a line in the log, and the second one leaves the
    // pending call alone.
    engine::SendHostMessage("AndroidBridgeReceiver", "OnNotifySend");
    game.Step();
    const Task<HostText> call = NativeBridge::CallAsync("Proxy", "Wait");
    engine::SendHostMessage("AndroidBridgeReceiver", "DestroyStuff");
    game.Step();
    EXPECT_EQ(game.Logged().Count("has no receiver"), 2);

    // Id 2 has not been issued, and each bridge counts its own calls, so the 1 of the other bridge
    // does not match either. Once the first reply has arrived the id is forgotten and the second
    // reply changes nothing.
    AndroidBridge::OnSetResult("2", "never issued");
    IosBridge::OnSetResult("1", "of the other bridge");
    EXPECT_FALSE(call.IsDone());
    AndroidBridge::OnSetResult("1", "first");
    AndroidBridge::OnSetException("1", "second", "");
    EXPECT_EQ(call.Result(), "first");
}

TEST(Bridge, RefusesOtherPlatformsAndLeavesNothingPending) {
    TestGame game({.system = {.platform = Platform::Editor}});
    const auto isUnsupported = Fails("[NativeBridge] unsupport platform: WindowsEditor");
    EXPECT_FALSE(NativeBridge::IsSupported());
    EXPECT_THAT([] { NativeBridge::Call("P", "M"); }, isUnsupported);
    // The asynchronous form does not throw on an unsupported platform; the returned task carries
    // the failure.
    const Task<HostText> call = NativeBridge::CallAsync("P", "M");
    EXPECT_THAT([&] { call.Result(); }, isUnsupported);

    EXPECT_THAT([] { AndroidBridge::CallAsync("P", "M", "x").Forget(); },
                Fails("需要安卓环境. P.M() arg: x"));
    EXPECT_THAT([] { IosBridge::CallAsync("P", "M").Forget(); }, Fails("需要 iOS 环境. P.M() arg: "));
    // Unlike the asynchronous call above, the direct call on this bridge answers with no text
    // instead of throwing.
    EXPECT_EQ(IosBridge::Call("P", "M"), std::nullopt);
    // Had the refused call stayed pending under id 1, this would fail a task that nobody awaits,
    // and the log would show it.
    IosBridge::OnSetException("1", "late", "reply");
    EXPECT_THAT(game.Logged().Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace overture::test
