#pragma once

#include <memory>

#include "engine/app/DisplayOptions.h"
#include "engine/system/System.h"

namespace overture::engine {

class Window;

struct ApplicationOptions {
    SystemFacts system;
    DisplayOptions display;
};

/// Brings the engine up, runs its frames and takes it down again. One in the life of a process; the thread
/// that makes it is the main thread.
class Application {
public:
    /// Throws when the persistent folder cannot be written, the game's settings are faulty, or the display
    /// mode needs a graphics device and there is none.
    explicit Application(ApplicationOptions options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// Destroys every node, ends the engine's threads and drops the tasks that are still waiting.
    ~Application();

    /// Opens the game's boot scene from the built-in resources, then runs the modules' start-up hooks.
    /// The editor first loads the game folder's modules/.
    void Start();

    /// Runs one frame that stands for so many seconds.
    void Step(float frameTime);

    /// Runs frames by the wall clock, 60 a second at the most, until the game quits.
    void Run();

    /// Gives the screen another size, in any display mode. A desktop may choose a different one for a window.
    void Resize(int width, int height);

private:
    void Draw();

    std::unique_ptr<Window> window_;
    bool draws_ = false;
};

}  // namespace overture::engine
