/*
 * Checks two ways of writing a float as text. One gives the fewest digits that read back as the
 * same float, without an exponent; the other rounds to one decimal and does use an exponent for a
 * very large value. Tables pin exact strings, and a sweep parses the first kind back.
 */
#include "platform/math/NumberText.h"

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
    // Factors of 1.37 cross fifteen powers of ten in about 110 rounds. The third sample lies one
    // or two floats above the first, so neighbours must get different texts.
    for (float value = 1e-6f; value < 1e9f; value *= 1.37f) {
        for (const float sample : {value, -value, value + value * 1e-7f}) {
            const std::string text = ShortestText(sample);
            EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
            EXPECT_EQ(std::strtof(text.c_str(), nullptr), sample) << text;
        }
    }
}

TEST(DamageText, RoundsToOneDecimalWithTiesToEven) {
    // 12.25f and 7.25f are exact ties and go to the even digit. 0.15f lies just above its decimal
    // and goes up, 99.95f just below and goes down. -0.04f must not come out as "-0".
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
