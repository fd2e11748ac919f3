/*
 * Opens an SDL window with an OpenGL ES 3.0 context, sorts its events and shows finished frames.
 * The members are built in the order they are declared, as the window needs the video system and
 * the context needs the window, and they are destroyed in reverse. Whether the device has a window
 * decides the rest: with one, the drawable's size is copied to Screen and buffers are swapped;
 * headless, Screen is left alone and the device is flushed.
 */
#include "engine/app/Window.h"

#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/base/Error.h"
#include "engine/gfx/Screen.h"
#include "engine/system/System.h"

namespace overture::engine {
namespace {

constexpr const char* kHeadlessDriver = "offscreen";

[[noreturn]] void ThrowNoDevice(std::string_view reason) {
    throw InvalidOperationError("no graphics device with OpenGL ES 3.0: {}", reason);
}

template <class T>
T* Required(T* created) {
    // SDL reports a failed creation as null and keeps the reason in SDL_GetError, which a later
    // SDL call may replace, so it is read at once.
    if (!created) ThrowNoDevice(SDL_GetError());
    return created;
}

SDL_Window* OpenWindow(const DisplayOptions& options) {
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // Headless, the window is there only to bring the context. The screen is a texture, which can be resized.
    if (options.mode == DisplayMode::Headless)
        return Required(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL));

    // Where there is no desktop, SDL falls back on a driver that shows nothing.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == kHeadlessDriver) {
        throw NoDisplayError(
            "no graphics device with OpenGL ES 3.0: there is no display to open a window on");
    }
    return Required(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
}

/// With the last window SDL unloads the graphics driver, and the memory that the driver's statics hold is
/// lost. Kept loaded, it leaves the leak check nothing to excuse.
void KeepLibrariesLoaded() {
    std::vector<std::string> libraries;
    const auto list = [](dl_phdr_info* library, std::size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(list, &libraries);
    // RTLD_NOLOAD loads nothing new but adds a reference to a library already in memory. No
    // dlclose gives that reference back, so the library stays when SDL lets go of it.
    for (const std::string& library : libraries) dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

// The window's deleter. The extra references must be taken before SDL destroys the window.
void CloseWindow(SDL_Window* window) {
    KeepLibrariesLoaded();
    SDL_DestroyWindow(window);
}

}  // namespace

Window::VideoSystem::VideoSystem(DisplayMode mode) {
    if (mode == DisplayMode::Headless) {
        // SDL chooses its driver during initialisation, so the hint comes first. Override priority
        // lets it win over the environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kHeadlessDriver, SDL_HINT_OVERRIDE);
    }
    // SDL holds the screen saver off unless told otherwise; PumpEvents then switches it as Screen
    // asks.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowNoDevice(SDL_GetError());
}

Window::VideoSystem::~VideoSystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const DisplayOptions& options)
    : video_(options.mode),
      window_(OpenWindow(options), CloseWindow),
      context_(Required(SDL_GL_CreateContext(window_.get())), SDL_GL_DeleteContext),
      device_(options.mode == DisplayMode::Window) {
    FollowSize();
}

void Window::PumpEvents(const std::function<void(const SDL_Event&)>& handle) {
    // Kept awake and saver enabled are opposites, so equal values mean that SDL is out of step and
    // has to be switched.
    if (Screen::IsKeptAwake() == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        (Screen::IsKeptAwake() ? SDL_DisableScreenSaver : SDL_EnableScreenSaver)();
    }
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            System::Quit();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            FollowSize();
        } else {
            handle(event);
        }
    }
}

void Window::Resize(int width, int height) {
    if (device_.HasWindow()) SDL_SetWindowSize(window_.get(), width, height);
    // The desktop may not grant the size asked for, so Screen gets what is read back, not the
    // arguments.
    FollowSize();
}

void Window::Present() {
    if (device_.HasWindow()) {
        SDL_GL_SwapWindow(window_.get());
    } else {
        device_.Flush();
    }
}

void Window::FollowSize() {
    if (!device_.HasWindow()) return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_.get(), &width, &height);
    Screen::SetSize(width, height);
}

}  // namespace overture::engine
