/*
 * Drives the game's own level from its first fork through one docked room and into it, checking at
 * each stage what the player can reach over the navigation mesh. Each test starts the session and
 * steps two frames before it reads the fork; the later ones then choose the door with ActivateRoom
 * and step until BuiltRooms is no longer empty. Path queries start at the player's present
 * position, so moving the player changes what PathFromPlayerReaches answers.
 */
#include "flow/GameSessionFixture.h"
#include "level/DoorDefault.h"
#include "level/LevelController.h"
#include "level/RoomController.h"
#include "level/RoomFork.h"
#include "level/RoomUnlockDoor.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/Scene.h"
#include "vocabulary/RoomData.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace roomfall {
namespace {

// The game's own level: its first fork, its tunnel, rooms and forks as the content builds them.
class LevelChainTest : public GameSessionFixture {
protected:
    LevelController& Level() { return *GetScene().FindObjectOfType<LevelController>(); }
    // Searches the scene anew on each call and dereferences the result unchecked, so a fork must
    // exist. Once a second fork has been built, the result depends on the search order.
    RoomFork& FirstFork() { return *GetScene().FindObjectOfType<RoomFork>(); }
    NavigationWorld& Navigation() { return *GetScene().GetSystem<NavigationWorld>(); }
    glm::vec3 PlayerPosition() { return Object("Player").GetTransform().Position(); }

    // Whether a path on the navigation mesh leads from the player to within reach of `goal`.
    bool PathFromPlayerReaches(glm::vec3 goal) {
        // A found path is not enough: its last corner must lie less than 0.6 from the goal, so a
        // path that ends short counts as not reaching it. The empty check has to come before
        // back().
        std::vector<glm::vec3> corners;
        return Navigation().FindPath(PlayerPosition(), goal, corners) && !corners.empty() &&
               glm::distance(corners.back(), goal) < 0.6f;
    }
};

TEST_F(LevelChainTest, TheGameStartsInAForkWhoseOnlyOpenDoorLeadsToTheInvasionAndStandsOnTheMesh) {
    StartSession();
    StepFrames(2);

    ASSERT_EQ(FirstFork().Rooms().size(), 1u);
    const auto& [door, kind] = FirstFork().Rooms().front();
    EXPECT_EQ(kind->Title, "invasion");
    EXPECT_EQ(kind->Rank, 1);
    // The scene's fork is a copy of the fork the level builds, and its one door is the middle one.
    EXPECT_EQ(door->Owner().Parent()->Parent()->Parent(), &FirstFork().Owner().Child(0));
    EXPECT_TRUE(IsActive("Level/FirstFork/Fork/Slot1/Parts/Barrier"));
    EXPECT_TRUE(IsActive("Level/FirstFork/Fork/Slot2/Parts/Barrier"));
    // Probes 1.6 short of the door on the fork's side; the room lies beyond it, towards +z.
    EXPECT_TRUE(PathFromPlayerReaches(door->GetTransform().Position() + glm::vec3(0.0f, 0.0f, -1.6f)));
}

TEST_F(LevelChainTest, TheChosenRoomComesDownWithLooseSidesAndDocksOntoTheMeshWithItsExitLocked) {
    StartSession();
    StepFrames(2);
    FirstFork().ActivateRoom(*FirstFork().Rooms().front().first);
    StepFrames(20);
    // The pointer is kept for the check after docking, when the tunnel has left its slot and this
    // path no longer leads to it.
    GameObject* tunnelWalls = GetScene().Find("Level/FirstFork/Fork/Slot0/Parts/Tunnel/Walls");
    ASSERT_NE(tunnelWalls, nullptr);
    EXPECT_FALSE(tunnelWalls->ActiveSelf()) << "the swinging tunnel pushes nothing";

    // The limit of 400 frames ends the loop if the room never docks; the size check below then
    // fails.
    for (int frame = 0; frame < 400 && Level().BuiltRooms().empty(); ++frame) {
        StepFrames(1);
    }
    ASSERT_EQ(Level().BuiltRooms().size(), 1u);
    RoomController& room = *Level().ActiveRoom();
    EXPECT_TRUE(tunnelWalls->ActiveSelf());
    EXPECT_EQ(room.RoomData()->Title, "invasion");
    // The door offered rank 1, and building the room raises the level's copy of the kind by one.
    EXPECT_EQ(room.RoomData()->Rank, 2);
    // The exit door, the room and the next fork are all reachable over the mesh from the fork.
    const GameObject& exit = *room.Owner().FindChild("ExitDoor");
    EXPECT_TRUE(exit.GetComponent<DoorDefault>()->IsLocked());
    EXPECT_TRUE(PathFromPlayerReaches(exit.GetTransform().Position() + glm::vec3(0.0f, 0.0f, -1.0f)));
    const std::vector<RoomFork*> forks = GetScene().FindObjectsOfType<RoomFork>();
    ASSERT_EQ(forks.size(), 2u);
    EXPECT_TRUE(PathFromPlayerReaches(forks.back()->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 5.0f)));
}

TEST_F(LevelChainTest, PassingTheChosenDoorEntersTheRoomShutsTheTunnelBehindAndTakesTheForkOffTheMesh) {
    StartSession();
    StepFrames(2);
    RoomUnlockDoor& door = *FirstFork().Rooms().front().first;
    // Taken before the door is passed, because entering the room clears this fork away.
    const glm::vec3 forkCentre = FirstFork().GetTransform().Position() + glm::vec3(0.0f, 0.0f, 5.0f);
    FirstFork().ActivateRoom(door);
    for (int frame = 0; frame < 400 && Level().BuiltRooms().empty(); ++frame) {
        StepFrames(1);
    }
    // Shows that the point is reachable beforehand; otherwise the later check that it is not would
    // also pass for a point that was never on the mesh.
    ASSERT_TRUE(PathFromPlayerReaches(forkCentre + glm::vec3(3.0f, 0.0f, 0.0f)));

    // Puts the player 1 beyond the door instead of walking there. The ten frames leave time for
    // the entry and for the delayed removal of the old fork.
    Object("Player").GetTransform().SetPosition(door.GetTransform().Position() + glm::vec3(0.0f, 0.0f, 1.0f));
    StepFrames(10);

    EXPECT_EQ(Level().LevelNameText(), "Level 1: invasion");
    EXPECT_EQ(GetScene().FindObjectsOfType<RoomFork>().size(), 1u);
    EXPECT_FALSE(PathFromPlayerReaches(forkCentre + glm::vec3(3.0f, 0.0f, 0.0f)));
    // A docked tunnel has no parent, so its path starts at its own name.
    EXPECT_TRUE(IsActive("Tunnel/RearGate")) << "the way back over the cleared fork is shut";
}

} // namespace
} // namespace roomfall
