/*
 * Checks how rotations are built from a look direction or Euler angles, read back as angles,
 * blended, measured and turned by a limited step. Results are mostly judged by where they send the
 * axes, or against yaw rotations as the reference. Quaternions are compared directly just where an
 * exact result is due, since two opposite signs stand for one rotation.
 */
#include "platform/math/Rotation.h"

#include "platform/math/Angles.h"
#include "platform/math/Yaw.h"

#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

constexpr glm::vec3 Forward(0.0f, 0.0f, 1.0f);
constexpr glm::vec3 Up(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 Right(1.0f, 0.0f, 0.0f);

// The tolerance holds for each component on its own. A NaN component compares as false, so it
// fails the check.
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-5f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
}

// q and -q are the same rotation.
bool SameRotation(glm::quat a, glm::quat b) {
    // For unit quaternions this dot product is the cosine of half the angle between them, so the
    // margin of 1e-5 lets through a difference of about half a degree.
    return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

bool IsFinite(glm::quat q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

TEST(LookRotation, TurnsForwardToTheDirectionAndKeepsUpUp) {
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 1}, {1, 1, 1}, {0, -1, 5}, {-3, 2, -0.5f}};
    for (const glm::vec3 direction : directions) {
        const glm::quat rotation = LookRotation(direction);
        EXPECT_TRUE(Near(rotation * Forward, glm::normalize(direction)))
            << direction.x << direction.y << direction.z;
        // No roll: the right side stays level and the top stays on the upper side.
        EXPECT_NEAR((rotation * Right).y, 0.0f, 1e-6f);
        EXPECT_GT((rotation * Up).y, 0.0f);
    }
}

TEST(LookRotation, GroundDirectionsGiveTheYawRotation) {
    for (const float yaw : {0.0f, 30.0f, 90.0f, 179.0f, 250.0f}) {
        EXPECT_TRUE(SameRotation(LookRotation(DirectionForYaw(yaw)), YawRotation(yaw))) << yaw;
    }
}

TEST(LookRotation, KeepsAnotherUpAsUp) {
    // The up given here is already at right angles to forward, so the top must land on it exactly,
    // within the tolerance.
    const glm::quat rotation = LookRotation(Forward, Right);
    EXPECT_TRUE(Near(rotation * Forward, Forward));
    EXPECT_TRUE(Near(rotation * Up, Right));
}

