#include "PlayerOptions.h"

#include <cstdlib>
#include <map>

#include <CLI/CLI.hpp>

#include "engine/base/Error.h"
#include "engine/base/Strings.h"

namespace overture::player {
namespace {

using engine::Platform;
using engine::Reachability;

const std::map<std::string, Platform> kPlatforms = {{"android", Platform::Android},
                                                    {"ios", Platform::Ios},
                                                    {"windows", Platform::Windows},
                                                    {"editor", Platform::Editor}};
const std::map<std::string, Reachability> kNetworks = {
    {"lan", Reachability::Lan}, {"carrier", Reachability::Carrier}, {"none", Reachability::None}};

/// The first of these variables that holds something.
std::string FromEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

/// From a locale's name, such as "zh_TW.UTF-8".
std::string DesktopLanguage() {
    const std::vector<std::string> locale =
        engine::Split(FromEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"}), "_.@");
    const std::string& language = locale[0];
    if (language == "zh") return locale.size() > 1 && (locale[1] == "TW" || locale[1] == "HK") ? "tw" : "cn";
    if (language == "ja") return "jp";
    return language.empty() || language == "C" || language == "POSIX" ? "en" : language;
}

/// Below the user's data folder, at the game folder's own path, so that no two games share one.
Path DefaultDataFolder(const Path& gameFolder) {
    const Path dataHome = FromEnvironment({"XDG_DATA_HOME"});
    const Path home = dataHome.empty() ? Path(FromEnvironment({"HOME"})) / ".local/share" : dataHome;
    return home / "overture" / std::filesystem::canonical(gameFolder).relative_path();
}

std::pair<std::string, std::string> SplitSetting(const std::string& setting) {
    const std::size_t equals = setting.find('=');
    if (equals == 0 || equals == std::string::npos)
        throw ArgumentError("--set: {} is not KEY=VALUE", setting);
    return {setting.substr(0, equals), setting.substr(equals + 1)};
}

}  // namespace

std::optional<PlayerOptions> PlayerOptions::Parse(int argc, char** argv) {
    PlayerOptions options;
    engine::SystemFacts& system = options.application.system;
    system.language = DesktopLanguage();
    std::string platform = "android", network = "lan";
    std::vector<std::string> settings;
    bool headless = false;

    CLI::App line("Runs a game on the desktop.", "player");
    // So that a wrapper script can give defaults and its user can override them.
    line.option_defaults()->take_last();
    line.add_option("--game", system.gameFolder, "The game's folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    line.add_option("--data", system.persistentFolder, "The persistent folder");
    line.add_option("--platform", platform, "The platform to act as")
        ->check(CLI::IsMember(kPlatforms))
        ->capture_default_str();
    line.add_option("--network", network, "How the device is connected")
        ->check(CLI::IsMember(kNetworks))
        ->capture_default_str();
    line.add_option("--language", system.language, "The system language: en, cn, ...")->capture_default_str();
    line.add_option("--host-manifest", options.hostManifest, "What the host answers as its manifest")
        ->check(CLI::ExistingFile);
    line.add_option("--set", settings, "Writes KEY=VALUE to the key-value store before the boot")
        ->take_all()
        ->allow_extra_args(false);
    line.add_flag("--headless", headless, "Draws without a window and plays no sound");
    line.add_option("--script", options.script, "Steps to take: wait TEXT, click TEXT, screenshot FILE, quit")
        ->check(CLI::ExistingFile);
    try {
        line.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", line.help());
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        // A mistyped option says more than the required one that is missing because of it.
        if (line.remaining_size() > 0) throw ArgumentError("unknown option {}", line.remaining().front());
        throw ArgumentError(error.what());
    }

    system.platform = kPlatforms.at(platform);
    system.reachability = kNetworks.at(network);
    if (system.persistentFolder.empty()) system.persistentFolder = DefaultDataFolder(system.gameFolder);
    options.application.display.mode = headless ? engine::DisplayMode::Headless : engine::DisplayMode::Window;
    for (const std::string& setting : settings) options.settings.push_back(SplitSetting(setting));
    return options;
}

}  // namespace overture::player
