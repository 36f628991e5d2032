/*
 * Checks how pointer reports, which may come at any moment, are handed to the game frame by frame.
 * Down, Move, Up and Tap put reports in; BeginFrame makes waiting ones readable and EndFrame
 * closes the frame, so presses, releases and taps have to be read between the two. The table of
 * cases feeds reports before each frame and compares the whole reading with the expected one.
 * Separate tests cover reading between frames, reports that arrive in the middle of a frame, and
 * the listener, which hears reports without a frame being run.
 */
#include "platform/input/PointerInput.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// What the game reads in one frame.
struct Reading {
    // The tap comes last with an empty default, so the cases without one can leave it out.
    Reading(bool pressed, bool held, bool released, glm::vec2 position, std::optional<glm::vec2> tap = {})
        : Pressed(pressed), Held(held), Released(released), Position(position), Tap(tap) {}

    bool Pressed = false;
    bool Held = false;
    bool Released = false;
    glm::vec2 Position{0.0f};
    std::optional<glm::vec2> Tap;

    // Compares every field, so a case also fails on a press, release or tap it did not expect.
    // Exact comparison suits the positions, as they are expected to come through unchanged.
    bool operator==(const Reading&) const = default;
};

// Lets a failed comparison print both readings in words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Reading& reading) {
    out << "{pressed " << reading.Pressed << ", held " << reading.Held << ", released " << reading.Released
        << ", at " << reading.Position.x << " " << reading.Position.y;
    if (reading.Tap) {
        out << ", tap at " << reading.Tap->x << " " << reading.Tap->y;
    }
    return out << "}";
}

// A report from the device: 'd' down and 'm' move at (x, y), 'u' up, 't' another finger's tap
// at (x, y).
struct Report {
    // A letter other than 'd', 'm' and 't' is fed as an up, so a mistyped kind raises no error.
    char Kind;
    float X = 0.0f;
    float Y = 0.0f;
};

struct PointerCase {
    std::string Name;
    // The reports that come in before each frame, one list per frame.
    std::vector<std::vector<Report>> ReportsBeforeFrame;
    // The length of this list sets how many frames run. Report lists beyond it are not fed, and
    // frames beyond the report lists run without new reports.
    std::vector<Reading> Frames;
};

void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << c.Name;
}

void Feed(PointerInput& pointer, const Report& report) {
    switch (report.Kind) {
    case 'd':
        pointer.Down({report.X, report.Y});
        break;
    case 'm':
        pointer.Move({report.X, report.Y});
        break;
    case 't':
        pointer.Tap({report.X, report.Y});
        break;
    default:
        pointer.Up();
        break;
    }
}

Reading RunFrame(PointerInput& pointer) {
    pointer.BeginFrame();
    // Read before EndFrame, which turns the pressed and released flags off again.
    const Reading reading{pointer.PressedThisFrame(), pointer.Held(), pointer.ReleasedThisFrame(),
                          pointer.Position(), pointer.TapThisFrame()};
    pointer.EndFrame();
    return reading;
}

constexpr glm::vec2 A(100.0f, 200.0f);
constexpr glm::vec2 B(150.0f, 260.0f);
constexpr glm::vec2 C(400.0f, 900.0f);

// The cases pin down which reports share a frame. A press or release closes its frame to later
// reports: down at A, up, down at C, up, all before one frame, take four frames to read, so no
// short tap is lost. Moves do not queue like that: after a press at A, moves to B and C leave the
// next frame at C alone. A move followed by an up is read in one frame, as a release at the moved
// position. Taps take one frame each but may share it with a press that follows.
const PointerCase PointerCases[] = {
    {"NothingHappens", {{}, {}}, {{false, false, false, {0, 0}}, {false, false, false, {0, 0}}}},
    {"PressHoldRelease",
     {{{'d', A.x, A.y}}, {}, {{'u'}}, {}},
     {{true, true, false, A}, {false, true, false, A}, {false, false, true, A}, {false, false, false, A}}},
    {"TapShorterThanAFrame",
     {{{'d', A.x, A.y}, {'u'}}, {}, {}},
     {{true, true, false, A}, {false, false, true, A}, {false, false, false, A}}},
    {"MovesRightAfterThePressWaitForTheNextFrame",
     {{{'d', A.x, A.y}, {'m', B.x, B.y}, {'m', C.x, C.y}}, {}},
     {{true, true, false, A}, {false, true, false, C}}},
    {"SeveralMovesInOneGapLeaveTheLastPosition",
     {{{'d', A.x, A.y}}, {{'m', B.x, B.y}, {'m', C.x, C.y}}},
     {{true, true, false, A}, {false, true, false, C}}},
    {"PositionStaysWhereThePointerWentUp",
     {{{'d', A.x, A.y}}, {{'m', B.x, B.y}, {'u'}}, {}},
     {{true, true, false, A}, {false, false, true, B}, {false, false, false, B}}},
    {"TwoTapsBeforeOneFrameBothCount",
     {{{'d', A.x, A.y}, {'u'}, {'d', C.x, C.y}, {'u'}}, {}, {}, {}, {}},
     {{true, true, false, A},
      {false, false, true, A},
      {true, true, false, C},
      {false, false, true, C},
      {false, false, false, C}}},
    {"DownWhileDownIsAMove",
     {{{'d', A.x, A.y}}, {{'d', B.x, B.y}}, {{'u'}}},
     {{true, true, false, A}, {false, true, false, B}, {false, false, true, B}}},
    {"UpWhileUpIsIgnored", {{{'u'}}, {}}, {{false, false, false, {0, 0}}, {false, false, false, {0, 0}}}},
    {"HoverMovesThePositionOnly", {{{'m', C.x, C.y}}}, {{false, false, false, C}}},
    {"AnotherFingersTapLeavesTheDragAlone",
     {{{'d', A.x, A.y}}, {{'m', B.x, B.y}, {'t', C.x, C.y}}, {}},
     {{true, true, false, A}, {false, true, false, B, C}, {false, true, false, B}}},
    {"ATapComesAlongWithTheNextPress",
     {{{'t', C.x, C.y}, {'d', A.x, A.y}}, {}},
     {{true, true, false, A, C}, {false, true, false, A}}},
    {"TwoTapsBeforeOneFrameTakeAFrameEach",
     {{{'t', A.x, A.y}, {'t', C.x, C.y}}, {}, {}},
     {{false, false, false, {0, 0}, A}, {false, false, false, {0, 0}, C}, {false, false, false, {0, 0}}}},
    {"ATapWaitsBehindAPressAndARelease",
     {{{'d', A.x, A.y}, {'u'}, {'t', C.x, C.y}}, {}, {}, {}},
     {{true, true, false, A},
      {false, false, true, A},
      {false, false, false, A, C},
      {false, false, false, A}}},
};

