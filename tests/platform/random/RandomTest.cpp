/*
 * Checks the random generator in three ways: the same seed repeats the same sequence, results keep
 * to their ranges including the ends, and large samples are spread evenly. The statistical tests
 * draw from fixed seeds, so they give the same result on each run and do not fail by chance now
 * and then. Their limits are wide enough for ordinary scatter but not for the skew of a wrong
 * method. Changing how the generator makes its numbers changes the pinned sequence and the two
 * searched seeds, which then have to be found anew.
 */
#include "platform/random/Random.h"

#include <array>
#include <climits>
#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace roomfall {
namespace {

// Seeds whose first Value() is exactly 1 and exactly 0 (found by search).
constexpr std::uint64_t SeedFirstValueOne = 4510158;
// Both seeds belong to the generator as it is now. If seeding or the step from raw bits to a float
// changes, they no longer give these values.
constexpr std::uint64_t SeedFirstValueZero = 7310476;

// Mixes integer, float and sphere draws so that two generators match only if each kind uses up the
// same amount of the sequence. The 50 rounds give 6 numbers each, 300 in all; integers from -100
// to 99 fit a float exactly.
std::vector<float> MixedDraws(Random& random) {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(static_cast<float>(random.Range(-100, 100)));
        draws.push_back(random.Range(-3.0f, 8.0f));
        draws.push_back(random.Value());
        const glm::vec3 onSphere = random.OnUnitSphere();
        draws.insert(draws.end(), {onSphere.x, onSphere.y, onSphere.z});
    }
    return draws;
}

// Sums the squared deviation from an even share, divided by that share: 0 is perfectly even, and
// larger is more uneven. For counts of 30 and 20 in 50 draws the share is 25 and the result 1 + 1
// = 2. The draws must equal the sum of the counts.
template <std::size_t Buckets> double ChiSquare(const std::array<int, Buckets>& counts, int draws) {
    const double expected = static_cast<double>(draws) / Buckets;
    double sum = 0.0;
    for (const int count : counts) {
        sum += (count - expected) * (count - expected) / expected;
    }
    return sum;
}

TEST(Random, SameSeedGivesTheSameSequence) {
    Random first(7);
    Random second(7);
    EXPECT_EQ(MixedDraws(first), MixedDraws(second));

    Random reseeded(99);
    // Uses up part of the sequence first, so Seed has to discard all earlier state to match a
    // fresh generator.
    MixedDraws(reseeded);
    reseeded.Seed(7);
    Random fresh(7);
    EXPECT_EQ(MixedDraws(reseeded), MixedDraws(fresh));

    Random other(8);
    Random again(7);
    EXPECT_NE(MixedDraws(other), MixedDraws(again));
}

TEST(Random, SequenceIsPinnedSoReplaysSurviveRebuilds) {
    Random random(42);
    // Fails when the algorithm changes, and also when Range takes a different number of raw values
    // per call, since later results would shift.
    const int expected[] = {114, 688, 135, 270};
    for (const int value : expected) {
        EXPECT_EQ(random.Range(0, 1000), value);
    }
}

TEST(RandomRange, IntegersStayInTheHalfOpenRangeAndReachBothEnds) {
    const struct {
        int A;
        int B;
    } cases[] = {{0, 10}, {-5, 5}, {-10, -3}, {0, 1}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    Random random(1);
    for (const auto& c : cases) {
        bool sawLowest = false;
        bool sawHighest = false;
        // With at most 10 possible values, 2000 draws make it practically certain that both ends
        // come up.
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.A, c.B);
            ASSERT_GE(value, c.A);
            ASSERT_LT(value, c.B);
            sawLowest = sawLowest || value == c.A;
            sawHighest = sawHighest || value == c.B - 1;
        }
        EXPECT_TRUE(sawLowest) << c.A << ", " << c.B;
        EXPECT_TRUE(sawHighest) << c.A << ", " << c.B;
    }
}

TEST(RandomRange, EmptyIntegerRangeGivesItsStart) {
    Random random(3);
    // An empty or reversed range returns its first argument, even when that is the larger one.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    EXPECT_EQ(random.Range(-1, -4), -1);
}

