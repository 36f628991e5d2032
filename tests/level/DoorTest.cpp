/*
 * Drives single and double doors in a bare scene by placing the player at chosen z positions and
 * stepping frames, then reads the leaves, the lights, the enabled flag and the level's room count.
 * The fixture wires each door's private fields by name, as content would, and the tests rely on
 * the order in which it adds the children. A door finishes when the player has gone through to its
 * forward side, and a finished door is a disabled component, which is how the tests recognise it.
 */
#include "game/GameComponents.h"
#include "level/DoorDefault.h"
#include "level/DoorDoubleDefault.h"
#include "level/LevelController.h"
#include "level/LevelStage.h"
#include "platform/PlatformComponents.h"
#include "platform/math/Yaw.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneStepping.h"
#include "player/PlayerController.h"
#include "test_support/InMemoryServices.h"
#include "vocabulary/RoomData.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

constexpr glm::vec3 LeafAt{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 LeftAt{-0.5f, 1.0f, 0.0f};
constexpr glm::vec3 RightAt{0.5f, 1.0f, 0.0f};

// Doors at the origin facing +z, with their leaves first and an "on" and an "off" light after
// them, and a player (inactive, so that only its position counts) that starts far behind them.
class DoorTest : public ::testing::Test {
protected:
    DoorTest() : _scene(_services.Services()) {
        RegisterPlatformComponents(_services.Registry());
        RegisterGameComponents(_services.Registry());
        GameObject& player = _scene.CreateObject("Player");
        player.SetActive(false);
        _player = &player.AddComponent<PlayerController>();
        PlayerAt(-10.0f);
    }

    // Gives a reference into the component, so a test can both read and write the field. The
    // qualified call is needed because this member hides the free function of the same name.
    template <class Value> Value& FieldOf(Component& component, const char* name) {
        return roomfall::FieldOf<Value>(_scene, component, name);
    }

    DoorDefault& AddDoor(float yawDegrees = 0.0f) {
        GameObject& object = _scene.CreateObject("Door");
        object.GetTransform().SetRotation(YawRotation(yawDegrees));
        // The leaf must be the first child, because Leaf() reads it back as child 0.
        GameObject& leaf = object.AddChild("Leaf");
        leaf.GetTransform().SetLocalPosition(LeafAt);
        auto& door = object.AddComponent<DoorDefault>();
        FieldOf<Ref<GameObject>>(door, "_door") = &leaf;
        return WithLights(door);
    }

    // Left becomes child 0 and right child 1; the sliding test looks them up by these numbers.
    DoorDoubleDefault& AddDoubleDoor(bool activateRoom = false, bool forkRoom = false) {
        GameObject& object = _scene.CreateObject("DoubleDoor");
        GameObject& left = object.AddChild("Left");
        left.GetTransform().SetLocalPosition(LeftAt);
        GameObject& right = object.AddChild("Right");
        right.GetTransform().SetLocalPosition(RightAt);
        auto& door = object.AddComponent<DoorDoubleDefault>();
        FieldOf<Ref<GameObject>>(door, "_doorL") = &left;
        FieldOf<Ref<GameObject>>(door, "_doorR") = &right;
        FieldOf<bool>(door, "_isActivateRoom") = activateRoom;
        FieldOf<bool>(door, "_isForkRoom") = forkRoom;
        return WithLights(door);
    }

    // A level controller over a one-block bar, entered at its first fork.
    LevelController& AddLevel() {
        LevelController& level = AddSwitchedOffLevel(_scene).Level;
        level.Owner().SetActive(true);
        return level;
    }

    void PlayerAt(float z) { _player->Owner().GetTransform().SetPosition({0.0f, 0.0f, z}); }
    void StepFrames(int count) { StepScene(_scene, count); }

    static glm::vec3 LocalPosition(const GameObject& leaf) { return leaf.GetTransform().LocalPosition(); }
    static GameObject& Leaf(DoorDefault& door) { return door.Owner().Child(0); }
    GameObject& LedOn(DoorDefault& door) { return *FieldOf<Ref<GameObject>>(door, "_ledOn"); }
    GameObject& LedOff(DoorDefault& door) { return *FieldOf<Ref<GameObject>>(door, "_ledOff"); }

    // Declared before the scene, which is built from it: members are initialised in this order and
    // destroyed in reverse.
    InMemoryServices _services;
    Scene _scene;
    PlayerController* _player = nullptr;

private:
    // Runs after the leaves are added, so that the lights take the later child numbers. It returns
    // the door's own type, which lets both kinds of door share it.
    template <class Door> Door& WithLights(Door& door) {
        FieldOf<Ref<GameObject>>(door, "_ledOn") = &door.Owner().AddChild("LedOn");
        FieldOf<Ref<GameObject>>(door, "_ledOff") = &door.Owner().AddChild("LedOff");
        return door;
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(DoorTest, TheLeafSinksWhileThePlayerIsNearAndRisesWhenThePlayerWalksAway) {
    DoorDefault& door = AddDoor();
    StepFrames(10);
    EXPECT_FALSE(door.IsDoorOpen());
    ExpectNear(LocalPosition(Leaf(door)), LeafAt);

    // The opening distance is checked at its edge: 2.9 units away opens the door, 3.0 already
    // shuts it.
    PlayerAt(-2.9f);
    StepFrames(1);
    EXPECT_TRUE(door.IsDoorOpen());
    // The open flag turns in one frame, but the leaf needs more frames to sink to its full depth.
    StepFrames(60);
    ExpectNear(LocalPosition(Leaf(door)), LeafAt - glm::vec3(0.0f, DoorDefault::SinkDepth, 0.0f));

    PlayerAt(-3.0f);
    StepFrames(1);
    EXPECT_FALSE(door.IsDoorOpen());
    StepFrames(20);
    ExpectNear(LocalPosition(Leaf(door)), LeafAt);
}

TEST_F(DoorTest, ADoubleDoorsLeavesSlideOneUnitToEachSide) {
    DoorDoubleDefault& door = AddDoubleDoor();
    PlayerAt(-1.0f);
    StepFrames(60);

    // One unit outwards from the closed places: the left leaf ends at x = -1.5 and the right one
    // at x = 1.5.
    ExpectNear(LocalPosition(door.Owner().Child(0)), LeftAt - glm::vec3(1.0f, 0.0f, 0.0f));
    ExpectNear(LocalPosition(door.Owner().Child(1)), RightAt + glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(DoorTest, ALockedDoorStaysShutWithThePlayerAtItAndOpensTheFrameAfterUnlocking) {
    DoorDefault& door = AddDoor();
    door.LockState(true);
    // The lights follow the lock within the call itself, so they are read before a frame is
    // stepped.
    EXPECT_FALSE(LedOn(door).ActiveSelf());
    EXPECT_TRUE(LedOff(door).ActiveSelf());
    PlayerAt(-0.2f);
    StepFrames(20);
    EXPECT_FALSE(door.IsDoorOpen());
    ExpectNear(LocalPosition(Leaf(door)), LeafAt);

    door.LockState(false);
    EXPECT_TRUE(LedOn(door).ActiveSelf());
    EXPECT_FALSE(LedOff(door).ActiveSelf());
    StepFrames(1);
    EXPECT_TRUE(door.IsDoorOpen());
}

struct PassCase {
    std::string Name;
    // In degrees; at 180 the forward side is -z, so the distances below change sign.
    float Yaw;
    // Where the player stops: on the far side within the pass distance, then one step further.
    float Near;
    float Past;
};

// The player first waits behind the door, then stops 0.45 units past it, then 0.55, and only the
// last finishes the door.
TEST_F(DoorTest, ThePlayerPassesOnlyOnTheForwardSideFartherThanHalfAUnit) {
    const std::vector<PassCase> cases{{"facing +z", 0.0f, 0.45f, 0.55f},
                                      {"facing -z", 180.0f, -0.45f, -0.55f}};
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.Name);
        DoorDefault& door = AddDoor(c.Yaw);
        // Four times the far distance on the back side: -2.2 for the door facing +z and 2.2 for
        // the one facing -z, both near enough to open it. It is set before the first frame, so a
        // door facing -z does not start with the player at -10, which is its forward side.
        PlayerAt(-c.Past * 4.0f);
        StepFrames(30);
        EXPECT_TRUE(door.IsDoorOpen()) << "the back side keeps it open";
        EXPECT_TRUE(door.Enabled()) << "the back side never finishes it";

        PlayerAt(c.Near);
        StepFrames(5);
        EXPECT_TRUE(door.Enabled());

        PlayerAt(c.Past);
        StepFrames(1);
        EXPECT_FALSE(door.Enabled());
        EXPECT_FALSE(LedOn(door).ActiveSelf());
        EXPECT_TRUE(LedOff(door).ActiveSelf());
        PlayerAt(-10.0f);
    }
}

TEST_F(DoorTest, AFinishedDoorShutsAndNeverOpensAgainWithThePlayerAtIt) {
    DoorDefault& door = AddDoor();
    PlayerAt(-1.0f);
    StepFrames(60);
    PlayerAt(1.0f);
    StepFrames(1);
    ASSERT_FALSE(door.Enabled());

    // This close, an unfinished and unlocked door would open.
    PlayerAt(-0.2f);
    StepFrames(40);

    ExpectNear(LocalPosition(Leaf(door)), LeafAt);
    // The closing call goes on repeating although the component is disabled, which is what brings
    // the leaf back up.
    EXPECT_TRUE(door.IsInvoking("DoorClose"));
    EXPECT_FALSE(door.IsInvoking("DoorOpen"));
}

struct FlagsCase {
    std::string Name;
    bool ActivateRoom;
    bool ForkRoom;
    // How far the level's room count rises as this one door is passed.
    int PlacesEntered;
    float FieldOfView;
};

// With both flags set the count rises by two and the fork's field of view is the one that remains,
// which shows that the fork is entered after the room.
TEST_F(DoorTest, PassingADoubleDoorEntersTheRoomAndThenTheForkAsItsFlagsSay) {
    LevelController& level = AddLevel();
    StepFrames(1);
    const float defaultFieldOfView = _player->CameraFoV();
    const std::vector<FlagsCase> cases{{"no flag", false, false, 0, defaultFieldOfView},
                                       {"room", true, false, 1, DoorDefault::RoomFieldOfView},
                                       {"fork", false, true, 1, DoorDoubleDefault::ForkFieldOfView},
                                       {"room then fork", true, true, 2, DoorDoubleDefault::ForkFieldOfView}};
    for (const FlagsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case before may have left its own field of view, which would hide a door that sets
        // none.
        _player->SetCameraFoV(defaultFieldOfView);
        AddDoubleDoor(c.ActivateRoom, c.ForkRoom);
        // The level is shared by the cases and its count keeps growing, so only the difference is
        // compared. Earlier doors stay in the scene, but they are finished and add nothing.
        const int placesBefore = level.RoomCurrent();
        PlayerAt(-1.0f);
        StepFrames(2);
        PlayerAt(1.0f);
        StepFrames(1);

        EXPECT_EQ(level.RoomCurrent() - placesBefore, c.PlacesEntered);
        EXPECT_FLOAT_EQ(_player->CameraFoV(), c.FieldOfView);
        PlayerAt(-10.0f);
        StepFrames(1);
    }
}

TEST_F(DoorTest, ASingleDoorLeavesTheForkToTheDoubleDoor) {
    LevelController& level = AddLevel();
    StepFrames(1);
    DoorDefault& door = AddDoor();
    FieldOf<bool>(door, "_isForkRoom") = true;
    const int placesBefore = level.RoomCurrent();
    PlayerAt(-1.0f);
    StepFrames(2);
    PlayerAt(1.0f);
    StepFrames(1);

    // Proves that the door was passed; otherwise the unchanged count would say nothing about the
    // flag.
    ASSERT_FALSE(door.Enabled());
    EXPECT_EQ(level.RoomCurrent(), placesBefore);
}

} // namespace
} // namespace roomfall
