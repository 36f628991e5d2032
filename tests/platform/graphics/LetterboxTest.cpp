/*
 * Checks how the portrait game screen is fitted into a window of any shape, and how window points
 * map back to its 540 x 960 pixels.
 */
#include "platform/graphics/Letterbox.h"

#include "platform/scene/CaseName.h"

#include <gtest/gtest.h>
#include <string>

namespace roomfall {
namespace {

struct LetterboxCase {
    std::string Name;
    glm::ivec2 Window;
    glm::ivec2 Origin;
    glm::ivec2 Size;
};

void PrintTo(const LetterboxCase& c, std::ostream* out) {
    *out << c.Name;
}

class LetterboxFit : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxFit, FitsThePortraitScreenCentredInTheWindow) {
    const LetterboxCase& c = GetParam();
    Letterbox letterbox(c.Window);
    EXPECT_EQ(letterbox.Origin(), c.Origin);
    EXPECT_EQ(letterbox.Size(), c.Size);
}

// A wide window is limited by its height: 1080 * 540 / 960 = 607.5, rounded to 608, leaving (1920
// - 608) / 2 = 656 on each side. An empty window still gets a size of 1 x 1, so the size is never
// zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxFit,
    ::testing::Values(LetterboxCase{"SameSize", {540, 960}, {0, 0}, {540, 960}},
                      LetterboxCase{"WideWindowHasSideBars", {1920, 1080}, {656, 0}, {608, 1080}},
                      LetterboxCase{"TallWindowHasTopAndBottomBars", {540, 1200}, {0, 120}, {540, 960}},
                      LetterboxCase{"HalfSize", {270, 480}, {0, 0}, {270, 480}},
                      LetterboxCase{"EmptyWindow", {0, 0}, {0, 0}, {1, 1}}),
    CaseName{});

TEST(Letterbox, MapsWindowPointsToScreenPixelsWithYUp) {
    // Bars of 656 pixels on either side of a 608 x 1080 game screen.
    Letterbox letterbox({1920, 1080});
    EXPECT_EQ(letterbox.WindowToScreen({656, 1080}), glm::vec2(0, 0));
    EXPECT_EQ(letterbox.WindowToScreen({1264, 0}), glm::vec2(540, 960));
    // (960 - 656) / 608 is half the width, giving 270; y is flipped because window y grows
    // downwards.
    EXPECT_EQ(letterbox.WindowToScreen({960, 540}), glm::vec2(270, 480));
    // Points on the bars are held to the screen's edges.
    EXPECT_EQ(letterbox.WindowToScreen({10, 270}), glm::vec2(0, 720));
    EXPECT_EQ(letterbox.BottomLeftOrigin(), glm::ivec2(656, 0));
    // Measured up from the window's bottom: 1200 - 120 - 960 = 120.
    EXPECT_EQ(Letterbox({540, 1200}).BottomLeftOrigin(), glm::ivec2(0, 120));
}

} // namespace
} // namespace roomfall