TEST(RandomRange, FullIntRangeDoesNotOverflow) {
    Random random(5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, too large for an int, so B - A cannot be computed in int.
        const int value = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(RandomRange, LargeIntegerRangesHaveNoModuloBias) {
    // The span is 3 × 2^30: reducing 32 random bits modulo it would make the lowest third come up
    // half of the time instead of a third.
    Random random(11);
    constexpr int Draws = 20000;
    int lowestThird = 0;
    for (int i = 0; i < Draws; ++i) {
        // The lowest third runs from -2^31 up to -2^30, which is 2^30 of the 3 × 2^30 values.
        if (random.Range(INT_MIN, 1 << 30) < -(1 << 30)) {
            ++lowestThird;
        }
    }
    // Ordinary scatter at 20000 draws is about 0.0033, so 0.02 is six times that and still far
    // from the half that bias would give.
    EXPECT_NEAR(static_cast<double>(lowestThird) / Draws, 1.0 / 3.0, 0.02);
}

TEST(RandomRange, IntegersAreRoughlyUniform) {
    Random random(2024);
    constexpr int Draws = 100000;
    std::array<int, 10> counts{};
    for (int i = 0; i < Draws; ++i) {
        ++counts[random.Range(0, 10)];
    }
    // 9 degrees of freedom: a fair source exceeds 30 about once in 2500 seeds.
    EXPECT_LT(ChiSquare(counts, Draws), 30.0);
}

TEST(RandomRange, FloatsStayInTheClosedRange) {
    const struct {
        float A;
        float B;
    } cases[] = {{2.0f, 5.0f}, {-3.0f, -1.0f}, {-1.0f, 1.0f}, {5.0f, 2.0f}, {-0.7f, 7.9f}, {0.0f, 100.0f}};
    Random random(17);
    for (const auto& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const float value = random.Range(c.A, c.B);
            ASSERT_GE(value, std::min(c.A, c.B)) << c.A << ", " << c.B;
            ASSERT_LE(value, std::max(c.A, c.B)) << c.A << ", " << c.B;
        }
    }
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
    // Equal ends must return that very value, even one such as 0.3 that a float holds only
    // approximately.
    EXPECT_EQ(random.Range(0.3f, 0.3f), 0.3f);
}

TEST(RandomRange, FloatsCanComeUpAtEitherEndExactly) {
    EXPECT_EQ(Random(SeedFirstValueOne).Value(), 1.0f);
    EXPECT_EQ(Random(SeedFirstValueZero).Value(), 0.0f);
    // At t = 1, a + (b - a) × t would fall short of b for the middle two: 1.90999985, 0.899999917.
    const struct {
        float A;
        float B;
    } cases[] = {{2.0f, 5.0f}, {0.3f, 1.91f}, {-0.7f, 0.9f}, {3.3f, 0.3f}};
    for (const auto& c : cases) {
        // A new generator is built for each check, because only the first draw after seeding is
        // exactly 1 or 0. For the reversed pair the draw of 1 still gives B, here the smaller end.
        EXPECT_EQ(Random(SeedFirstValueOne).Range(c.A, c.B), c.B);
        EXPECT_EQ(Random(SeedFirstValueZero).Range(c.A, c.B), c.A);
    }
}

TEST(RandomValue, IsRoughlyUniform) {
    Random random(77);
    constexpr int Draws = 100000;
    std::array<int, 10> counts{};
    for (int i = 0; i < Draws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        // A value of exactly 1 would give index 10, past the end, so it is counted in the last
        // bucket.
        ++counts[std::min(static_cast<int>(value * 10.0f), 9)];
    }
    EXPECT_LT(ChiSquare(counts, Draws), 30.0);
}

TEST(RandomShapes, InsideUnitCircleFillsTheDiscEvenly) {
    Random random(5);
    constexpr int Draws = 20000;
    int innerHalfRadius = 0;
    std::array<int, 4> quadrants{};
    for (int i = 0; i < Draws; ++i) {
        const glm::vec2 point = random.InsideUnitCircle();
        ASSERT_LE(glm::length(point), 1.0f);
        innerHalfRadius += glm::length(point) < 0.5f ? 1 : 0;
        // A negative x adds 1 and a negative y adds 2, which numbers the quadrants 0 to 3.
        ++quadrants[(point.x < 0.0f ? 1 : 0) + (point.y < 0.0f ? 2 : 0)];
    }
    // Half the radius holds a quarter of the area. Picking the radius evenly would put half of the
    // points there.
    EXPECT_NEAR(static_cast<double>(innerHalfRadius) / Draws, 0.25, 0.015);
    EXPECT_LT(ChiSquare(quadrants, Draws), 20.0);
}

TEST(RandomShapes, InsideUnitSphereFillsTheBallEvenly) {
    Random random(6);
    constexpr int Draws = 20000;
    int innerHalfRadius = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < Draws; ++i) {
        const glm::vec3 point = random.InsideUnitSphere();
        ASSERT_LE(glm::length(point), 1.0f);
        innerHalfRadius += glm::length(point) < 0.5f ? 1 : 0;
        sum += point;
    }
    // In the ball, half the radius holds an eighth of the volume, 0.5 cubed.
    EXPECT_NEAR(static_cast<double>(innerHalfRadius) / Draws, 0.125, 0.01);
    // The mean of evenly spread points is near the centre; a pull to one side would show here even
    // if the radii were right.
    EXPECT_LT(glm::length(sum / static_cast<float>(Draws)), 0.02f);
}

TEST(RandomShapes, OnUnitSphereGivesUnitVectorsSpreadEvenly) {
    Random random(8);
    constexpr int Draws = 20000;
    int topQuarter = 0;
    glm::vec3 sum(0.0f);
    for (int i = 0; i < Draws; ++i) {
        const glm::vec3 point = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(point), 1.0f, 1e-5f);
        // Evenly spread over the sphere, the height is uniform in [-1, 1].
        topQuarter += point.y > 0.5f ? 1 : 0;
        sum += point;
    }
    EXPECT_NEAR(static_cast<double>(topQuarter) / Draws, 0.25, 0.015);
    // Looser than for the ball, since points on the surface all lie a full radius out and their
    // mean scatters more.
    EXPECT_LT(glm::length(sum / static_cast<float>(Draws)), 0.03f);
}

} // namespace
} // namespace roomfall
