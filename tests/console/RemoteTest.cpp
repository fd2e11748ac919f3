#include "ConsoleGame.h"
#include "console/remote/CDebugRemoteListener.h"
#include "console/remote/LogFileNetParams.h"
#include "console/remote/RemoteListenerManager.h"
#include "console/remote/RemoteRequestor.h"
#include "engine/base/FolderListing.h"
#include "engine/scene/Scene.h"
#include "support/Process.h"
#include "support/Throws.h"

namespace overture::test {
namespace {

using testing::AllOf, testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::StartsWith;
using State = RemoteRequestor::ConnectionState;

class Remote : public ConsoleGame {
protected:
    Remote() {
        client.OnStateChanged.Connect([this](State state) { states.push_back(state); });
    }

    bool Connect(const std::string& to, const Type& type = TypeOf<CDebugRemoteListener>()) {
        return game.Await(client.TryConnect(to, type));
    }

    LogFileNetResponseParam Ask(const LogFileNetRequestParam& request) {
        if (client.state() == State::NoConnection) Connect(url);
        return LogFileNetResponseParam::FromJson(game.Await(client.PostAsync(request.ToJson(), true)));
    }

    /// The answer's body, its status and its content type.
    std::string Curl(std::vector<std::string> options, const std::string& path = "") {
        options.insert(options.begin(),
                       {"curl", "-s", "--noproxy", "*", "-w", "|%{http_code}|%{content_type}", url + path});
        Process curl(std::move(options));
        game.StepUntil([&] { return curl.HasEnded(); });
        return curl.Output();
    }

    int Port() const { return std::stoi(url.substr(url.rfind(':') + 1)); }

    const std::string url = CDebugRemoteListener::Start();
    RemoteRequestor client;
    std::vector<State> states;
};

TEST_F(Remote, SpeaksItsProtocolToCurl) {
    const std::string ok = "|200|application/json; charset = utf-8";
    EXPECT_EQ(Curl({}), "Tessavane.CDebugRemoteListener" + ok);
    EXPECT_EQ(Curl({}, "/"), "Get" + ok);
    EXPECT_EQ(Curl({"-X", "PUT", "-d", "x"}), ok);
    EXPECT_EQ(Curl({"-d", "{}"}), ok);

    ManagedLogFile::WriteLog({3, 2, LogLevel::Warning, 77, std::string("\"\0\xFF😀", 7), nullptr, 1, "Shop"});
    EXPECT_EQ(Curl({"-d", R"({"IsGetLog": true, "GetLogLength": 1, "Cmd": null, "newer": 1})"}),
              R"({"currentLogFileID":0,"LogFileIdList":[],"logCount":0,"remoteLogList":[{"instanceId":3,)"
              R"("logSubSystem":2,"level":2,"time":77,"msg":"\"\u0000)"
              "\uFFFD"
              R"(😀","stackTrackStartIndex":1,)"
              R"("logFileName":"Shop"}],"subSystemKey":[],"subSystemName":[],"subSystemLabel":[],)"
              R"("cmdExecuteSuccess":false})" +
                  ok);
}

TEST_F(Remote, RefusesWithAReasonAndGoesOnServing) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"nonsense", 400, "not a request"},
        {R"({"LogFileId": 3000000000})", 400, "LogFileId"},
        {R"({"IsGetLog": true, "GetLogStartIndex": -1})", 400, "below 0"},
        {R"({"Cmd": "game.Cheats.Twice"})", 500, "several methods"},
        {R"({"IsGetLogCount": true})", 200, "logCount"},
    };
    for (const auto& [body, status, reason] : cases) {
        EXPECT_THAT(Curl({"-d", body}), AllOf(HasSubstr(fmt::format("|{}|", status)), HasSubstr(reason)));
    }
}

