#pragma once

#include <SDL_events.h>

namespace roomfall {

class Scene;

// What the window does with the events that pause the game, apart from the pointer: Escape opens
// the game screen's pause panel or closes it again, and losing the keyboard focus or going to the
// background on a phone opens it. A replayable run (one recorded for an input script) pauses only
// by its own controls, so neither does anything there.
class WindowPauseKeys {
public:
    explicit WindowPauseKeys(bool replayable) : _replayable(replayable) {}

    // Returns true when the event was Escape, which nothing else hears; focus and background
    // events go on to the pointer as well, which ends a drag they cut short.
    bool Handle(const SDL_Event& event, Scene& scene) const;

    // The app has lost the player's attention: the window lost the keyboard focus, or the app is
    // going to the background on a phone.
    static bool InterruptsPlay(const SDL_Event& event);

private:
    bool _replayable = false;
};

} // namespace roomfall
