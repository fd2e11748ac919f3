#pragma once

union SDL_Event;

namespace overture::engine {

/// Posts to `Input` what an event says of the mouse, the fingers or the keys. Other events are ignored.
void PostWindowInput(const SDL_Event& event);

}  // namespace overture::engine