TEST_F(Remote, ListsSetsRecordsAndSubSystems) {
    for (int i = 0; i < 8; ++i) CDebug::Log(std::to_string(i), i % 3);
    ManagedLogFile::Archive();
    CDebug::Log("later");

    const auto sets = Ask({.IsGetLogFileList = true, .IsGetLogCount = true});
    EXPECT_EQ(sets.currentLogFileID, 1);
    EXPECT_THAT(sets.LogFileIdList, ElementsAre(1, 0));
    EXPECT_EQ(sets.logCount, 0);
    EXPECT_EQ(Ask({.IsGetLogCount = true, .LogFileId = 0}).logCount, 8);

    const auto hasText = [](const char* text) { return testing::Field(&LogWriter::msg, text); };
    EXPECT_THAT(Ask({.IsGetLog = true, .GetLogStartIndex = 5, .GetLogLength = INT32_MAX}).remoteLogList,
                ElementsAre(hasText("5"), hasText("6"), hasText("7")));

    const auto registry = Ask({.IsGetSubSystem = true});
    EXPECT_THAT(registry.subSystemKey, ElementsAre(INT32_MAX, 1, 2, -5, INT32_MIN, 0));
    EXPECT_EQ(registry.subSystemName.at(2), "Shop");
    EXPECT_EQ(registry.subSystemLabel.at(2), "商店");
}

TEST_F(Remote, AskingForAnUnknownSetLeavesNoTrace) {
    EXPECT_EQ(Ask({.IsGetLogCount = true, .LogFileId = 5}).logCount, 0);
    EXPECT_TRUE(Ask({.IsGetLog = true, .LogFileId = 6, .GetLogLength = 9}).remoteLogList.empty());
    EXPECT_FALSE(engine::IsFolder(LogFilePathConfig::root()));
}

TEST_F(Remote, RunsOnlyTheStaticMethodsOfTheGamesOwnTypes) {
    const auto answer =
        Ask({.IsGetLog = true, .Cmd = "game.Che\r\nats.Give -3 gold True Shop", .GetLogLength = 9});
    EXPECT_TRUE(answer.cmdExecuteSuccess);
    EXPECT_TRUE(answer.remoteLogList.empty());
    EXPECT_EQ(LastRecord().msg, "-3 gold true");
    EXPECT_EQ(LastRecord().logFileName, "Shop");

    const auto errorOf = [&](const std::string& command) {
        EXPECT_FALSE(Ask({.Cmd = command}).cmdExecuteSuccess) << command;
        EXPECT_EQ(LastRecord().logFileName, "Engine_Native_Log");
        return LastRecord().msg;
    };
    for (const std::string command : {"Nothing", "game.Cheats.", "game.Cheats.OfAnObject", "game.Cheats.Wipe",
                                      "game.Foreign.Wipe", "Color.Parse #000000"}) {
        EXPECT_EQ(errorOf(command), "Not Found Cmd " + command);
    }
    EXPECT_THAT(errorOf("game.Cheats.Nothing "), HasSubstr("Parameters not match to game.Cheats.Nothing \n"));
    EXPECT_THAT(errorOf("game.Cheats.Give many gold true Shop"), HasSubstr("FormatError"));
    EXPECT_THAT(errorOf("game.Cheats.Fail"),
                StartsWith("Execute Cmd game.Cheats.Fail With Exception:\nOverflowError: too "
                           "rich\ngame.Cheats.Fail() (at "));
}

TEST_F(Remote, CommandsNeedAModule) {
    Settings().SubSystemDefinedAssembly().clear();
    EXPECT_THAT(Curl({"-d", R"({"Cmd": "game.Cheats.Nothing"})"}),
                AllOf(HasSubstr("no module"), HasSubstr("|500|")));
}

TEST_F(Remote, StartsOncePerPortAndStopsWithItsNode) {
    EXPECT_THAT(url, AllOf(StartsWith("http://127.0.0.1:"), EndsWith("/")));
    EXPECT_EQ(CDebugRemoteListener::ListeningIpAddress(), url);
    EXPECT_EQ(game.Logged().Count("[Tessavane.CDebugRemoteListener] Listen URL " + url), 1);
    EXPECT_THAT([] { CDebugRemoteListener::Start(); }, Fails("[HttpRemoteConnector] 0 is Listening already"));

    Settings().SetPort(Port());
    EXPECT_EQ(CDebugRemoteListener::Start(), "");
    EXPECT_EQ(CDebugRemoteListener::ListeningIpAddress(), "");
    EXPECT_THAT(game.Logged().Errors(), ElementsAre(HasSubstr("in use")));

    ASSERT_TRUE(Connect(url));
    engine::Scene::FindNode("ForRemoteListenerOnGameExit")->DestroyNow();
    EXPECT_EQ(game.Await(client.PostAsync("{}", false)), "Error Code : 0");
    EXPECT_EQ(game.Logged().Count("[RemoteRequestor] Post Error Code : 0"), 1);
    EXPECT_FALSE(Connect(url));
    EXPECT_EQ(game.Logged().Count("[RemoteRequestor] Get Error Code : 0"), 1);
}

