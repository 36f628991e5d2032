/*
 * Turns an Escape press or a loss of attention into a pause call on the scene's GameCanvas, and
 * reports only Escape as used up.
 */
#include "app/WindowPauseKeys.h"

#include "flow/GameCanvas.h"
#include "platform/scene/Scene.h"

namespace roomfall {

namespace {

bool IsEscapePress(const SDL_Event& event) {
    // Key repeats are dropped, or a held Escape would keep flipping the panel.
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_ESCAPE;
}

} // namespace

bool WindowPauseKeys::InterruptsPlay(const SDL_Event& event) {
    return (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
           event.type == SDL_APP_WILLENTERBACKGROUND;
}

bool WindowPauseKeys::Handle(const SDL_Event& event, Scene& scene) const {
    const bool escape = IsEscapePress(event);
    if (_replayable || (!escape && !InterruptsPlay(event))) {
        return escape;
    }
    if (GameCanvas* canvas = scene.FindObjectOfType<GameCanvas>()) {
        if (escape) {
            canvas->TogglePause();
        } else {
            // A toggle here would resume play when focus loss and backgrounding arrive in turn.
            canvas->OpenPause();
        }
    }
    return escape;
}

} // namespace roomfall
