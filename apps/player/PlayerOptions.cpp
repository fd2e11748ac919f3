/*
 * Builds the player's options from the command line, with defaults taken from the environment.
 * Parse sets the defaults, lets CLI11 overwrite them, then derives what depends on the result,
 * such as the data folder. The --set texts come last: ParseSetting gives each a type, from the
 * known key or else from the value, and SayUnknown uses Distance to suggest a key that may have
 * been meant.
 */
#include "PlayerOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include <CLI/CLI.hpp>

#include "core/StoreKeys.h"
#include "engine/base/Error.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace overture::player {
namespace {

using engine::Platform;
using engine::Reachability;

// The keys are both the words that the option accepts and the way to look up the value, so a new
// entry needs no other change here.
const std::map<std::string, Platform> kPlatforms = {{"android", Platform::Android},
                                                    {"ios", Platform::Ios},
                                                    {"windows", Platform::Windows},
                                                    {"editor", Platform::Editor}};
const std::map<std::string, Reachability> kNetworks = {
    {"lan", Reachability::Lan}, {"carrier", Reachability::Carrier}, {"none", Reachability::None}};

/// The first of these variables that holds something.
std::string FromEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // A variable that is set but empty counts as missing, so an empty LC_ALL lets LANG decide.
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return {};
}

/// From a locale's name, such as "zh_TW.UTF-8".
std::string DesktopLanguage() {
    // "zh_TW.UTF-8" splits into "zh", "TW" and "UTF-8": first the language, then the region, if
    // there is one.
    const std::vector<std::string> locale =
        engine::Split(FromEnvironment({"LC_ALL", "LC_MESSAGES", "LANG"}), "_.@");
    const std::string& language = locale[0];
    // The size is tested first because a plain "zh" has no region; it becomes "cn".
    if (language == "zh") return locale.size() > 1 && (locale[1] == "TW" || locale[1] == "HK") ? "tw" : "cn";
    if (language == "ja") return "jp";
    // Other languages keep their code, so "de_DE.UTF-8" gives "de". The C and POSIX locales name
    // no language and count as English.
    return language.empty() || language == "C" || language == "POSIX" ? "en" : language;
}

/// Below the user's data folder, at the game folder's own path, so that no two games share one.
Path DefaultDataFolder(const Path& gameFolder) {
    const Path dataHome = FromEnvironment({"XDG_DATA_HOME"});
    const Path home = dataHome.empty() ? Path(FromEnvironment({"HOME"})) / ".local/share" : dataHome;
    // relative_path drops the leading slash; with it, the join would discard everything before.
    // With no XDG_DATA_HOME, /games/demo ends up in ~/.local/share/overture/games/demo. canonical
    // throws for a missing folder, which the check on --game rules out beforehand.
    return home / "overture" / std::filesystem::canonical(gameFolder).relative_path();
}

/// How many letters to add, remove or change to make one word the other.
std::size_t Distance(std::string_view from, std::string_view to) {
    // The edit distance table, kept as a single row. After round i, row[j] is the distance from
    // the first i letters of `from` to the first j of `to`. For "ab" to "b" the row goes from 0 1
    // to 1 1 to 2 1, and the answer is 1.
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i) {
        // Saves the cell up and to the left, which the row is about to overwrite. The new row[0]
        // is i, the cost of removing i letters.
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t changed = diagonal + (from[i - 1] == to[j - 1] ? 0 : 1);
            // The three ways are dropping a letter of `from`, adding one of `to`, and keeping or
            // changing one. The old row[j] is read before it is replaced, and becomes the diagonal
            // of the next column.
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, changed}));
        }
    }
    return row.back();
}

/// Stored all the same, since a game's own code may read keys of its own, but most likely mistyped.
void SayUnknown(std::string_view key) {
    // Case is ignored, so a key wrong only in its capitals has distance 0 and is suggested.
    const auto nearest = std::ranges::min(StoreKeys::kAll, {}, [&](const StoreKey& known) {
        return Distance(engine::ToLower(key), engine::ToLower(known.name));
    });
    // Two edits at most: further off, the suggestion would more likely mislead than help.
    const bool isNear = Distance(engine::ToLower(key), engine::ToLower(nearest.name)) <= 2;
    fmt::print(stderr, "player: Overture reads no key {}{}; it is stored for the game's own code\n", key,
               isNear ? fmt::format(" (did you mean {}?)", nearest.name) : "");
}

