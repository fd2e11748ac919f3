#include "config/EnvManager.h"
#include "config/HttpManager.h"
#include "config/Remote.h"
#include "config/RemoteGateFile.h"
#include "config/RemoteMaintain.h"
#include "downloads/LocalFileManager.h"
#include "support/TestGame.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture {
namespace {

using test::Fails;
using Result = Remote::ConnectResult;

class RemoteGate : public ::testing::Test {
protected:
    RemoteGate() {
        game.WriteResource("game-manifest.json",
                           fmt::format(R"({{"env.list": "live", "live": {{"remote": "{0}/live"}},
                                            "review": {{"remote": "{0}/review"}}}})",
                                       server.Url()));
        server.Serve("/live/gate.txt", "*.*.*:pass\n");
        server.Serve("/live/RemoteConfig.json", "{}");
    }

    Result Connect() { return game.Await(remote.ConnectAsync()); }

    test::TestServer server;
    test::TestGame game{{.system = {.version = "2.1.0"}}};
    Remote& remote = *Remote::Stuff();
};

TEST_F(RemoteGate, APassBringsTheConfigurationAndEachHandshakeFetchesItAnew) {
    server.Serve("/live/RemoteConfig.json", R"({"isMaintain": true, "MaintainMsg": "维护中", "extra": 1,
                                                "staticDataVersion": 7, "isOpen": true, "closeMsg": "bye"})");
    const Ref maintain = RemoteMaintain::Stuff();
    EXPECT_FALSE(maintain->IsMaintain());
    EXPECT_EQ(maintain->MaintainMsg(), "");
    EXPECT_THAT([&] { remote.RawData(); },
                Fails("conf not inited, call RemoteConfManager#SyncRemoteConfAsync() first"));

    EXPECT_EQ(Connect(), Result::Pass);
    EXPECT_TRUE(maintain->IsMaintain());
    EXPECT_EQ(maintain->MaintainMsg(), "维护中");
    EXPECT_TRUE(remote.RawData()->HasKey("extra"));
    EXPECT_THAT(remote.RemoteConf(), ::testing::FieldsAre(7, true, "bye"));
    for (const auto& request : server.Requests())
        EXPECT_THAT(request.target, ::testing::HasSubstr("?timestamp="));

    server.Serve("/live/RemoteConfig.json", "{}");
    EXPECT_EQ(Connect(), Result::Pass);
    EXPECT_FALSE(maintain->IsMaintain());
    EXPECT_THAT(remote.RemoteConf(), ::testing::FieldsAre(0, false, ""));
}

TEST_F(RemoteGate, FilesSavedWithAByteOrderMarkAreReadAsTheirText) {
    const std::string mark = "\xEF\xBB\xBF";
    server.Serve("/live/gate.txt", mark + "2.*.*:pass\n");
    server.Serve("/live/RemoteConfig.json", mark + R"({"isMaintain": true, "MaintainMsg": "back soon"})");
    server.Serve("/live/note.txt", mark + "note");

    EXPECT_EQ(Connect(), Result::Pass);
    EXPECT_TRUE(RemoteMaintain::Stuff()->IsMaintain());
    EXPECT_EQ(RemoteMaintain::Stuff()->MaintainMsg(), "back soon");
    EXPECT_EQ(RemoteGateFile(mark + "*.*.*:pass").GetCommand("1.0.0"), "pass");
    // Other callers of a text resource still see every byte that was served.
    EXPECT_EQ(*game.Await(remote.LoadAsync<std::string>("note.txt")), mark + "note");
}