class PointerInputFrames : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerInputFrames, ReadsEachReportInTheRightFrame) {
    const PointerCase& c = GetParam();
    // One pointer lives through all frames of a case, so held state, position and waiting reports
    // carry over from frame to frame.
    PointerInput pointer;
    for (std::size_t frame = 0; frame < c.Frames.size(); ++frame) {
        if (frame < c.ReportsBeforeFrame.size()) {
            for (const Report& report : c.ReportsBeforeFrame[frame]) {
                Feed(pointer, report);
            }
        }
        EXPECT_EQ(RunFrame(pointer), c.Frames[frame]) << "frame " << frame;
    }
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PointerInputFrames, testing::ValuesIn(PointerCases),
                         [](const testing::TestParamInfo<PointerCase>& info) { return info.param.Name; });

TEST(PointerInput, PressAndReleaseReadFalseBetweenFrames) {
    PointerInput pointer;
    pointer.Down(A);
    pointer.BeginFrame();
    EXPECT_TRUE(pointer.PressedThisFrame());
    pointer.EndFrame();
    // Pressed belongs to the one frame and ends with it, while held is a state that lasts until a
    // release is read.
    EXPECT_FALSE(pointer.PressedThisFrame());
    EXPECT_TRUE(pointer.Held());

    pointer.Up();
    pointer.BeginFrame();
    EXPECT_TRUE(pointer.ReleasedThisFrame());
    pointer.EndFrame();
    EXPECT_FALSE(pointer.ReleasedThisFrame());
}

TEST(PointerInput, ReportsDuringAFrameWaitForTheNextOne) {
    PointerInput pointer;
    pointer.BeginFrame();
    // Comes after BeginFrame, so it must not change what this frame reads: code that asks twice
    // within a frame gets the same answer. The position waits as well.
    pointer.Down(A);
    EXPECT_FALSE(pointer.PressedThisFrame());
    EXPECT_FALSE(pointer.Held());
    EXPECT_EQ(pointer.Position(), glm::vec2(0.0f));
    pointer.EndFrame();

    pointer.BeginFrame();
    EXPECT_TRUE(pointer.PressedThisFrame());
    EXPECT_EQ(pointer.Position(), A);
    pointer.EndFrame();
}

TEST(PointerInput, TheListenerHearsEachReportAsThePointerTakesIt) {
    PointerInput pointer;
    std::vector<std::string> heard;
    pointer.SetReportListener([&](const InputEvent& report) {
        // Indexed by the number of the event type, so the order here must follow the order of that
        // enum. No report in this test is heard as "press".
        const char* kinds[] = {"down", "move", "up", "tap", "press"};
        heard.push_back(std::string(kinds[static_cast<int>(report.Type)]) + " " +
                        std::to_string(static_cast<int>(report.Position.x)));
    });

    // No frame begins in this test, so the listener is called by the reports themselves. Of the
    // seven calls five are heard: the first and the last up find the pointer already up.
    pointer.Move({1.0f, 0.0f});
    pointer.Up();
    pointer.Down({2.0f, 0.0f});
    pointer.Down({3.0f, 0.0f});
    pointer.Up();
    pointer.Up();
    pointer.Tap({4.0f, 0.0f});

    // A hover is a move; a second down is a move; an up while up is nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"move 1", "down 2", "move 3", "up 0", "tap 4"}));
}

} // namespace
} // namespace roomfall
