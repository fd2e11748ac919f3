/*
 * Reads a script of steps and works the game's interface with it. The constructor turns lines into
 * steps, and Run tries the current one at the end of each frame until it succeeds or its time is
 * up. next_ ties the methods together: it moves on only after a success, so RequireFinished can
 * tell from it which step was left.
 */
#include "Script.h"

#include <algorithm>
#include <map>

#include <fmt/ranges.h>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/gfx/Screen.h"
#include "engine/media/Images.h"
#include "engine/system/System.h"
#include "engine/task/Clock.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScreenQuery.h"
#include "localization/LocalConfigManager.h"

namespace overture::player {
namespace {

using engine::Clock;

constexpr double kPatienceInSeconds = 30;

/// A key of the launcher's texts stands for its text in the language shown, so that one script serves them
/// all.
std::string Shown(const std::string& text) {
    // Asked again at each try, so a step begun before the texts are active still finds its
    // translation later.
    if (!LocalConfigManager::Actived()) return text;
    try {
        return LocalConfigManager::Stuff()->GetText(text);
    } catch (const FileNotFoundError&) {
        // Not a key, so it is taken as the literal text to look for.
        return text;
    }
}

bool IsVisible(std::string_view wanted) {
    // Part of a text is enough: "wait Content" is met by "Content version 3".
    return std::ranges::any_of(engine::VisibleTexts(), [&](const std::string& text) {
        return text.find(wanted) != std::string::npos;
    });
}

bool TryClick(std::string_view label) {
    using enum engine::PointerInput::Action;
    const std::optional<Vec2> point = engine::FindPressable(label);
    if (!point) return false;
    // The pointer moves to the spot before it presses and releases there, all posted within one
    // try.
    for (const auto action : {Move, Down, Up}) Input::Post({.action = action, .position = *point});
    return true;
}

}  // namespace

Script::Script(const Path& file) {
    const std::map<std::string_view, Action> actions = {{"wait", Action::Wait},
                                                        {"click", Action::Click},
                                                        {"screenshot", Action::Screenshot},
                                                        {"quit", Action::Quit}};

    for (const std::string& untrimmed : engine::Split(engine::ReadTextFile(file), "\n")) {
        const std::string_view line = engine::Trim(untrimmed);
        if (line.empty() || line.starts_with('#')) continue;

        // Without a space, find gives npos and substr takes the whole line, as for "quit".
        const std::string_view word = line.substr(0, line.find(' '));
        const std::string_view argument = engine::Trim(line.substr(word.size()));
        const auto action = actions.find(word);
        // quit must stand alone and the others need an argument, so "quit now" and a bare "click"
        // are both refused.
        if (action == actions.end() || argument.empty() != (action->second == Action::Quit)) {
            throw ArgumentError("{}: \"{}\" is not a step", file.native(), line);
        }
        // Copied into strings, as the views point into a line that goes away with this round.
        steps_.push_back({action->second, std::string(argument), std::string(line)});
    }
}

Task<> Script::Run() {
    try {
        for (; next_ < steps_.size(); ++next_) {
            // A frame for each step, so that each sees what the one before it did.
            const double deadline = Clock::RealNow() + kPatienceInSeconds;
            do {
                // Each step has its own deadline. Leaving here keeps next_ on the step that waited
                // too long.
                if (Clock::RealNow() > deadline) co_return engine::System::Quit();
                co_await Clock::EndOfFrame();
            } while (!TryStep(steps_[next_]));
        }
    } catch (const Error& error) {
        Log::Error("{}", error.Message());
        engine::System::Quit();
    }
}

bool Script::TryStep(const Step& step) {
    switch (step.action) {
        case Action::Wait: return IsVisible(Shown(step.argument));
        case Action::Click: return TryClick(Shown(step.argument));
        case Action::Screenshot:
            engine::ReplaceFile(step.argument, engine::EncodePng(Screen::Capture()));
            break;
        // Counts as done at once, so a script that ends with quit has no step left over.
        case Action::Quit: engine::System::Quit(); break;
    }
    return true;
}

void Script::RequireFinished() const {
    // Holds for a script without steps too, where both sides are 0.
    if (next_ == steps_.size()) return;
    throw Error("the script did not get past \"{}\". The visible texts are:\n  {}", steps_[next_].line,
                fmt::join(engine::VisibleTexts(), "\n  "));
}

}  // namespace overture::player
