#include "app/WindowPauseKeys.h"

#include "flow/GameCanvas.h"
#include "platform/scene/Scene.h"

namespace roomfall {

namespace {

// The app has lost the player's attention: the window lost the keyboard focus, or the app is
// going to the background on a phone.
bool InterruptsPlay(const SDL_Event& event) {
    return (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
           event.type == SDL_APP_WILLENTERBACKGROUND;
}

bool IsEscapePress(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_ESCAPE;
}

} // namespace

bool WindowPauseKeys::Handle(const SDL_Event& event, Scene& scene) const {
    const bool escape = IsEscapePress(event);
    if (_replayable || (!escape && !InterruptsPlay(event))) {
        return escape;
    }
    if (GameCanvas* canvas = scene.FindObjectOfType<GameCanvas>()) {
        if (escape) {
            canvas->TogglePause();
        } else {
            canvas->OpenPause();
        }
    }
    return escape;
}

} // namespace roomfall
