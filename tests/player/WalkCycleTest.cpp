#include "player/WalkCycle.h"

#include <gtest/gtest.h>
#include <vector>

namespace roomfall {
namespace {

// The feet that land over `frames` frames of walking `perFrame` units each, with None left out,
// and the frames they land in.
struct Landings {
    std::vector<FootType> Feet;
    std::vector<int> Frames;
};

Landings Walk(WalkCycle& cycle, float perFrame, int frames) {
    Landings landings;
    for (int frame = 0; frame < frames; ++frame) {
        if (const FootType foot = cycle.Advance(perFrame); foot != FootType::None) {
            landings.Feet.push_back(foot);
            landings.Frames.push_back(frame);
        }
    }
    return landings;
}

TEST(WalkCycle, FeetLandInTurnOneStepLengthApart) {
    WalkCycle cycle;
    const float perFrame = WalkCycle::StepLength / 4.0f;
    const Landings landings = Walk(cycle, perFrame, 16);
    EXPECT_EQ(landings.Feet,
              (std::vector<FootType>{FootType::Left, FootType::Right, FootType::Left, FootType::Right}));
    EXPECT_EQ(landings.Frames, (std::vector<int>{3, 7, 11, 15}));
}

TEST(WalkCycle, TwiceTheSpeedLandsTwiceAsOften) {
    WalkCycle slow;
    WalkCycle fast;
    // Exact in binary, so that no step is lost to rounding.
    const float perFrame = 1.0f / 32.0f;
    EXPECT_EQ(Walk(slow, perFrame, 640).Feet.size(), 20u);
    EXPECT_EQ(Walk(fast, 2.0f * perFrame, 640).Feet.size(), 40u);
}

TEST(WalkCycle, AStopGivesUpTheStepUnderWayButNotTheTurnOfTheFeet) {
    WalkCycle cycle;
    EXPECT_EQ(cycle.Advance(WalkCycle::StepLength), FootType::Left);
    EXPECT_EQ(cycle.Advance(0.9f * WalkCycle::StepLength), FootType::None);
    cycle.Stop();
    EXPECT_EQ(cycle.Advance(0.9f * WalkCycle::StepLength), FootType::None);
    EXPECT_EQ(cycle.Advance(0.1f * WalkCycle::StepLength), FootType::Right);
    EXPECT_EQ(cycle.Advance(0.0f), FootType::None) << "standing still lands no foot";
}

} // namespace
} // namespace roomfall
