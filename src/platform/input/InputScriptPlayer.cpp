/*
 * Walks a time-ordered list of scripted events with a single cursor, handing each to the pointer
 * or to the press handler. The cursor only moves forward, so no event is fed twice.
 */
#include "input/InputScriptPlayer.h"

#include <utility>

namespace roomfall {

InputScriptPlayer::InputScriptPlayer(std::vector<InputEvent> events, PointerInput& pointer,
                                     PressHandler onPress)
    : _events(std::move(events)), _pointer(pointer), _onPress(std::move(onPress)) {
}

void InputScriptPlayer::Advance(double simulatedTime) {
    // Stops at the first event later than simulatedTime, so one out of order would hold back those
    // behind it.
    while (_next < _events.size() && _events[_next].Time <= simulatedTime) {
        Feed(_events[_next++]);
    }
}

void InputScriptPlayer::Feed(const InputEvent& event) {
    switch (event.Type) {
    case InputEvent::Kind::Down:
        _pointer.Down(event.Position);
        break;
    case InputEvent::Kind::Move:
        _pointer.Move(event.Position);
        break;
    case InputEvent::Kind::Up:
        _pointer.Up();
        break;
    case InputEvent::Kind::Tap:
        _pointer.Tap(event.Position);
        break;
    case InputEvent::Kind::Press:
        if (_onPress) {
            _onPress(event);
        }
        break;
    }
}

} // namespace roomfall
