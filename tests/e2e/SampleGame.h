#pragma once

#include <string>
#include <vector>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/Folders.h"
#include "support/Process.h"
#include "support/TestServer.h"

namespace overture::test {

/// Runs the real player on the sample, headless, in English and without the splash. The persistent folder
/// lasts for the whole test, and so does the server, which offers version 2.
class SampleGame : public testing::Test {
protected:
    using Words = std::vector<std::string>;

    static Path Program(const char* name) { return BuildFolder() / "bin" / name; }
    static Path Built(const Path& path) { return BuildFolder() / "sample" / path; }

    SampleGame() {
        server_.ServeFolder(Built("server"));
        engine::ReplaceFile(folder_ / "host.json",
                            fmt::format(R"({{"live": {{"remote": "{}"}}, "review": {{"remote": "{}"}}}})",
                                        server_.Url("/live"), server_.Url("/review")));
    }

    /// From now on the game asks the gate and updates its content.
    void GoOnline() { options_.insert(options_.end(), {"--set", "ConnectRemote=1", "--set", "ResMode=2"}); }

    /// A copy of the game folder that the test may change, and that the player runs from now on.
    Path OwnGame() {
        const Path game = folder_ / "game";
        std::filesystem::copy(Built("game"), game, std::filesystem::copy_options::recursive);
        options_.insert(options_.end(), {"--game", game});
        return game;
    }

    Words Command(const Words& steps, const Words& options = {}) const {
        engine::ReplaceFile(folder_ / "script", fmt::format("{}", fmt::join(steps, "\n")));
        Words command = {Program("player"), "--script", folder_ / "script"};
        command.insert(command.end(), options_.begin(), options_.end());
        command.insert(command.end(), options.begin(), options.end());
        return command;
    }

    /// Gives the log. Throws unless the player took every step and ended well.
    std::string Play(const Words& steps, const Words& options = {}) const {
        return RunProgram(Command(steps, options));
    }

    int BundleRequests() const {
        return static_cast<int>(std::ranges::count_if(
            server_.Requests(), [](const ServedRequest& request) { return IsBundle(request); }));
    }
    static bool IsBundle(const ServedRequest& request) { return request.path.ends_with(".bundle"); }

    TemporaryFolder folder_;
    TestServer server_;
    Words options_ = {
        "--game",     Built("game"), "--data", folder_ / "data", "--host-manifest", folder_ / "host.json",
        "--headless", "--language",  "en",     "--set",          "ShowSplash=0"};
};

}  // namespace overture::test
