/*
 * Checks that a list of timed input events reaches the pointer and the press handler in the right
 * frames, each event once. The player takes the events, and Advance hands over those due by the
 * given time: pointer events go to a PointerInput, control presses to a callback. The fixture
 * drives both through a run at 40 frames a second and records what each frame reads. The plain
 * tests call Advance directly for unusual times and a null handler.
 */
#include "platform/input/InputScriptPlayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

constexpr double FrameSeconds = 1.0 / 40.0;

InputEvent PointerEvent(double time, InputEvent::Kind kind, glm::vec2 position = glm::vec2(0.0f)) {
    InputEvent event;
    event.Time = time;
    event.Type = kind;
    event.Position = position;
    return event;
}

// Position keeps its default, since a press names a control. The line number is passed through for
// the handler to read.
InputEvent Press(double time, const std::string& control, int line = 0) {
    InputEvent event;
    event.Time = time;
    event.Type = InputEvent::Kind::Press;
    event.Control = control;
    event.Line = line;
    return event;
}

// Steps frames the way a headless run does: feed what is due by the frame's time, then read.
class InputScriptPlayerFrames : public testing::Test {
protected:
    void Play(std::vector<InputEvent> events, int frames) {
        InputScriptPlayer player(std::move(events), _pointer, [this](const InputEvent& press) {
            _presses.push_back({_frame, press.Control});
        });
        // The counter is a member because the handler runs inside Advance and stamps each press
        // with the current frame.
        for (_frame = 0; _frame < frames; ++_frame) {
            // Must come before BeginFrame: the pointer holds reports made during a frame until the
            // next one, so the other order would read everything a frame late.
            player.Advance(_frame * FrameSeconds);
            _pointer.BeginFrame();
            if (_pointer.PressedThisFrame()) {
                _pressedFrames.push_back(_frame);
            }
            if (_pointer.ReleasedThisFrame()) {
                _releasedFrames.push_back(_frame);
            }
            // Recorded once per frame, so the index into the list is the frame number.
            _positions.push_back(_pointer.Position());
            _pointer.EndFrame();
        }
        // The player is local to this call, so its end state is saved for the test.
        _finished = player.Finished();
    }

    struct ControlPress {
        int Frame;
        std::string Control;
        // Lets whole lists of presses be compared with EXPECT_EQ.
        bool operator==(const ControlPress&) const = default;
    };

    PointerInput _pointer;
    int _frame = 0;
    std::vector<int> _pressedFrames;
    std::vector<int> _releasedFrames;
    std::vector<glm::vec2> _positions;
    std::vector<ControlPress> _presses;
    bool _finished = false;
};

TEST_F(InputScriptPlayerFrames, FeedsEachEventInTheFirstFrameAtOrAfterItsTime) {
    Play({PointerEvent(0.0, InputEvent::Kind::Down, {270, 480}),
          PointerEvent(0.5, InputEvent::Kind::Move, {270, 580}),
          PointerEvent(0.51, InputEvent::Kind::Move, {300, 600}), Press(1.0, "Start"),
          PointerEvent(2.0, InputEvent::Kind::Up)},
         100);
    EXPECT_EQ(_pressedFrames, std::vector<int>{0});
    EXPECT_EQ(_positions[19], glm::vec2(270, 480));
    EXPECT_EQ(_positions[20], glm::vec2(270, 580));
    // 0.51 s is 20.4 frames, so the move waits for frame 21, while the one at 0.5 s falls exactly
    // on frame 20.
    EXPECT_EQ(_positions[21], glm::vec2(300, 600));
    EXPECT_EQ(_presses, (std::vector<ControlPress>{{40, "Start"}}));
    EXPECT_EQ(_releasedFrames, std::vector<int>{80});
    EXPECT_TRUE(_finished);
}

TEST_F(InputScriptPlayerFrames, TapShorterThanAFrameIsPressedThenReleased) {
    Play({PointerEvent(1.0, InputEvent::Kind::Down, {10, 10}), PointerEvent(1.01, InputEvent::Kind::Up),
          PointerEvent(2.0, InputEvent::Kind::Down, {20, 20}), PointerEvent(2.0, InputEvent::Kind::Up)},
         90);
    EXPECT_EQ(_pressedFrames, (std::vector<int>{40, 80}));
    // 1.01 s is 40.4 frames, so the first release is fed in frame 41. The second tap is fed whole
    // in frame 80, and the pointer itself holds its release back to frame 81.
    EXPECT_EQ(_releasedFrames, (std::vector<int>{41, 81}));
}

TEST_F(InputScriptPlayerFrames, EventsLaterThanTheRunAreNotFed) {
    // The last of the ten frames is at 9 / 40 = 0.225 s, well before the second press.
    Play({Press(0.0, "Play"), Press(5.0, "Quit")}, 10);
    EXPECT_EQ(_presses, (std::vector<ControlPress>{{0, "Play"}}));
    EXPECT_FALSE(_finished);
}

TEST(InputScriptPlayer, FeedsEveryEventOnceEvenWhenTimeStandsStill) {
    PointerInput pointer;
    std::vector<std::string> presses;
    std::vector<int> lines;
    InputScriptPlayer player({Press(0.0, "A", 1), Press(0.25, "B", 3), Press(0.25, "C", 4)}, pointer,
                             [&](const InputEvent& press) {
                                 presses.push_back(press.Control);
                                 lines.push_back(press.Line);
                             });
    // Takes all three at once; B and C share a time and keep their order in the list.
    player.Advance(0.25);
    player.Advance(0.25);
    // Time going backwards must not feed an event again either.
    player.Advance(0.1);
    player.Advance(1.0);
    EXPECT_EQ(presses, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 4})) << "the handler learns where each press stands";
}

TEST(InputScriptPlayer, PressesWithoutAHandlerAreSkipped) {
    PointerInput pointer;
    InputScriptPlayer player({Press(0.0, "Start"), PointerEvent(0.0, InputEvent::Kind::Down, {5, 5})},
                             pointer, nullptr);
    // The press is used up without a call, so the pointer event behind it still arrives and the
    // script can finish.
    player.Advance(0.0);
    pointer.BeginFrame();
    EXPECT_TRUE(pointer.PressedThisFrame());
    EXPECT_TRUE(player.Finished());
}

} // namespace
} // namespace roomfall
