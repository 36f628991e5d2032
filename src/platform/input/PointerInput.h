#pragma once

#include "input/InputEvent.h"

#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>

namespace roomfall {

// The primary pointer (mouse button 0 or the first touch) as the game reads it during a frame,
// in the game's screen pixels (origin bottom-left, y up).
//
// The app reports what the device does with Down, Move and Up as it happens, normally between
// frames, and brackets every frame with BeginFrame and EndFrame:
// - BeginFrame applies the reports that came in since the last one, in order, up to and
//   including the first press or release. That press or release holds for this frame alone;
//   anything reported after it waits for the next frame. So a tap that goes down and up before
//   one frame reads as pressed (and held) in that frame and released in the next, and the
//   pointer seen at a press is where it went down, with later moves following a frame after.
// - EndFrame ends the frame's press or release; between frames both read false.
// - Nothing reported during a frame changes what the frame reads.
// - Down while the pointer is already down counts as a move; Up or Move while it is up is
//   ignored for the button but Move still updates the position (a hovering mouse).
// - A tap of another finger (one that is not the pointer, such as a second finger while the
//   first drags) is reported whole, where it landed, and changes nothing of the pointer. It is
//   applied in order with the other reports, so it waits behind a press or release that came
//   before it; the frame that applies it reads it as its tap, and a second tap waits for the
//   next frame.
class PointerInput {
public:
    // Hears every report as the pointer takes it, whatever its source: a down while down comes as
    // a move, an up while up not at all, a move while up (hovering) as a move. The event's time
    // and line are left at 0. For recording a run's input.
    using ReportListener = std::function<void(const InputEvent& report)>;

    void SetReportListener(ReportListener listener) { _listener = std::move(listener); }

    void Down(glm::vec2 position);
    void Move(glm::vec2 position);
    void Up();
    void Tap(glm::vec2 position);

    void BeginFrame();
    void EndFrame();

    // The pointer went down in this frame.
    bool PressedThisFrame() const { return _pressedThisFrame; }
    // The pointer is down in this frame (also in the frame it went down).
    bool Held() const { return _held; }
    // The pointer went up in this frame.
    bool ReleasedThisFrame() const { return _releasedThisFrame; }
    // The last position applied; it stays where the pointer went up.
    glm::vec2 Position() const { return _position; }
    // Where another finger tapped in this frame, when one did.
    std::optional<glm::vec2> TapThisFrame() const { return _tap; }

private:
    enum class ReportKind { Down, Move, Up, Tap };
    struct Report {
        ReportKind Kind;
        glm::vec2 Position; // unused for Up
    };

    void Tell(InputEvent::Kind kind, glm::vec2 position) const;

    std::deque<Report> _pending;
    ReportListener _listener;
    bool _deviceDown = false;
    bool _held = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    glm::vec2 _position{0.0f};
    std::optional<glm::vec2> _tap;
};

} // namespace roomfall
