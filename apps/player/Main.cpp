/*
 * Runs a game on the desktop from the command line to the exit status. Main reads the options and
 * the script, and Play sets up the host, the application and the stored settings, then runs the
 * frames with the script beside them.
 */
#include <cstdio>

#include "DesktopHost.h"
#include "PlayerOptions.h"
#include "Script.h"
#include "ServicesModule.h"
#include "engine/system/KeyValueStore.h"

namespace overture::player {
namespace {

using engine::KeyValueStore;

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

void Store(const Setting& setting) {
    if (const auto* integer = std::get_if<std::int32_t>(&setting.value))
        return KeyValueStore::SetInt(setting.key, *integer);
    if (const auto* number = std::get_if<float>(&setting.value))
        return KeyValueStore::SetFloat(setting.key, *number);
    KeyValueStore::SetText(setting.key, std::get<std::string>(setting.value));
}

void Play(const PlayerOptions& options, Script& script) {
    const std::string manifest = options.hostManifest ? engine::ReadTextFile(*options.hostManifest) : "";
    // Installed before the application is constructed, with the platform that the options name.
    engine::Host::Install(options.application.system.platform, std::make_shared<DesktopHost>(manifest));

    engine::Application application(options.application);
    AddServicesModule();
    // Stored before Start, so that the boot already finds these values.
    for (const Setting& setting : options.settings) Store(setting);

    application.Start();
    // Started before the frames, on whose ends it waits. Nobody awaits its result, so
    // RequireFinished looks afterwards for a step left over.
    script.Run().Forget();
    application.Run();
    script.RequireFinished();
}

int Main(int argc, char** argv) {
    // Faults in the options or the script file count as bad usage, 2; from the call of Play on, a
    // failure gives 1.
    int statusOfFailure = kBadUsage;
    try {
        const std::optional<PlayerOptions> options = PlayerOptions::Parse(argc, argv);
        if (!options) return 0;
        Script script = options->script ? Script(*options->script) : Script();

        statusOfFailure = kFailed;
        Play(*options, script);
        return 0;
    } catch (const engine::NoDisplayError& error) {
        fmt::print(stderr, "player: {}; --headless runs without one\n", error.what());
        return statusOfFailure;
    } catch (const std::exception& error) {
        fmt::print(stderr, "player: {}\n", error.what());
        return statusOfFailure;
    }
}

}  // namespace
}  // namespace overture::player

int main(int argc, char** argv) {
    return overture::player::Main(argc, argv);
}
