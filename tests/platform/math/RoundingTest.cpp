/*
 * Checks rounding to the nearest whole number with ties going to the even one, once with an int
 * result and once with a float. The int form clamps at the limits of int and turns NaN into 0; the
 * float form carries on past them.
 */
#include "platform/math/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace roomfall {
namespace {

TEST(RoundHalfToEven, SendsHalvesToTheEvenNeighbour) {
    const struct {
        float Value;
        int Expected;
    } cases[] = {
        {2.5f, 2},   {3.5f, 4},       {-2.5f, -2}, {-3.5f, -4},
        {0.5f, 0},   {1.5f, 2},       {67.5f, 68}, {42.5f, 42},
        {12.5f, 12}, {2.4999998f, 2}, {2.6f, 3},   {-0.4f, 0},
        {7.0f, 7},   {-7.0f, -7},     {0.0f, 0},   {2147483520.0f, 2147483520},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfToEven(c.Value), c.Expected) << c.Value;
    }
}

TEST(RoundHalfToEven, SaturatesOutsideIntAndMapsNaNToZero) {
    constexpr int Largest = std::numeric_limits<int>::max();
    constexpr int Smallest = std::numeric_limits<int>::min();
    // This is 2^31, one more than the largest int. The next float below it, 2147483520, still fits
    // and is in the table above.
    EXPECT_EQ(RoundHalfToEven(2147483648.0f), Largest);
    EXPECT_EQ(RoundHalfToEven(3e9f), Largest);
    EXPECT_EQ(RoundHalfToEven(-3e9f), Smallest);
    EXPECT_EQ(RoundHalfToEven(-2147483648.0f), Smallest);
    EXPECT_EQ(RoundHalfToEven(std::numeric_limits<float>::infinity()), Largest);
    EXPECT_EQ(RoundHalfToEven(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(RoundHalfToEvenFloat, RoundsTheSameWayBeyondTheRangeOfInt) {
    EXPECT_EQ(RoundHalfToEvenFloat(2.5f), 2.0f);
    EXPECT_EQ(RoundHalfToEvenFloat(-3.5f), -4.0f);
    EXPECT_EQ(RoundHalfToEvenFloat(1e10f), 1e10f);
    // Floats of this size are 0.5 apart, so ties still occur: 4194304.5 goes down to the even
    // number, 4194305.5 up.
    EXPECT_EQ(RoundHalfToEvenFloat(4194304.5f), 4194304.0f);
    EXPECT_EQ(RoundHalfToEvenFloat(4194305.5f), 4194306.0f);
}

} // namespace
} // namespace roomfall
