#pragma once

#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/task/Task.h"

namespace overture::player {

/// Works the game as a person would, one step after another, at the ends of frames.
class Script {
public:
    /// A script without steps.
    Script() = default;
    /// Skips empty lines and those that begin with "#". Throws `ArgumentError` for a line that is no step.
    explicit Script(const Path& file);

    /// Quits the application when a step fails or has waited too long. The script outlives the frames.
    Task<> Run();

    /// Once the frames are over: throws if a step is left, naming it and what the screen shows.
    void RequireFinished() const;

private:
    enum class Action { Wait, Click, Screenshot, Quit };

    struct Step {
        Action action;
        std::string argument;
        std::string line;
    };

    /// False while the step has to wait.
    static bool TryStep(const Step& step);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace overture::player
