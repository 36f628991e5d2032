#include "platform/math/VectorMath.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

struct MoveTowardsCase {
    float Current;
    float Target;
    float MaxDelta;
    float Expected;
};

// A negative step stays put and does not back away from the target: 0 towards 10 by -5 remains 0.
TEST(MoveTowardsFloat, StepsByAtMostMaxDeltaAndNeverOvershoots) {
    const MoveTowardsCase cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},   {10.0f, 0.0f, 3.0f, 7.0f}, {0.0f, 10.0f, 20.0f, 10.0f},
        {-2.0f, -1.5f, 1.0f, -1.5f}, {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 10.0f, 0.0f, 0.0f},
        {0.0f, 10.0f, -5.0f, 0.0f},  {4.0f, 4.0f, -1.0f, 4.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoveTowards(c.Current, c.Target, c.MaxDelta), c.Expected)
            << c.Current << " -> " << c.Target << " by " << c.MaxDelta;
    }
}

TEST(MoveTowardsVector, MovesAlongTheStraightLine) {
    // The line is 5 long, so a step of 2 covers 0.4 of it: 3 * 0.4 = 1.2 and 4 * 0.4 = 1.6.
    const glm::vec3 moved = MoveTowards(glm::vec3(0.0f), glm::vec3(3.0f, 4.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(moved.x, 1.2f);
    EXPECT_FLOAT_EQ(moved.y, 1.6f);
    EXPECT_FLOAT_EQ(moved.z, 0.0f);
}

TEST(MoveTowardsVector, LandsExactlyOnTheTargetInsteadOfOvershooting) {
    const glm::vec3 target(1.0f);
    glm::vec3 scale(0.3f, 0.5f, 0.9f);
    int steps = 0;
    // The loop compares exactly, so it relies on the last step landing on the target. The distance
    // of about 0.866 takes some 35 steps; the cap ends the loop if the value hovers around the
    // target.
    while (scale != target && steps < 100) {
        scale = MoveTowards(scale, target, 0.025f);
        ++steps;
    }
    EXPECT_EQ(scale, target);
    EXPECT_LT(steps, 100);
}

TEST(MoveTowardsVector, ZeroOrNegativeMaxDeltaStaysPut) {
    const glm::vec3 current(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(MoveTowards(current, glm::vec3(5.0f), 0.0f), current);
    EXPECT_EQ(MoveTowards(current, glm::vec3(5.0f), -1.0f), current);
    EXPECT_EQ(MoveTowards(current, current, -1.0f), current);
}

TEST(GroundDistance, MeasuresAcrossTheGroundAndLeavesHeightOut) {
    EXPECT_FLOAT_EQ(GroundDistance(glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(3.0f, 0.0f, 4.0f)), 5.0f);
    EXPECT_FLOAT_EQ(GroundDistance(glm::vec3(1.0f, -7.0f, 2.0f), glm::vec3(4.0f, 9.0f, 6.0f)), 5.0f);
    EXPECT_EQ(GroundDistance(glm::vec3(2.0f, 0.0f, 2.0f), glm::vec3(2.0f, 5.0f, 2.0f)), 0.0f);
}

TEST(Lerp, ClampsTheFraction) {
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 0.3f), 3.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Lerp(8.0f, 0.0f, 0.3f), 5.6f);

    const glm::vec3 a(0.0f, 10.0f, -4.0f);
    const glm::vec3 b(10.0f, 0.0f, 4.0f);
    EXPECT_EQ(Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Lerp(a, b, -1.0f), a);
    EXPECT_TRUE(ApproximatelyEqual(Lerp(a, b, 0.25f), glm::vec3(2.5f, 7.5f, -2.0f)));
}

TEST(ApproximatelyEqual, ComparesSquaredDistanceWithOneInTenBillion) {
    const glm::vec3 origin(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(ApproximatelyEqual(origin, origin));
    EXPECT_TRUE(ApproximatelyEqual(origin, origin + glm::vec3(0.0f, 0.9e-5f, 0.0f)));
    EXPECT_FALSE(ApproximatelyEqual(origin, origin + glm::vec3(0.0f, 1.1e-5f, 0.0f)));
    // Each axis differs by less than 1e-5, but the squares add up to 1.28e-10, over the limit.
    EXPECT_FALSE(ApproximatelyEqual(origin, origin + glm::vec3(0.8e-5f, 0.0f, 0.8e-5f)));
}

} // namespace
} // namespace roomfall