TEST_F(RemoteGate, AVersionWithoutARuleIsNotSupported) {
    server.Serve("/live/gate.txt", "1.*.*:pass\n");

    EXPECT_EQ(Connect(), Result::VersionNotSupported);
    EXPECT_FALSE(remote.isConnected);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(RemoteGate, ARedirectMovesEveryAddressForTheRestOfTheRun) {
    server.Serve("/live/gate.txt", "android 2+.*.*:goto review\n*.*.*:pass");
    EXPECT_THAT([&] { Connect(); }, Fails("/review/gate.txt"));
    server.Serve("/review/gate.txt", "*.*.*:pass");
    server.Serve("/review/RemoteConfig.json", "{}");
    server.Serve("/review/a.txt", "a");

    EXPECT_EQ(Connect(), Result::Pass);

    EXPECT_EQ(server.RequestCount("/live"), 1);
    EXPECT_EQ(EnvManager::Stuff()->OriginEnv(), "live");
    EXPECT_EQ(remote.BundleRootOfCurrentRuntimePlatform(), server.Url("/review/Bundles/android"));
    EXPECT_EQ(*game.Await(remote.LoadAsync<std::string>("a.txt")), "a");
    EXPECT_TRUE(engine::IsFile(engine::System::PersistentFolder() / remote.ToStoragePath("a.txt")));
    EXPECT_EQ(game.Await(HttpManager::LoadFileFromOssAsync("/a.txt", true)), engine::ToBytes("a"));
    game.Await(HttpManager::LoadFileFromOssWithMD5CheckAsync("/a.txt", true));
    EXPECT_TRUE(LocalFileManager::HasFile(server.Url("/review/a.txt")));
}

TEST_F(RemoteGate, ARedirectToTheEmptyNameLeadsBackHome) {
    EnvManager::Stuff()->overrideEnv = "review";
    server.Serve("/review/gate.txt", "*.*.*:go  qa");

    EXPECT_EQ(Connect(), Result::Pass);
    EXPECT_EQ(remote.RootUrl(), server.Url("/live"));
}

TEST_F(RemoteGate, SixteenRedirectsAreFollowedAndNoMore) {
    const test::Quirk again{.content = "*.*.*:go live"};
    server.Misbehave("/live/gate.txt", again, 17);
    EXPECT_THAT([&] { Connect(); }, Fails("more than 16 redirects"));

    server.Misbehave("/live/gate.txt", again, 16);
    EXPECT_EQ(Connect(), Result::Pass);
}

TEST_F(RemoteGate, AFaultyAnswerFailsTheHandshakeAndTheNextMayPass) {
    const std::tuple<std::string, test::Quirk, std::string> cases[] = {
        {"gate.txt", {.status = 503}, "ServiceUnavailable"},
        {"gate.txt", {.cutAt = 6}, "cannot load"},
        {"gate.txt", {.content = "<html>"}, "has no \":\""},
        {"gate.txt", {.content = "*.*.*:go"}, "[GateManager] gate commond error"},
        {"gate.txt", {.content = "*.*.*:Pass"}, "[GateManager] unknown command: Pass"},
        {"gate.txt", {.content = "*.*.*:go nowhere"}, "nowhere"},
        {"RemoteConfig.json", {.status = 404}, "NotFound"},
        {"RemoteConfig.json", {.content = "<html>"}, ""},
        {"RemoteConfig.json", {.content = "null"}, ""},
        {"RemoteConfig.json", {.content = "7"}, ""},
        {"RemoteConfig.json", {.content = "[]"}, "not a dictionary"},
        {"RemoteConfig.json", {.content = R"({"isOpen": true)"}, ""},
    };
    for (const auto& [file, quirk, message] : cases) {
        SCOPED_TRACE(file + " " + quirk.content.value_or(message));
        server.Misbehave("/live/" + file, quirk, 1);
        EXPECT_THAT([&] { Connect(); }, Fails(message));
        EXPECT_FALSE(remote.isConnected);
        EXPECT_THAT([&] { remote.RemoteConf(); }, Fails("conf not inited"));
        EnvManager::Stuff()->overrideEnv.clear();
    }
    EXPECT_EQ(Connect(), Result::Pass);
}

TEST_F(RemoteGate, AManagerDestroyedDuringTheHandshakeFailsIt) {
    const Task<Result> connecting = remote.ConnectAsync();
    Remote::DestroyStuff();

    EXPECT_THAT([&] { game.Await(connecting); }, Fails<NullValueError>());
}

}  // namespace
}  // namespace overture