TEST(LookRotation, ZeroForwardIsTheIdentity) {
    // A zero vector has no direction and normalising it would divide by zero, so the identity is
    // expected, without tolerance.
    EXPECT_EQ(LookRotation(glm::vec3(0.0f)), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(LookRotation, ForwardAlongUpStillLooksThereWithoutNaN) {
    // Each direction is parallel to its up, so their cross product is zero and gives no right
    // side. The roll is then open, and just the forward axis is checked.
    const glm::vec3 directions[] = {{0, 1, 0}, {0, -3, 0}, {0, 0, -2}};
    const glm::vec3 ups[] = {Up, Up, Forward};
    for (int i = 0; i < 3; ++i) {
        const glm::quat rotation = LookRotation(directions[i], ups[i]);
        ASSERT_TRUE(IsFinite(rotation)) << i;
        EXPECT_TRUE(Near(rotation * Forward, glm::normalize(directions[i]))) << i;
    }
}

TEST(EulerDegrees, AppliesZThenXThenY) {
    EXPECT_TRUE(Near(FromEulerDegrees({0, 90, 0}) * Forward, Right));
    EXPECT_TRUE(Near(FromEulerDegrees({90, 0, 0}) * Forward, -Up));
    EXPECT_TRUE(Near(FromEulerDegrees({0, 0, 90}) * Right, Up));
    // z first turns right to up, x then turns up to forward; in any other order right ends elsewhere.
    EXPECT_TRUE(Near(FromEulerDegrees({90, 0, 90}) * Right, Forward));
    // x first sends forward down, and the turn about y leaves a vertical vector alone. With y
    // first, forward would end at the right.
    EXPECT_TRUE(Near(FromEulerDegrees({90, 90, 0}) * Forward, -Up));
}

// The upper end is open: an angle of exactly 360 fails, and so does NaN.
bool InTurnRange(glm::vec3 angles) {
    return glm::all(glm::greaterThanEqual(angles, glm::vec3(0.0f))) &&
           glm::all(glm::lessThan(angles, glm::vec3(360.0f)));
}

TEST(EulerDegrees, ReadsBackTheSameAnglesInZeroToThreeSixty) {
    // x comes back in [0, 90] or [270, 360); these lie there, away from straight up or down.
    const glm::vec3 angles[] = {{0, 0, 0},      {10, 20, 30},   {350, 200, 5}, {80, 359, 179},
                                {275, 90, 270}, {45, 135, 315}, {0, 180, 0},   {5, 0, 355}};
    for (const glm::vec3 expected : angles) {
        const glm::vec3 read = ToEulerDegrees(FromEulerDegrees(expected));
        EXPECT_TRUE(InTurnRange(read));
        for (int axis = 0; axis < 3; ++axis) {
            // Compared as a turn, because an expected 0 may read back as 359.9999, which is a tiny
            // turn away but 360 apart as a number.
            EXPECT_NEAR(DeltaAngle(read[axis], expected[axis]), 0.0f, 1e-3f)
                << expected.x << " " << expected.y << " " << expected.z << " axis " << axis;
        }
    }
    EXPECT_EQ(ToEulerDegrees(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), glm::vec3(0.0f));
}

TEST(EulerDegrees, AnyRotationReadsBackAsAnglesOfTheSameRotation) {
    // These x values leave the range that reading returns, so the angles can't be compared one by
    // one. An x of 116, for instance, comes back as 64 with y and z each half a turn on, which is
    // the same rotation.
    for (float x = -180.0f; x < 540.0f; x += 37.0f) {
        for (float y = -90.0f; y < 400.0f; y += 41.0f) {
            for (float z = 0.0f; z < 360.0f; z += 53.0f) {
                const glm::quat rotation = FromEulerDegrees({x, y, z});
                const glm::vec3 read = ToEulerDegrees(rotation);
                EXPECT_TRUE(InTurnRange(read)) << x << " " << y << " " << z;
                EXPECT_TRUE(SameRotation(FromEulerDegrees(read), rotation)) << x << " " << y << " " << z;
            }
        }
    }
}

TEST(EulerDegrees, StraightUpOrDownPutsTheWholeTurnIntoY) {
    // With x at 90 or 270, y and z turn about the same line, so one angle can carry both: (90, 30,
    // 20) equals (90, 10, 0), and (270, 100, 45) equals (270, 145, 0).
    for (const glm::vec3 angles : {glm::vec3(90, 30, 20), glm::vec3(270, 100, 45), glm::vec3(90, 0, 0)}) {
        const glm::quat rotation = FromEulerDegrees(angles);
        const glm::vec3 read = ToEulerDegrees(rotation);
        EXPECT_NEAR(read.x, angles.x, 1e-2f);
        EXPECT_EQ(read.z, 0.0f);
        EXPECT_TRUE(InTurnRange(read));
        EXPECT_TRUE(SameRotation(FromEulerDegrees(read), rotation));
    }
}

TEST(Slerp, TakesTheShortWayAndClampsTheFraction) {
    const glm::quat a = YawRotation(0.0f);
    const glm::quat b = YawRotation(90.0f);
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), YawRotation(45.0f)));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Slerp(a, b, -1.0f), a));
    // The short way from 0 to 350 is -10, so halfway lies 355, not 175.
    EXPECT_TRUE(SameRotation(Slerp(a, YawRotation(350.0f), 0.5f), YawRotation(355.0f)));
    // -b is the rotation b with the opposite sign. Blending without regard to that would take the
    // long way; 0.4 of 90 must still give 36.
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.4f), YawRotation(36.0f)));
    // For rotations this close the usual formula divides by a sine near zero, so the result must
    // be seen to keep unit length.
    EXPECT_NEAR(glm::length(Slerp(a, YawRotation(0.001f), 0.5f)), 1.0f, 1e-6f);
}

TEST(AngleDegrees, MeasuresTheSmallestTurn) {
    // At 0.01 degrees the cosine of the half angle rounds to 1 in single precision. An angle taken
    // from that cosine would be 0, which misses the tolerance of 1e-3.
    const struct {
        glm::quat A;
        glm::quat B;
        float Expected;
    } cases[] = {
        {YawRotation(0.0f), YawRotation(90.0f), 90.0f},
        {YawRotation(0.0f), YawRotation(270.0f), 90.0f},
        {YawRotation(10.0f), -YawRotation(10.0f), 0.0f},
        {YawRotation(0.0f), YawRotation(180.0f), 180.0f},
        {FromEulerDegrees({90, 0, 0}), YawRotation(0.0f), 90.0f},
        {YawRotation(0.0f), YawRotation(0.01f), 0.01f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AngleDegrees(c.A, c.B), c.Expected, 1e-3f) << c.Expected;
    }
}

TEST(RotateTowards, TurnsByAtMostTheGivenAngle) {
    const glm::quat from = YawRotation(0.0f);
    const glm::quat to = YawRotation(90.0f);
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 30.0f), YawRotation(30.0f)));
    // Reaching the goal, or not turning at all, must give back the very quaternion that went in,
    // so these are exact comparisons.
    EXPECT_EQ(RotateTowards(from, to, 100.0f), to);
    EXPECT_EQ(RotateTowards(from, to, 0.0f), from);
    EXPECT_EQ(RotateTowards(from, to, -10.0f), from);
    // 300 is 60 degrees away going backwards, so 20 degrees towards it ends at 340.
    EXPECT_TRUE(SameRotation(RotateTowards(from, YawRotation(300.0f), 20.0f), YawRotation(340.0f)));
}

} // namespace
} // namespace roomfall
