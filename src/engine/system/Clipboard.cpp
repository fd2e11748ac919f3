/*
 * Reads and writes text through SDL while its video subsystem is initialised, and through a string
 * in memory otherwise.
 */
#include "engine/system/Clipboard.h"

#include <memory>

#include <SDL.h>

#include "engine/base/Log.h"

namespace overture::engine {
namespace {

std::string textWithoutDisplay;

bool HasDisplay() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string Clipboard::Text() {
    if (!HasDisplay()) return textWithoutDisplay;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    // SDL may give null, from which a std::string must not be built.
    return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
    if (!HasDisplay()) {
        textWithoutDisplay = text;
    } else if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error("[Clipboard] cannot copy: {}", SDL_GetError());
    }
}

}  // namespace overture::engine
