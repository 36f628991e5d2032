#pragma once

#include "input/InputEvent.h"
#include "input/PointerInput.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace roomfall {

// Plays scripted input into a headless run: pointer events go to the pointer, presses of named
// controls to a handler. The events must be in non-decreasing time order, as the script parser
// returns them.
class InputScriptPlayer {
public:
    // Receives the press event itself, so that a press nobody answers can be traced to its line.
    using PressHandler = std::function<void(const InputEvent& press)>;

    // An empty handler ignores the presses.
    InputScriptPlayer(std::vector<InputEvent> events, PointerInput& pointer, PressHandler onPress);

    // Feeds, in order, every event not fed yet whose time is at or before simulatedTime. Call it
    // before the pointer's BeginFrame so that the frame reads what has happened by its time.
    void Advance(double simulatedTime);

    // Every event has been fed.
    bool Finished() const { return _next == _events.size(); }

private:
    void Feed(const InputEvent& event);

    std::vector<InputEvent> _events;
    std::size_t _next = 0;
    PointerInput& _pointer;
    PressHandler _onPress;
};

} // namespace roomfall
