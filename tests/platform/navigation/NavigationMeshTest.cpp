/*
 * Checks which ground the navigation world calls walkable and which paths it finds as level pieces
 * are built, moved, joined and destroyed. Tests lay out pieces through the fixture, then ask
 * SamplePosition, FindPath or TileCount. Changes to a piece count from its next build, so tests
 * that alter a piece first add it unbuilt and call Build themselves. After Destroy they step one
 * frame before they look again.
 */
#include "platform/navigation/NavigationFixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace roomfall {
namespace {

class NavigationMeshTest : public NavigationFixture {};

// Whether the segment from a to b passes through the box [min, max] on the ground plane.
bool CrossesBox(glm::vec3 a, glm::vec3 b, glm::vec3 min, glm::vec3 max) {
    // Tests 101 evenly spaced points, so a segment 8 long is checked every 0.08. The strict
    // comparisons let a path run along a face without counting as a crossing.
    for (int step = 0; step <= 100; ++step) {
        glm::vec3 point = a + (b - a) * (static_cast<float>(step) / 100.0f);
        if (point.x > min.x && point.x < max.x && point.z > min.z && point.z < max.z) {
            return true;
        }
    }
    return false;
}

// One probe: where to look, how far the search may reach, and whether it should find ground.
struct SampleCase {
    const char* Name;
    glm::vec3 Point;
    float MaxDistance;
    bool OnMesh;
};

TEST_F(NavigationMeshTest, FloorWithObstacleIsWalkableAroundTheObstacleOnly) {
    AddPiece("Room", {0, 0, 0}, {10, 10}, {{{0, 0.5f, 0}, {2, 1, 2}}});
    EXPECT_GT(World().TileCount(), 0);

    // The obstacle's face is at x = 1 and the floor ends at x = 5. A probe at 1.3 with reach 0.1
    // gets to 1.4 at most, and one at 4.7 gets back to 4.6, so both stay within 0.4 of an edge.
    // Larger reaches there could find real ground and spoil the case.
    const SampleCase cases[] = {
        {"open floor", {3, 0, 3}, 0.3f, true},
        {"just clear of the obstacle and its radius", {1.7f, 0, 0}, 0.3f, true},
        {"inside the obstacle", {0, 0, 0}, 0.3f, false},
        {"within the agent radius of the obstacle", {1.3f, 0, 0}, 0.1f, false},
        {"within the agent radius of the floor's edge", {4.7f, 0, 0}, 0.1f, false},
        {"beyond the floor", {8, 0, 0}, 1.0f, false},
        {"high above the floor", {3, 5, 3}, 1.0f, false},
    };
    for (const SampleCase& sample : cases) {
        SCOPED_TRACE(sample.Name);
        std::optional<glm::vec3> found = World().SamplePosition(sample.Point, sample.MaxDistance);
        EXPECT_EQ(found.has_value(), sample.OnMesh);
        // EXPECT_EQ lets the test go on after a mismatch, so the result is checked again before it
        // is read.
        if (found && sample.OnMesh) {
            EXPECT_NEAR(found->y, 0.0f, 0.1f);
        }
    }
}

TEST_F(NavigationMeshTest, LowObstacleStillCutsTheFloor) {
    // 10 cm high: an agent could step over it, but obstacles are cut out whatever their height.
    AddPiece("Room", {0, 0, 0}, {10, 10}, {{{0, 0.05f, 0}, {2, 0.1f, 2}}});
    EXPECT_FALSE(World().SamplePosition({0, 0, 0}, 0.3f));
    // Ground beside the obstacle shows that the floor was built and the miss at the centre is a
    // cut.
    EXPECT_TRUE(World().SamplePosition({3, 0, 0}, 0.3f));
}

TEST_F(NavigationMeshTest, AnObstacleReachingFarBeyondEveryFloorChangesOnlyTheFloorsTiles) {
    AddPiece("Room", {0, 0, 0}, {10, 10});
    const int floorTiles = World().TileCount();

    // The floor has no area and the obstacle runs 1e9 along z at x = 20, well clear of the room,
    // which ends at x = 5. Work or tiles in proportion to the obstacle's length would show here.
    AddPiece("Wall", {20, 0, 0}, {0, 0}, {{{0, 0.5f, 0}, {1, 1, 1e9f}}});

    EXPECT_EQ(World().TileCount(), floorTiles);
    EXPECT_TRUE(World().SamplePosition({3, 0, 3}, 0.3f));
}

TEST_F(NavigationMeshTest, AFloorBeyondTheMeshsTilesIsAnErrorNotARunawayList) {
    EXPECT_THROW(AddPiece("Continent", {0, 0, 0}, {1e9f, 1e9f}), std::runtime_error);
    // A small floor too far away for a tile number is refused too, instead of losing its tiles.
    EXPECT_THROW(AddPiece("FarIsland", {1e12f, 0, 0}, {10, 10}), std::runtime_error);
}

// A transform for the parent, with world points that lie on and off the floor once it is applied.
struct PlacementCase {
    const char* Name;
    glm::quat Rotation;
    glm::vec3 Scale;
    glm::vec3 Inside;
    glm::vec3 Outside;
};

TEST_F(NavigationMeshTest, FloorFollowsTheWorldPlacementOfItsObject) {
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The quarter turn lays the 20 long side along x, so 8 along x is on the floor and 8 along z
    // is not. The scale widens the half width from 1 to 2 and the half length from 10 to 20:
    // offsets of 1.2 in x and 17 in z are inside only because of it, and 3 in x is still outside.
    const PlacementCase cases[] = {
        {"turned a quarter", quarterTurn, {1, 1, 1}, {20 + 8, 0, 0}, {20, 0, 8}},
        {"scaled twice", glm::quat(1, 0, 0, 0), {2, 1, 2}, {20 + 1.2f, 0, 17}, {20 + 3, 0, 0}},
    };
    for (const PlacementCase& placement : cases) {
        SCOPED_TRACE(placement.Name);
        // A 2 × 20 floor, rotated and scaled by its root's parent.
        GameObject& parent = GetScene().CreateObject("Parent");
        parent.GetTransform().SetPosition({20, 0, 0});
        parent.GetTransform().SetRotation(placement.Rotation);
        parent.GetTransform().SetLocalScale(placement.Scale);
        GameObject& piece = AddPiece("Piece", {0, 0, 0}, {2, 20}, {}, false);
        // With false the piece keeps its local placement and so moves under the parent to x = 20.
        // The build has to follow, as it uses the world placement of that moment.
        piece.SetParent(&parent, false);
        piece.GetComponent<NavigationSurface>()->Build();

        EXPECT_TRUE(World().SamplePosition(placement.Inside, 0.2f));
        EXPECT_FALSE(World().SamplePosition(placement.Outside, 0.2f));

        GetScene().Destroy(parent);
        StepFrames(1);
        // Destroying the parent takes the child's tiles too, which leaves an empty world for the
        // next case.
        EXPECT_EQ(World().TileCount(), 0);
    }
}

TEST_F(NavigationMeshTest, InactiveAndDisabledBoxesAreLeftOut) {
    GameObject& room = AddPiece("Room", {0, 0, 0}, {10, 10}, {{{0, 0.5f, 0}, {2, 1, 2}}}, false);
    room.FindChild("Obstacle")->SetActive(false);
    GameObject& extra = room.AddChild("Extra");
    // This box lies far from the room's own floor, so ground found at x = 20 could come from
    // nowhere else.
    extra.AddComponent<NavigationWalkable>().SetBox({20, -0.25f, 0}, {4, 0.5f, 4});
    extra.GetComponent<NavigationWalkable>()->SetEnabled(false);
    // Built after both switches, because the build reads the active and enabled states.
    room.GetComponent<NavigationSurface>()->Build();

    EXPECT_TRUE(World().SamplePosition({0, 0, 0}, 0.2f));
    EXPECT_FALSE(World().SamplePosition({20, 0, 0}, 1.0f));
}

TEST_F(NavigationMeshTest, FindPathGoesAroundTheObstacle) {
    // A wall across the middle of the room, open at both ends.
    AddPiece("Room", {0, 0, 0}, {12, 12}, {{{0, 1, 0}, {1, 2, 6}}});
    std::vector<glm::vec3> corners;

    ASSERT_TRUE(World().FindPath({-4, 0, 0}, {4, 0, 0}, corners));
    // A straight path has two corners, so a detour needs at least three.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(GroundDistance(corners.front(), {-4, 0, 0}), 0.01f);
    EXPECT_LT(GroundDistance(corners.back(), {4, 0, 0}), 0.01f);
    // The wall spans x from -0.5 to 0.5 and z from -3 to 3. Each leg is tested against it, since
    // good corners alone do not prove that the line between them is clear.
    for (std::size_t corner = 1; corner < corners.size(); ++corner) {
        EXPECT_FALSE(CrossesBox(corners[corner - 1], corners[corner], {-0.5f, 0, -3}, {0.5f, 2, 3}))
            << "segment " << corner;
    }
}

TEST_F(NavigationMeshTest, FindPathFailsOffTheMeshOrBetweenSeparateFloors) {
    AddPiece("Left", {-10, 0, 0}, {6, 6});
    AddPiece("Right", {10, 0, 0}, {6, 6});
    // Starts with a stale point to show that a failed search empties the list.
    std::vector<glm::vec3> corners{{1, 2, 3}};

    EXPECT_FALSE(World().FindPath({-10, 0, 0}, {10, 0, 0}, corners));
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(World().FindPath({-10, 0, 0}, {0, 0, 30}, corners));
    // Both ends are on the left floor, so the failures above come from the gap and the missing
    // ground.
    EXPECT_TRUE(World().FindPath({-11, 0, 0}, {-9, 0, 1}, corners));
}

TEST_F(NavigationMeshTest, PiecesThatTouchJoin) {
    // Tiles are 12.8 m across: one seam lies on a tile edge, the other inside a tile.
    for (float seam : {0.0f, 6.4f}) {
        SCOPED_TRACE(seam);
        // Fork ends at the seam and Tunnel starts there, each 10 long. Without its neighbour, the
        // path has no ground for its far end.
        GameObject& fork = AddPiece("Fork", {seam - 5, 0, 0}, {10, 6});
        std::vector<glm::vec3> corners;
        EXPECT_FALSE(World().FindPath({seam - 8, 0, 0}, {seam + 8, 0, 0}, corners));

        GameObject& tunnel = AddPiece("Tunnel", {seam + 5, 0, 0}, {10, 6});
        EXPECT_TRUE(World().FindPath({seam - 8, 0, 0}, {seam + 8, 0, 0}, corners));
        // A floor's edge normally loses a margin of the agent's radius; where two floors meet,
        // that margin must be gone.
        EXPECT_TRUE(World().SamplePosition({seam, 0, 0}, 0.1f)) << "the seam is walkable";

        GetScene().Destroy(fork);
        GetScene().Destroy(tunnel);
        StepFrames(1);
    }
}

TEST_F(NavigationMeshTest, DestroyedPieceTakesItsNavigationAway) {
    AddPiece("Fork", {-5, 0, 0}, {10, 6});
    GameObject& tunnel = AddPiece("Tunnel", {5, 0, 0}, {10, 6});
    GetScene().Destroy(tunnel);
    StepFrames(1);

    // The reach of 1 covers x from 6 to 8, clear of Fork, which ends at x = 0.
    EXPECT_FALSE(World().SamplePosition({7, 0, 0}, 1.0f));
    EXPECT_TRUE(World().SamplePosition({-7, 0, 0}, 0.1f));
    std::vector<glm::vec3> corners;
    EXPECT_FALSE(World().FindPath({-8, 0, 0}, {8, 0, 0}, corners));
}

TEST_F(NavigationMeshTest, BuildingAgainReplacesThePiecesNavigation) {
    GameObject& piece = AddPiece("Piece", {0, 30, 0}, {6, 6});
    EXPECT_TRUE(World().SamplePosition({0, 30, 0}, 0.1f));

    // Lowered into place, then built where it docked.
    piece.GetTransform().SetPosition({0, 0, 0});
    EXPECT_TRUE(World().SamplePosition({0, 30, 0}, 0.1f)) << "moving alone keeps the old navigation";
    piece.GetComponent<NavigationSurface>()->Build();
    // The old height must be empty: a second build swaps the tiles instead of adding to them.
    EXPECT_FALSE(World().SamplePosition({0, 30, 0}, 1.0f));
    EXPECT_TRUE(World().SamplePosition({0, 0, 0}, 0.1f));
}

TEST_F(NavigationMeshTest, BuildOnStartBuildsOnFirstActivation) {
    GameObject& fork = AddPiece("Fork", {0, 0, 0}, {6, 6}, {}, false);
    auto& surface = *fork.GetComponent<NavigationSurface>();
    // Set while the surface is unbuilt and before the first frame, which is when the flag is acted
    // on.
    SetField(surface, "_buildOnStart", true);
    EXPECT_FALSE(surface.IsBuilt());

    StepFrames(1);
    EXPECT_TRUE(surface.IsBuilt());
    EXPECT_TRUE(World().SamplePosition({0, 0, 0}, 0.1f));
}

TEST_F(NavigationMeshTest, InactivePieceDoesNotBuild) {
    GameObject& piece = AddPiece("Piece", {0, 0, 0}, {6, 6}, {}, false);
    piece.SetActive(false);
    // Calling Build on an inactive piece is allowed and adds no tiles.
    piece.GetComponent<NavigationSurface>()->Build();
    EXPECT_EQ(World().TileCount(), 0);
}

} // namespace
} // namespace roomfall
