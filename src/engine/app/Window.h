#pragma once

#include <functional>
#include <memory>

#include "engine/app/DisplayOptions.h"
#include "engine/gfx/device/Device.h"

union SDL_Event;
struct SDL_Window;

namespace overture::engine {

/// The window, or its headless twin, and the graphics device that draws into it. Keeps `Screen` true to it.
class Window {
public:
    /// Throws `InvalidOperationError`, with the system's reason, when there is no graphics device to be had,
    /// and `NoDisplayError` when a window is asked for where there is no display.
    explicit Window(const DisplayOptions& options);

    /// Follows resizing and the close button itself, and hands on every other event.
    void PumpEvents(const std::function<void(const SDL_Event&)>& handle);
    void Resize(int width, int height);
    /// Shows the frame that has been drawn.
    void Present();

private:
    /// Holds SDL's video system open.
    struct VideoSystem {
        explicit VideoSystem(DisplayMode mode);
        VideoSystem(const VideoSystem&) = delete;
        VideoSystem& operator=(const VideoSystem&) = delete;
        ~VideoSystem();
    };

    void FollowSize();

    VideoSystem video_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(void*)> context_;
    Device device_;
};

}  // namespace overture::engine
