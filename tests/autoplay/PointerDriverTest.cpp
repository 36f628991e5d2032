/*
 * Checks how a requested drag offset becomes finger events: a Down at the anchor when no drag is
 * held, then a Move to the anchor plus the offset, rounded to whole pixels and kept on the screen.
 * The driver remembers its anchor and last position between calls, and Release ends that memory.
 * Events are appended to the caller's list, so the tests clear it to see one call's output.
 */
#include "autoplay/PointerDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

struct ScreenCase {
    std::string Name;
    glm::vec2 Screen;
    glm::vec2 Anchor;
    // A drag far past the top right corner, and where it is held.
    glm::vec2 FarDrag;
    glm::vec2 HeldAt;
};

// On every screen shape the finger goes down at the screen's middle and never leaves the screen.
TEST(PointerDriverTest, DragsFromTheMiddleOfTheScreenAndStaysOnIt) {
    // Halves round up in the last case: the middle of 541 by 961 is 270.5, 480.5, expected at 271,
    // 481. In the first, 270 + 400 = 670 is held at the edge, 540.
    const ScreenCase cases[] = {
        {"portrait", {540.0f, 960.0f}, {270.0f, 480.0f}, {400.0f, 600.0f}, {540.0f, 960.0f}},
        {"tall phone", {540.0f, 1200.0f}, {270.0f, 600.0f}, {-400.0f, 700.0f}, {0.0f, 1200.0f}},
        {"landscape", {960.0f, 540.0f}, {480.0f, 270.0f}, {600.0f, -400.0f}, {960.0f, 0.0f}},
        {"odd pixels", {541.0f, 961.0f}, {271.0f, 481.0f}, {10.4f, -20.6f}, {281.0f, 460.0f}},
    };
    for (const ScreenCase& c : cases) {
        PointerDriver finger;
        std::vector<InputEvent> events;
        finger.Drag(c.Screen, c.FarDrag, events);
        ASSERT_EQ(events.size(), 2u) << c.Name;
        EXPECT_EQ(events[0].Type, InputEvent::Kind::Down) << c.Name;
        EXPECT_EQ(events[0].Position, c.Anchor) << c.Name;
        EXPECT_EQ(events[1].Type, InputEvent::Kind::Move) << c.Name;
        EXPECT_EQ(events[1].Position, c.HeldAt) << c.Name;
        // HeldDrag gives the offset really held, not the one asked for: 270, 480 in the portrait
        // case instead of 400, 600.
        EXPECT_EQ(finger.HeldDrag(), c.HeldAt - c.Anchor) << c.Name;
    }
}

TEST(PointerDriverTest, ADragKeepsTheAnchorItWentDownAtAndSendsOnlyWhatChanges) {
    PointerDriver finger;
    std::vector<InputEvent> events;
    finger.Drag({540.0f, 960.0f}, {30.0f, 0.0f}, events);
    events.clear();
    // From x 270, both 30.0 and 30.2 round to 300. Had the anchor moved to the taller screen's
    // middle, y would jump from 480 to 600 and send a Move.
    finger.Drag({540.0f, 1200.0f}, {30.2f, 0.0f}, events);
    EXPECT_TRUE(events.empty()) << "the same pixel from the same anchor";
    finger.Drag({540.0f, 1200.0f}, {0.0f, 40.0f}, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Position, glm::vec2(270.0f, 520.0f));

    finger.Release(events);
    // Drops whatever Release appended, so the two events counted next come from the new drag
    // alone.
    events.clear();
    finger.Drag({540.0f, 1200.0f}, {0.0f, 40.0f}, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Position, glm::vec2(270.0f, 600.0f)) << "a new drag takes the new screen's middle";
}

} // namespace
} // namespace roomfall
