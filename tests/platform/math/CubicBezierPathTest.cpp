#include "platform/math/CubicBezierPath.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace roomfall {
namespace {

const glm::vec3 P0(0.0f, 0.0f, 0.0f);
const glm::vec3 P1(0.0f, 0.0f, 1.0f);
const glm::vec3 P2(5.0f, 15.0f, 5.0f);
const glm::vec3 P3(10.0f, 0.0f, 20.0f);

// The curve worked out in double precision, to compare the single-precision points with.
glm::dvec3 Exact(double t) {
    const double u = 1.0 - t;
    return u * u * u * glm::dvec3(P0) + 3.0 * u * u * t * glm::dvec3(P1) + 3.0 * u * t * t * glm::dvec3(P2) +
           t * t * t * glm::dvec3(P3);
}

TEST(CubicBezierPath, PointsStartOneStepAlongTheCurveAndEndAtTheLastControlPoint) {
    const CubicBezierPath path(P0, P1, P2, P3, 4);

    ASSERT_EQ(path.Count(), 4u);
    const double parameters[] = {0.25, 0.5, 0.75, 1.0};
    for (std::size_t point = 0; point < path.Count(); ++point) {
        const glm::dvec3 expected = Exact(parameters[point]);
        EXPECT_NEAR(path[point].x, expected.x, 1e-5) << point;
        EXPECT_NEAR(path[point].y, expected.y, 1e-5) << point;
        EXPECT_NEAR(path[point].z, expected.z, 1e-5) << point;
    }
    EXPECT_NE(path[0], P0);
    EXPECT_EQ(path.Last(), P3);
}

TEST(CubicBezierPath, TheParameterIsARunningSingleSum) {
    // Thirty steps of 1/30 in single precision add up to 1.00000036, not 1: the last point lies
    // just past the last control point, at that sum.
    float sum = 0.0f;
    for (int step = 0; step < 30; ++step) {
        sum += 1.0f / 30.0f;
    }
    ASSERT_NE(sum, 1.0f);

    const CubicBezierPath path(P0, P1, P2, P3, 30);

    EXPECT_EQ(path.Last(), CubicBezierPath::PointAt(sum, P0, P1, P2, P3));
    EXPECT_NE(path.Last(), P3);
}

TEST(CubicBezierPath, HoldsUpToItsCapacityOfPointsAndRefusesMore) {
    EXPECT_EQ(CubicBezierPath(P0, P1, P2, P3, CubicBezierPath::MaxPoints).Last(),
              CubicBezierPath::PointAt(1.0f, P0, P1, P2, P3));
    EXPECT_THROW(CubicBezierPath(P0, P1, P2, P3, CubicBezierPath::MaxPoints + 1), std::invalid_argument);
}

} // namespace
} // namespace roomfall
