#pragma once

#include <SDL_events.h>

namespace roomfall {

// Window and app events as SDL delivers them, built by hand: no window is needed.
inline SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

inline SDL_Event AppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

} // namespace roomfall
