#include "engine/app/WindowInput.h"

#include <optional>

#include <SDL.h>

#include "engine/gfx/Screen.h"
#include "engine/ui/Input.h"

namespace overture::engine {
namespace {

using enum PointerInput::Action;

/// The middle of a pixel that SDL counts from the top.
Vec2 PixelAt(int x, int y) {
    return {x + 0.5f, Screen::Height() - y - 0.5f};
}

std::optional<PointerButton> ButtonOf(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return PointerButton::Left;
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        default: return std::nullopt;
    }
}

// SDL also makes up mouse events from fingers, and fingers from the mouse. Only the real ones count.

void PostMotion(const SDL_MouseMotionEvent& event) {
    if (event.which != SDL_TOUCH_MOUSEID) Input::Post({Move, PixelAt(event.x, event.y)});
}

void PostButton(const SDL_MouseButtonEvent& event, PointerInput::Action action) {
    const std::optional<PointerButton> button = ButtonOf(event.button);
    if (button && event.which != SDL_TOUCH_MOUSEID)
        Input::Post({action, PixelAt(event.x, event.y), kMouse, *button});
}

void PostFinger(const SDL_TouchFingerEvent& event, PointerInput::Action action) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    Input::Post({action, Vec2(event.x, 1 - event.y) * Screen::Size(), event.fingerId});
}

void PostWheel(const SDL_MouseWheelEvent& event) {
    Input::Post({.action = Wheel,
                 .position = PixelAt(event.mouseX, event.mouseY),
                 .wheel = {event.preciseX, event.preciseY}});
}

std::optional<Key> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Submit;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Cancel;
        default: return std::nullopt;
    }
}

/// Only the arrows repeat, so that a key that is held down presses a button once.
void PostKey(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = KeyOf(event.keysym.sym);
    if (!key || (event.repeat != 0 && (key == Key::Submit || key == Key::Cancel))) return;
    Input::Post(*key);
}

/// While a button is held SDL goes on reporting the mouse outside the window, so a drag need not end there.
bool HasMouseLeft(const SDL_WindowEvent& event) {
    return event.event == SDL_WINDOWEVENT_LEAVE && SDL_GetMouseState(nullptr, nullptr) == 0;
}

}  // namespace

void PostWindowInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: PostMotion(event.motion); break;
        case SDL_MOUSEBUTTONDOWN: PostButton(event.button, Down); break;
        case SDL_MOUSEBUTTONUP: PostButton(event.button, Up); break;
        case SDL_MOUSEWHEEL: PostWheel(event.wheel); break;
        case SDL_FINGERMOTION: PostFinger(event.tfinger, Move); break;
        case SDL_FINGERDOWN: PostFinger(event.tfinger, Down); break;
        case SDL_FINGERUP: PostFinger(event.tfinger, Up); break;
        case SDL_KEYDOWN: PostKey(event.key); break;
        case SDL_WINDOWEVENT:
            if (HasMouseLeft(event.window)) Input::Post({Lost});
            break;
        default: break;
    }
}

}  // namespace overture::engine
