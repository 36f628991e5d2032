/*
 * Checks the link between a heading in degrees and a direction on the ground, both ways, and the
 * rotation for a heading. One table of headings and directions serves the forward and the reverse
 * test.
 */
#include "platform/math/Yaw.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

constexpr float Diagonal = 0.70710678f;

struct YawCase {
    float Degrees;
    glm::vec3 Direction;
};

constexpr YawCase YawCases[] = {
    {0.0f, {0.0f, 0.0f, 1.0f}},
    {90.0f, {1.0f, 0.0f, 0.0f}},
    {180.0f, {0.0f, 0.0f, -1.0f}},
    {-90.0f, {-1.0f, 0.0f, 0.0f}},
    {270.0f, {-1.0f, 0.0f, 0.0f}},
    {45.0f, {Diagonal, 0.0f, Diagonal}},
    {-135.0f, {-Diagonal, 0.0f, -Diagonal}},
};

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-6f)));
}

TEST(Yaw, ZeroLooksAlongPlusZAndNinetyAlongPlusX) {
    for (const auto& c : YawCases) {
        EXPECT_TRUE(Near(DirectionForYaw(c.Degrees), c.Direction)) << c.Degrees;
        EXPECT_TRUE(Near(YawRotation(c.Degrees) * glm::vec3(0.0f, 0.0f, 1.0f), c.Direction)) << c.Degrees;
    }
}

TEST(Yaw, YawOfReadsTheHeadingBackInTheAtan2Range) {
    for (const auto& c : YawCases) {
        // 270 and -90 share one direction, and atan2 gives angles from -180 to 180, so -90 is read
        // back.
        const float expected = c.Degrees == 270.0f ? -90.0f : c.Degrees;
        EXPECT_NEAR(YawOf(c.Direction), expected, 1e-4f) << c.Degrees;
    }
    // Height plays no part: x and z are equal, hence 45.
    EXPECT_NEAR(YawOf(glm::vec3(2.0f, 7.0f, 2.0f)), 45.0f, 1e-4f);
    // Straight up has no heading, and 0 is expected for it.
    EXPECT_EQ(YawOf(glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f);
}

TEST(Yaw, RotationKeepsTheCharacterUpright) {
    const glm::quat rotation = YawRotation(123.0f);
    EXPECT_TRUE(Near(rotation * glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    EXPECT_NEAR((rotation * glm::vec3(1.0f, 0.0f, 0.0f)).y, 0.0f, 1e-6f);
}

} // namespace
} // namespace roomfall
