/*
 * Turns device reports into pointer state in two stages: the reporting methods tell the listener
 * at once and queue the report, and BeginFrame later drains the queue into what the frame reads.
 * `_deviceDown` follows the reports as they arrive and `_held` follows the frames, so the two can
 * differ while reports wait.
 */
#include "input/PointerInput.h"

namespace roomfall {

void PointerInput::Down(glm::vec2 position) {
    Tell(_deviceDown ? InputEvent::Kind::Move : InputEvent::Kind::Down, position);
    _pending.push_back({_deviceDown ? ReportKind::Move : ReportKind::Down, position});
    _deviceDown = true;
}

void PointerInput::Move(glm::vec2 position) {
    Tell(InputEvent::Kind::Move, position);
    _pending.push_back({ReportKind::Move, position});
}

void PointerInput::Up() {
    if (!_deviceDown) {
        return;
    }
    Tell(InputEvent::Kind::Up, glm::vec2(0.0f));
    _pending.push_back({ReportKind::Up, glm::vec2(0.0f)});
    _deviceDown = false;
}

void PointerInput::Tap(glm::vec2 position) {
    Tell(InputEvent::Kind::Tap, position);
    _pending.push_back({ReportKind::Tap, position});
}

void PointerInput::Tell(InputEvent::Kind kind, glm::vec2 position) const {
    if (!_listener) {
        return;
    }
    InputEvent report;
    report.Type = kind;
    report.Position = position;
    _listener(report);
}

void PointerInput::BeginFrame() {
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _tap.reset();
    while (!_pending.empty()) {
        const Report report = _pending.front();
        // Checked before the pop, so a second tap stays at the head of the queue and holds back
        // everything behind it.
        if (report.Kind == ReportKind::Tap && _tap) {
            return;
        }
        _pending.pop_front();
        switch (report.Kind) {
        case ReportKind::Tap:
            _tap = report.Position;
            break;
        case ReportKind::Move:
            _position = report.Position;
            break;
        case ReportKind::Down:
            _position = report.Position;
            _held = true;
            _pressedThisFrame = true;
            // Ends the frame's share of the queue: Down, Up, Down reported together take three
            // frames to read.
            return;
        case ReportKind::Up:
            _held = false;
            _releasedThisFrame = true;
            return;
        }
    }
}

void PointerInput::EndFrame() {
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _tap.reset();
}

} // namespace roomfall