TEST_F(Remote, TheClientGoesThroughItsStates) {
    EXPECT_THAT([&] { client.PostAsync("{}", false).Forget(); }, Fails("[RemoteRequestor] No Connection."));
    EXPECT_THAT([&] { client.GetAsync(false, {"a"}).Forget(); }, Fails("[RemoteRequestor] No Connection."));
    EXPECT_FALSE(Connect(url, TypeOf<Color>()));

    const std::string base = url.substr(0, url.size() - 1);
    const Task<bool> attempt =
        client.TryConnect(base.substr(std::size("http://") - 1), TypeOf<CDebugRemoteListener>());
    EXPECT_THAT([&] { Connect("elsewhere"); }, Fails("[RemoteRequestor] ConnectionState.Connecting"));
    EXPECT_TRUE(game.Await(attempt));
    EXPECT_THAT([&] { Connect("elsewhere"); }, Fails("[RemoteRequestor] ConnectionState.ConnectedToRemote"));
    EXPECT_EQ(client.remoteUrl(), base);

    EXPECT_THAT([&] { game.Await(client.PostAsync("?", true)); },
                Fails("[RemoteRequestor] Post Error Code : 400"));
    EXPECT_EQ(client.remoteUrl(), "");
    EXPECT_THAT(states, ElementsAre(State::Connecting, State::NoConnection, State::Connecting,
                                    State::ConnectedToRemote, State::NoConnection));
}

TEST_F(Remote, AClientMayGoWhileItsRequestIsUnderWay) {
    auto brief = std::make_unique<RemoteRequestor>();
    const Task<bool> attempt = brief->TryConnect(url, TypeOf<CDebugRemoteListener>());
    brief.reset();
    EXPECT_FALSE(game.Await(attempt));
}

TEST_F(Remote, AnAttemptThatWasGivenUpDoesNotSettleTheNext) {
    const Task<bool> givenUp = client.TryConnect(url, TypeOf<CDebugRemoteListener>());
    client.SetState(State::NoConnection);
    EXPECT_TRUE(Connect(url));
    EXPECT_FALSE(game.Await(givenUp));
}

struct EchoListener : IRemoteListener {
    int port() const override { return 0; }
    std::string GetHandler(const std::vector<std::string>& pieces) override {
        return testing::PrintToString(pieces);
    }
    std::string PostHandler(const std::string& param) override { return param; }
};

using OwnListener = ConsoleGame;

TEST_F(OwnListener, GetsParametersOneByOne) {
    const std::string url = RemoteListenerManager::Instance().StartListener(std::make_shared<EchoListener>());
    RemoteRequestor client;
    ASSERT_TRUE(game.Await(client.TryConnect(url, TypeOf<EchoListener>())));
    EXPECT_EQ(game.Await(client.GetAsync(true, {"a", "", "b"})), R"({ "a", "", "b" })");
    EXPECT_EQ(game.Await(client.PostAsync("中", true)), "中");
    EXPECT_THAT([&] { client.GetAsync(true, {"a/b"}).Forget(); }, Fails("Get Param Can not Contains '/'"));
}

TEST(RemoteStart, LeavesTheEditorAloneAndTriesAgainAfterAFailedProbe) {
    const TestGame game({.system = {.platform = engine::Platform::Editor}});
    CDebugSettings& settings = CDebugSettings::Instance();
    settings.SetPort(0);
    settings.routeProbeAddress = "nowhere";
    EXPECT_EQ(CDebugRemoteListener::Start(), "");
    EXPECT_THAT([] { CDebugRemoteListener::Start(false); }, Fails("nowhere"));
    settings.routeProbeAddress = "127.0.0.1";
    EXPECT_THAT(CDebugRemoteListener::Start(false), StartsWith("http://127.0.0.1:"));
    EXPECT_THAT(game.Logged().All(), testing::Each(HasSubstr("Listen URL")));
}

}  // namespace
}  // namespace overture::test
