#include <optional>

#include <fmt/core.h>

#include "Harness.h"
#include "engine/base/Files.h"
#include "support/Folders.h"
#include "support/Process.h"

namespace overture::bench {
namespace {

/// A program that is timed from its start until it writes a certain text.
class TimedStart {
public:
    TimedStart(std::vector<std::string> command, std::string mark)
        : command_(std::move(command)), mark_(std::move(mark)) {}

    void Run() { process_.emplace(command_).WaitForOutput(mark_); }

    void End() {
        if (!process_) return;
        process_->Signal(SIGKILL);
        process_->Wait();
        peakMemory_ = std::max(peakMemory_, process_->PeakMemory());
    }

    double PeakMebibytes() const { return static_cast<double>(peakMemory_) / (1 << 20); }

private:
    std::vector<std::string> command_;
    std::string mark_;
    std::optional<test::Process> process_;
    std::size_t peakMemory_ = 0;
};

}  // namespace

void Run() {
    const Path build = test::BuildFolder();
    const test::TemporaryFolder folder;
    // With a script the headless player draws every frame, as the bare program draws its line.
    engine::ReplaceFile(folder / "script", std::string_view("wait Content version\n"));
    TimedStart player({build / "bin/player", "--game", build / "sample/game", "--data", folder / "data",
                       "--headless", "--script", folder / "script", "--set", "ShowSplash=0"},
                      "[FirstScreen] taking over");
    TimedStart bare({build / "bin/bare_window", build / "lib/overture/DefaultFont.ttc"}, "drawn");

    // Neither runs on while the other is timed, and every start of the player is its first.
    const auto tidy = [&] {
        player.End();
        bare.End();
        engine::RemoveFolder(folder / "data");
    };
    Compare("boot.cold", {[&] { player.Run(); }, tidy}, "bare-window", {[&] { bare.Run(); }, tidy},
            Seconds(6));
    tidy();
    fmt::print(stderr, "peak memory: player {:.0f} MiB, bare program {:.0f} MiB\n", player.PeakMebibytes(),
               bare.PeakMebibytes());
}

}  // namespace overture::bench
