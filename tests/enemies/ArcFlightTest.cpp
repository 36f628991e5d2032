/*
 * Launches one shot along a short arc and checks it just after launch and again after landing.
 * Each test builds its own flight from the fixture's shot and marker, then calls Fly with the
 * shot's transform once per simulated frame. Fly returns true on landing, and Impact then gives
 * the place of the blast.
 */
#include "enemies/ArcFlight.h"

#include "platform/math/CubicBezierPath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFixture.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

// A shot at 1 unit above the ground whose straight path lands at (0, 0, 3) in three points, with
// a landing marker as its child.
class ArcFlightTest : public SceneFixture {
protected:
    ArcFlightTest() {
        _shot.GetTransform().SetPosition({0, 1, 0});
        _marker.SetParent(&_shot, false);
    }

    ArcFlight MakeFlight(float speed) {
        return ArcFlight(_shot, CubicBezierPath({0, 1, 0}, {0, 1, 1}, {0, 1, 2}, {0, 0, 3}, 3), speed,
                         &_marker, 2.0f, 4.0f);
    }

    Transform& Shot() { return _shot.GetTransform(); }

private:
    GameObject& _shot = GetScene().CreateObject("Shot");
    GameObject& _marker = GetScene().CreateObject("Marker");
};

TEST_F(ArcFlightTest, TheBlastGoesWhereTheShotStartedUntilItReachesAPoint) {
    ArcFlight flight = MakeFlight(0.1f);
    // One step covers 0.1 × 0.1 = 0.01 units, too little to reach a point, so the impact is still
    // the launch position.
    EXPECT_FALSE(flight.Fly(Shot(), 0.1f));
    EXPECT_EQ(flight.Impact(), glm::vec3(0, 1, 0));
    EXPECT_EQ(flight.Marker()->Parent(), nullptr) << "the marker leaves the shot at launch";
}

TEST_F(ArcFlightTest, LandingPutsTheBlastAtTheLastPointAtMarkerHeightAndTheMarkerGrew) {
    ArcFlight flight = MakeFlight(100.0f);
    int frames = 0;
    // The cap of ten frames turns a flight that does not land into a failed check instead of an
    // endless loop.
    while (!flight.Fly(Shot(), 0.1f) && frames < 10) {
        ++frames;
    }
    EXPECT_LT(frames, 10);
    const glm::vec3 impact = flight.Impact();
    EXPECT_NEAR(impact.x, 0.0f, 1e-5f);
    EXPECT_NEAR(impact.z, 3.0f, 1e-5f);
    EXPECT_EQ(impact.y, LandingMarker::Height);
    EXPECT_GT(flight.BlastRadius(), 0.0f);
}

} // namespace
} // namespace roomfall
