/*
 * Checks how a room's exit door answers to the player's position and to the room being done. The
 * fixture holds one door and one player; Build links the door to a room, and the tests then move
 * the player and step frames. Kills finish a room, which unlocks the door, and the player's
 * nearness opens it. Walking past an open door finishes it and disables it, while a locked one
 * stays enabled.
 */
#include "enemies/EnemyArena.h"
#include "enemies/EnemyController.h"
#include "level/DoorDoubleDefault.h"
#include "level/RoomController.h"
#include "level/RoomFree.h"
#include "level/RoomSurvive.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"
#include "vocabulary/RoomData.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace roomfall {
namespace {

// The player starts at z 0, so positions below 6 are in front of the door and those above are past
// it.
constexpr float DoorZ = 6.0f;

// The arena's room with an exit door 6 ahead of the target, facing on, and a player (inactive,
// so that only its position counts) that the door watches.
class RoomExitDoorTest : public EnemyArena {
protected:
    RoomExitDoorTest() {
        _kind.Rank = 1;
        GameObject& player = GetScene().CreateObject("Player");
        player.SetActive(false);
        player.AddComponent<PlayerController>();
        _player = &player;
        PlayerAt(0.0f);
        GameObject& door = GetScene().CreateObject("ExitDoor");
        door.GetTransform().SetPosition({0.0f, 0.0f, DoorZ});
        door.AddChild("Left");
        door.AddChild("Right");
        // The scene owns the door and the player; the fixture keeps plain pointers to them for as
        // long as the scene lasts.
        _door = &door.AddComponent<DoorDoubleDefault>();
        Field<Ref<GameObject>>(*_door, "_doorL") = &door.Child(0);
        Field<Ref<GameObject>>(*_door, "_doorR") = &door.Child(1);
    }

    template <class Value> Value& Field(Component& component, const char* name) {
        return GetScene().Registry().TypeOf(component).FindField(name)->Of<Value>(component);
    }

    // Gives the room the exit door and tells it its kind, as the level does when building it.
    void Build(RoomController& room) {
        Field<Ref<DoorDefault>>(room, "_lockDoor") = _door;
        room.Init(_kind);
    }

    // Walks up to the door from behind and then a step past it.
    void WalkThroughTheDoor() {
        // Stands at z 5 for ten frames, so that an unlocked door has time to open, and then at z
        // 7, which is past it.
        PlayerAt(DoorZ - 1.0f);
        StepFrames(10);
        PlayerAt(DoorZ + 1.0f);
        StepFrames(2);
    }

    void PlayerAt(float z) { _player->GetTransform().SetPosition({0.0f, 0.0f, z}); }

    RoomData _kind;
    GameObject* _player = nullptr;
    DoorDoubleDefault* _door = nullptr;
};

TEST_F(RoomExitDoorTest, ADoorReachedWhileEnemiesRemainStaysLockedUntilTheLastIsKilled) {
    Build(Room());
    // Placed well away from the door, so the enemy stays out of the way of the walk.
    RecordingEnemy& enemy = Spawn(Kind("Grunt"), {10.0f, 0.0f, -10.0f});
    StepFrames(2);
    ASSERT_TRUE(_door->IsLocked());

    WalkThroughTheDoor();
    EXPECT_FALSE(_door->IsDoorOpen());
    EXPECT_TRUE(_door->Enabled()) << "a locked door is not finished by walking at it";

    // Back in front before the kill: the door has to open because it was unlocked, with the player
    // already waiting there.
    PlayerAt(DoorZ - 1.0f);
    enemy.GetDamage(1e6f, false);
    ASSERT_NE(StepUntil([&] { return Room().DoneCount() == 1; }, 200), -1);
    EXPECT_FALSE(_door->IsLocked());
    // The unlocking comes with the kill, but the door looks for the player in its own update, one
    // frame later.
    StepFrames(1);
    EXPECT_TRUE(_door->IsDoorOpen());
    WalkThroughTheDoor();
    EXPECT_FALSE(_door->Enabled());
}

TEST_F(RoomExitDoorTest, AFreeRoomUnlocksItsExitDoorTheMomentThePlayerWalksIn) {
    GameObject& object = GetScene().CreateObject("FreeRoom");
    RoomFree& room = object.AddComponent<RoomFree>();
    Build(room);
    EXPECT_TRUE(_door->IsLocked());

    room.Activate();

    // No frame is stepped since Activate, so the unlocking has to happen inside that call.
    EXPECT_FALSE(_door->IsLocked());
    EXPECT_EQ(room.DoneCount(), 1);
}

TEST_F(RoomExitDoorTest, ReachingTheLockedDoorOfASurvivalRoomRemovesItsBarAndKillsStillFinishIt) {
    GameObject& object = GetScene().CreateObject("Survival");
    object.SetActive(false);
    object.AddComponent<EnemyController>();
    RoomSurvive& room = object.AddComponent<RoomSurvive>();
    GameObject& bar = object.AddChild("ProgressBar");
    bar.AddComponent<UiRect>();
    Field<Ref<Slider>>(room, "_progressBar") = &bar.AddComponent<Slider>();
    Field<std::vector<const EnemyData*>>(room, "_enemyDatas") = {&Kind("Grunt")};
    // Keeps the room's budget so small that a single enemy uses it up, since the test kills one
    // body and then expects the room to be done.
    Field<float>(room, "_totalHealth") = 1.0f;
    Build(room);
    object.SetActive(true);
    room.Activate();
    ASSERT_NE(StepUntil([&] { return room.QueuedCount() == 0; }, 200), -1);
    // The reference turns false once the slider is destroyed, so the removal can be tested without
    // touching a dead object.
    Ref<Slider> progress(room.ProgressBar());
    ASSERT_TRUE(progress);

    // At z 4.5 the bar must stay and at 5.1 it must go, so the reach of the door ends between 1.5
    // and 0.9 units.
    PlayerAt(DoorZ - 1.5f);
    StepFrames(2);
    EXPECT_TRUE(progress) << "not yet at the door";
    PlayerAt(DoorZ - 0.9f);
    StepFrames(2);
    EXPECT_FALSE(progress);
    EXPECT_TRUE(_door->IsLocked());
    EXPECT_FALSE(_door->IsDoorOpen());

    GameObject* body = nullptr;
    // Keeps the last root object with the name, or null when there is none, which the assertion
    // below catches.
    for (const auto& root : GetScene().Roots()) {
        body = root->Name() == "GruntBody" ? root.get() : body;
    }
    ASSERT_NE(body, nullptr);
    room.Owner().GetComponent<EnemyController>()->GetEnemy(*body)->GetDamage(1e6f, false);
    ASSERT_NE(StepUntil([&] { return room.DoneCount() == 1; }, 200), -1);
    EXPECT_FALSE(_door->IsLocked());
}

} // namespace
} // namespace roomfall