/// As Overture reads the key, or for a key that it does not read, as the value reads.
Setting ParseSetting(const std::string& setting, std::set<std::string>& unknown) {
    const std::size_t equals = setting.find('=');
    // The first "=" divides, so "a=b=c" stores "b=c" under "a". An empty value is accepted, an
    // empty key is not.
    if (equals == 0 || equals == std::string::npos)
        throw ArgumentError("--set: {} is not KEY=VALUE", setting);
    std::string key = setting.substr(0, equals), value = setting.substr(equals + 1);

    const std::optional<std::int32_t> integer = engine::TryParse<std::int32_t>(value);
    std::optional<float> number = engine::TryParse<float>(value);
    // Leaves a number only for what is finite and not an integer, so at most one of the two is
    // set. Infinity and NaN fall through to text.
    if (integer || (number && !std::isfinite(*number))) number.reset();

    const std::optional<StoreKey> known = StoreKeys::Find(key);
    // insert reports whether the key is new, so a key set several times is mentioned once.
    if (!known && unknown.insert(key).second) SayUnknown(key);
    // A known key dictates the kind, whatever the value looks like; for an unknown one the value
    // decides, integer before float before text.
    switch (known ? known->kind : integer ? StoredKind::Int : number ? StoredKind::Float : StoredKind::Text) {
        case StoredKind::Int:
            if (!integer)
                throw ArgumentError("--set {}: Overture reads an integer there, such as {}=1", setting, key);
            return {std::move(key), *integer};
        case StoredKind::Float:
            // An integer lands here too, as its float was reset above: for "2" the message
            // proposes "2.0".
            if (!number) {
                throw ArgumentError(
                    "--set {}: Overture reads a float there, written with a decimal point: {}={}", setting,
                    key, integer ? value + ".0" : "1.0");
            }
            return {std::move(key), *number};
        // Text takes any value, so "12" under such a key stays a string.
        case StoredKind::Text: break;
    }
    return {std::move(key), std::move(value)};
}

}  // namespace

std::optional<PlayerOptions> PlayerOptions::Parse(int argc, char** argv) {
    PlayerOptions options;
    engine::SystemFacts& system = options.application.system;
    // Set before parsing, so that the help shows it as the default and --language can replace it.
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
    // Unlike the other options, repeated ones add up instead of the last one winning. Each takes a
    // single word, so it doesn't swallow the arguments after it.
    line.add_option(
            "--set", settings,
            "Writes KEY=VALUE to the key-value store before the boot, as the kind of value that Overture "
            "reads under the key; for a key of the game's own, an integer or a float where the value "
            "reads as one, else text")
        ->take_all()
        ->allow_extra_args(false);
    line.add_flag(
        "--headless", headless,
        "Runs without a window and plays no sound. Without --script it draws nothing, and runs until "
        "the game quits or the player is stopped with Ctrl-C or SIGTERM");
    line.add_option("--script", options.script, "Steps to take: wait TEXT, click TEXT, screenshot FILE, quit")
        ->check(CLI::ExistingFile);
    try {
        line.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // A call for help is itself a ParseError, so it has to be caught ahead of the general
        // handler.
        fmt::print("{}", line.help());
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        // A mistyped option says more than the required one that is missing because of it.
        if (line.remaining_size() > 0) throw ArgumentError("unknown option {}", line.remaining().front());
        throw ArgumentError(error.what());
    }

    system.platform = kPlatforms.at(platform);
    system.reachability = kNetworks.at(network);
    // Waits until after parsing, as the default depends on the game folder.
    if (system.persistentFolder.empty()) system.persistentFolder = DefaultDataFolder(system.gameFolder);
    options.application.display.mode = headless ? engine::DisplayMode::Headless : engine::DisplayMode::Window;
    // Only a script takes pictures.
    options.application.display.drawsHeadless = options.script.has_value();
    std::set<std::string> unknown;
    for (const std::string& setting : settings) options.settings.push_back(ParseSetting(setting, unknown));
    return options;
}

}  // namespace overture::player
