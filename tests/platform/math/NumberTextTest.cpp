/*
 * Checks the functions that turn numbers into text and the one that widens a float by way of its
 * shortest decimal. The shortest and exact forms must read back as the same number; the rounded
 * and damage forms give up digits for a short display. Tables pin the chosen digits, signs and
 * notation, and loops over many sizes of float check the way back.
 */
#include "platform/math/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

namespace roomfall {
namespace {

TEST(ShortestText, WritesTheShortestPlainDecimalThatReadsBack) {
    const struct {
        float Value;
        const char* Expected;
    } cases[] = {
        {12.9f, "12.9"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {1e-7f, "0.0000001"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {0.3f + 0.6f, "0.90000004"},
        {16777216.0f, "16777216"},
        {1e10f, "10000000000"},
        // Zeros would be no shorter than the exact digits of a large float.
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::denorm_min(), "0.000000000000000000000000000000000000000000001"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestText(c.Value), c.Expected);
    }
}

TEST(ShortestText, ReadsBackAsTheSameFloat) {
    for (float value = 1e-6f; value < 1e9f; value *= 1.37f) {
        // Adding a ten-millionth of the value lands a float or two above it, so close neighbours
        // must also get texts that tell them apart.
        for (const float sample : {value, -value, value + value * 1e-7f}) {
            const std::string text = ShortestText(sample);
            EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), sample) << text;
        }
    }
}

TEST(ExactText, WritesTheShortestTextThatReadsBackPlainOrWithAnExponent) {
    const struct {
        double Value;
        const char* AsDouble;
        const char* AsFloat;
    } cases[] = {
        {0.1, "0.1", "0.1"},
        {100.0, "100", "100"},
        {2.5e-5, "2.5e-05", "2.5e-05"},
        {1e20, "1e+20", "1e+20"},
        {-0.0, "-0", "-0"},
        {1.0 / 3.0, "0.3333333333333333", "0.33333334"},
        {std::numeric_limits<double>::infinity(), "inf", "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExactText(c.Value), c.AsDouble);
        EXPECT_EQ(ExactText(static_cast<float>(c.Value)), c.AsFloat) << c.AsDouble;
    }
    EXPECT_EQ(ExactText(static_cast<double>(0.1f)), "0.10000000149011612")
        << "a widened float keeps its exact value";
}

TEST(ShortestDecimal, WidensAFloatToTheDoubleItsTextShows) {
    EXPECT_EQ(ShortestDecimal(0.1f), 0.1);
    EXPECT_EQ(ShortestDecimal(12.9f), 12.9);
    EXPECT_EQ(ShortestDecimal(0.025f), 0.025);
    // Negative and positive zero compare equal, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(ShortestDecimal(-0.0f)));
    for (float value = 1e-6f; value < 1e9f; value *= 1.37f) {
        EXPECT_EQ(static_cast<float>(ShortestDecimal(value)), value) << value;
    }
}

TEST(RoundedText, RoundsToTheDecimalsAndDropsTrailingZeros) {
    const struct {
        double Value;
        int Decimals;
        const char* Expected;
    } cases[] = {
        {2.5, 3, "2.5"},    {2.9996, 3, "3"}, {1234.5678, 1, "1234.6"}, {0.125, 2, "0.12"}, {-0.0001, 2, "0"},
        {-1.25, 1, "-1.2"}, {7.0, 0, "7"},    {10.0, 2, "10"},          {0.5, -1, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundedText(c.Value, c.Decimals), c.Expected) << c.Value << " to " << c.Decimals;
    }
    // The largest doubles have 309 digits before the point, and the text holds all of them.
    EXPECT_EQ(RoundedText(std::numeric_limits<double>::max(), 4).size(), 309u);
    EXPECT_EQ(RoundedText(std::numeric_limits<double>::lowest(), 4).substr(0, 4), "-179");
    // One more than for the largest double, for the minus sign.
    EXPECT_EQ(RoundedText(std::numeric_limits<double>::lowest(), 4).size(), 310u);
}

TEST(DamageText, RoundsToOneDecimalWithTiesToEven) {
    const struct {
        float Damage;
        const char* Expected;
    } cases[] = {
        {12.5f, "12.5"},
        {12.0f, "12"},
        {12.25f, "12.2"},
        {12.35f, "12.4"}, // 12.35f is a bit above
        {7.25f, "7.2"},
        {0.25f, "0.2"},
        {0.15f, "0.2"},
        {123.45f, "123.4"}, // 123.45f is a bit below
        {99.95f, "99.9"},
        {3.0f, "3"},
        {0.0f, "0"},
        {-0.04f, "0"},
        {1234567.75f, "1234567.8"},
        {0.04f, "0"},
        {1.073741824e16f, "1.073741824e+16"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DamageText(c.Damage), c.Expected) << c.Damage;
    }
}

} // namespace
} // namespace roomfall
