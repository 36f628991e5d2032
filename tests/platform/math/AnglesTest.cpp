/*
 * Checks three functions on angles in degrees against tables of hand-worked turns. Wrapped angles
 * run from 0 up to but not including 360, and a signed turn lies above -180 and up to 180.
 * Stepping follows that signed turn.
 */
#include "platform/math/Angles.h"

#include <cmath>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

TEST(WrapDegrees, BringsAnglesIntoZeroToThreeSixty) {
    // In single precision -1e-6f + 360 rounds to 360, which is outside the range, so 0 is expected
    // there.
    const struct {
        float Degrees;
        float Expected;
    } cases[] = {{0.0f, 0.0f},     {90.0f, 90.0f},  {360.0f, 0.0f}, {725.0f, 5.0f},
                 {-90.0f, 270.0f}, {-720.0f, 0.0f}, {-1e-6f, 0.0f}, {359.5f, 359.5f}};
    for (const auto& c : cases) {
        EXPECT_EQ(WrapDegrees(c.Degrees), c.Expected) << c.Degrees;
    }
    // EXPECT_EQ takes -0 and 0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(WrapDegrees(-0.0f)));
}

TEST(DeltaAngle, IsTheShortestSignedTurn) {
    // A half turn counts as +180 both ways: 0 to -180 and 180 to 0 both give 180.
    const struct {
        float From;
        float To;
        float Expected;
    } cases[] = {
        {0.0f, 90.0f, 90.0f},   {90.0f, 0.0f, -90.0f},     {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f}, {180.0f, 0.0f, 180.0f},    {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f},
        {720.0f, 30.0f, 30.0f}, {-170.0f, 170.0f, -20.0f}, {45.0f, 45.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.From, c.To), c.Expected) << c.From << " -> " << c.To;
    }
}

TEST(MoveTowardsAngle, TurnsTheShortWayAndTakesTheGoalWhenWithinReach) {
    // From 350 to 10 is +20: a step of 5 gives 355, and 30 reaches 10. A goal of 370 comes back as
    // 370, unwrapped.
    const struct {
        float Current;
        float Target;
        float MaxDelta;
        float Expected;
    } cases[] = {
        {0.0f, 90.0f, 30.0f, 30.0f}, {350.0f, 10.0f, 5.0f, 355.0f}, {350.0f, 10.0f, 30.0f, 10.0f},
        {10.0f, 350.0f, 5.0f, 5.0f}, {0.0f, 370.0f, 25.0f, 370.0f}, {0.0f, 90.0f, 0.0f, 0.0f},
        {0.0f, 90.0f, -5.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowardsAngle(c.Current, c.Target, c.MaxDelta), c.Expected)
            << c.Current << " -> " << c.Target << " by " << c.MaxDelta;
    }
}

} // namespace
} // namespace roomfall
