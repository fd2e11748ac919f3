#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "content/ResPackageManager.h"
#include "support/Publisher.h"
#include "support/TestGame.h"
#include "support/TestServer.h"
#include "support/Throws.h"

namespace overture::test {

/// A game with a content server and a player who answers from a script. The launcher's table is empty, so
/// every text is its key.
class ContentGame : public ::testing::Test {
protected:
    explicit ContentGame(engine::Platform platform = engine::Platform::Android)
        : game({.system = {.platform = platform}}) {
        game.WriteResource("LoadingPageTranslate.csv", "key,cn,en,jp,tw\n");
        publisher.ShipKey(engine::System::GameFolder());
        server.ServeFolder(publisher.ServerFolder());
        ResPackageManager::askDelegate = [this](const std::string& text, auto yes, auto no) {
            asked.push_back(yes || no ? fmt::format("{} [{}|{}]", text, *yes, *no) : text);
            if (answers.empty()) throw Error("an unexpected question: {}", text);
            const std::function<bool()> answer = answers.front();
            answers.pop_front();
            return Task<bool>::Completed(answer());
        };
        param = {
            .askDelegate = ResPackageManager::askDelegate,
            .onNotNeedDownlaod = [this] { events.emplace_back("nothing"); },
            .onWillStartDownlaod =
                [this](const auto& info) {
                    events.emplace_back("start");
                    reports = {info};
                },
            .onProgressChanged = [this](const auto& info) { reports.push_back(info); },
            .onDownlaodCompleted = [this] { events.emplace_back("done"); },
        };
    }

    static bool Yes() { return true; }
    static bool No() { return false; }

    Task<> StartInit() { return ResPackageManager::Stuff()->Init({server.Url(), param}); }
    void Init() { game.Await(StartInit()); }
    void InitWithBuiltIn(const Publisher::Files& files) {
        publisher.Ship(engine::System::GameFolder(), "1", files);
        Init();
    }

    Publisher publisher;
    TestServer server;
    TestGame game;
    ResPackageDownloader::Param param;

    std::deque<std::function<bool()>> answers;
    /// With the labels in brackets, if there are any.
    std::vector<std::string> asked;
    std::vector<std::string> events;
    /// Of the latest pass, from its start on.
    std::vector<ResPackageDownloader::DownloadInfo> reports;
};

}  // namespace overture::test
