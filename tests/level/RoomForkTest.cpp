/*
 * Plays a fork of three doors against a real level controller: what the doors offer, how standing
 * in a box chooses one, and what happens once the chosen room is built. The constructor makes the
 * templates and the room kinds, and StartLevel then adds the player, the level and a fork in that
 * order. Tests drive everything by moving the player and stepping frames, and read the result from
 * the fork, its doors and the level. The last test follows the level to its final fork and its
 * finish.
 */
#include "level/RoomFork.h"

#include "flow/LevelManager.h"
#include "game/GameComponents.h"
#include "level/LevelController.h"
#include "level/LevelStage.h"
#include "level/RoomController.h"
#include "level/RoomUnlockDoor.h"
#include "platform/PlatformComponents.h"
#include "platform/graphics/WorldText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneStepping.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"
#include "presentation/InteractBar.h"
#include "presentation/PlayerView.h"
#include "test_support/InMemoryServices.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <deque>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// The stand-here box lies this far in front of each door, on the side the player comes from.
constexpr float BoxAhead = -1.5f;
// Wide enough that a player in one slot's box is far outside the boxes of the others.
constexpr float SlotSpacing = 10.0f;

// A level of three kinds over a one-block bar, a player (inactive, so that only its position
// counts) whose body on the player layer moves with it, an interact bar, and a fork template:
// three slots, each with a barrier and a door part holding a door that faces +z, with its two
// leaves, its lights, its stand-here box, its icon (with a second icon as its child), its rank
// label and, last, the sign that a room has docked. The room template only carries the next
// fork's anchor.
class RoomForkTest : public ::testing::Test {
protected:
    // The order matters: fields are looked up by name in the registry, so the components are
    // registered before the fork template is wired, and Kind refers to the room template, so that
    // is made before the first kind.
    RoomForkTest() : _scene(_services.Services()) {
        RegisterPlatformComponents(_services.Registry());
        RegisterGameComponents(_services.Registry());
        _scene.AddSystem(std::make_unique<PhysicsWorld>());
        _tunnel = std::make_unique<GameObject>("Tunnel");
        _tunnel->AddChild("RoomAnchor");
        _room = std::make_unique<GameObject>("Room");
        _room->AddComponent<RoomController>();
        _room->AddChild("ForkAnchor").GetTransform().SetLocalPosition({0.0f, 0.0f, 40.0f});
        BuildForkTemplate();
        Kind("invasion", 5.0f);
        Kind("swarm", 3.0f);
        Kind("garden", 2.0f);
    }

    template <class Value> Value& FieldOf(Component& component, const char* name) {
        // Written with the namespace, because the member of the same name hides the free function
        // here.
        return roomfall::FieldOf<Value>(_scene, component, name);
    }

    // All kinds share one room template and start at rank 1. The returned reference stays valid
    // while more kinds are added, as a deque does not move its elements when it grows at the end.
    RoomData& Kind(std::string title, float weight) {
        RoomData& kind = _kinds.emplace_back();
        kind.Title = std::move(title);
        kind.Icon = "icon_" + kind.Title;
        kind.SpawnChance = weight;
        kind.Rank = 1;
        kind.RoomPrefab = TemplateRef(_room.get());
        return kind;
    }

    // Loads the scene at `level`: the player, the level, then its first fork, and steps a frame.
    void StartLevel(int level) {
        // Stored before the level is added, so the level finds the number when it is switched on.
        // Changes to _kinds must also come before StartLevel, since the level keeps pointers to
        // its elements.
        _services.Store().SetInt(TotalLevelKey, level);
        AddPlayer();
        AddLevel();
        _fork = _scene.Instantiate(*_forkTemplate).GetComponent<RoomFork>();
        // The fork needs a frame to draw its rooms and set up its doors; the tests read them
        // straight afterwards.
        StepScene(_scene, 1);
    }

    // Moves two objects, because the player's position is read from the inactive player while the
    // boxes sense the separate physics body. Moving just one would leave them in different places.
    void PlayerAt(glm::vec3 position) {
        _player->Owner().GetTransform().SetPosition(position);
        _body->GetTransform().SetPosition(position);
    }
    // Where the player stands in slot `slot`'s box.
    static glm::vec3 InBox(int slot) { return {SlotSpacing * static_cast<float>(slot), 0.0f, BoxAhead}; }

    RoomUnlockDoor& Door(int slot) {
        return *_fork->Owner().Child(slot).GetComponentInChildren<RoomUnlockDoor>(true);
    }
    // Follows the order in which BuildForkTemplate adds the children: slot, its "Parts", then the
    // barrier first and the door part second. Adding a child ahead of them would shift these
    // indices.
    static GameObject& Barrier(RoomFork& fork, int slot) {
        return fork.Owner().Child(slot).Child(0).Child(0);
    }
    static GameObject& DoorPart(RoomFork& fork, int slot) {
        return fork.Owner().Child(slot).Child(0).Child(1);
    }
    GameObject& Box(RoomUnlockDoor& door) { return FieldOf<Ref<BoxCollider>>(door, "_collider")->Owner(); }
    GameObject& Icon(RoomUnlockDoor& door) { return FieldOf<Ref<WorldText>>(door, "_icon")->Owner(); }
    WorldText& Rank(RoomUnlockDoor& door) { return *FieldOf<Ref<WorldText>>(door, "_rank"); }
    // Relies on AddDoor adding the "Connected" object after every other child of the door.
    static GameObject& ConnectedSign(RoomUnlockDoor& door) {
        return door.Owner().Child(door.Owner().ChildCount() - 1);
    }
    bool BarShown() { return _fill->Owner().ActiveSelf(); }
    std::vector<std::string> OfferedTitles() {
        std::vector<std::string> titles;
        // The offers are in slot order, and barred slots have none: the first fork of the game
        // gives a list of one.
        for (const auto& offer : _fork->Rooms()) {
            titles.push_back(offer.second->Title);
        }
        return titles;
    }

    // Declared before the scene, which is built from these services and so must be destroyed
    // before them.
    InMemoryServices _services;
    Scene _scene;
    std::deque<RoomData> _kinds;
    std::unique_ptr<GameObject> _tunnel;
    std::unique_ptr<GameObject> _room;
    std::unique_ptr<GameObject> _forkTemplate;
    // Plain pointers to objects the scene owns. They are null until StartLevel has run, so Door,
    // BarShown and OfferedTitles must not be used before it.
    PlayerController* _player = nullptr;
    GameObject* _body = nullptr;
    Image* _fill = nullptr;
    LevelController* _level = nullptr;
    RoomFork* _fork = nullptr;

private:
    void BuildForkTemplate() {
        _forkTemplate = std::make_unique<GameObject>("Fork");
        auto& fork = _forkTemplate->AddComponent<RoomFork>();
        // The slots go in before the finish, so that child 0, 1 and 2 of the fork are the slots.
        for (int slot = 0; slot < RoomFork::SlotCount; ++slot) {
            GameObject& slotObject = _forkTemplate->AddChild("Slot");
            slotObject.GetTransform().SetLocalPosition({SlotSpacing * static_cast<float>(slot), 0.0f, 0.0f});
            GameObject& parts = slotObject.AddChild("Parts");
            GameObject& barrier = parts.AddChild("Barrier");
            barrier.SetActive(false);
            AddDoor(parts.AddChild("DoorPart"), barrier);
        }
        GameObject& finish = _forkTemplate->AddChild("Finish");
        finish.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
        // Starts hidden; the tests expect it to be shown on the level's last fork and to stay
        // hidden on an ordinary one.
        finish.SetActive(false);
        FieldOf<Ref<GameObject>>(fork, "_finish") = &finish;
    }

    // Wires every reference of the door by field name. A misspelt name would not be caught when
    // compiling, only when the fixture runs.
    void AddDoor(GameObject& doorPart, GameObject& barrier) {
        GameObject& object = doorPart.AddChild("Door");
        auto& door = object.AddComponent<RoomUnlockDoor>();
        FieldOf<bool>(door, "_isActivateRoom") = true;
        FieldOf<Ref<GameObject>>(door, "_doorL") = &object.AddChild("Left");
        FieldOf<Ref<GameObject>>(door, "_doorR") = &object.AddChild("Right");
        FieldOf<Ref<GameObject>>(door, "_ledOn") = &object.AddChild("LedOn");
        FieldOf<Ref<GameObject>>(door, "_ledOff") = &object.AddChild("LedOff");
        GameObject& box = object.AddChild("Box");
        // The box is a child of the door, so its place is relative to the door and moves along
        // with each slot.
        box.GetTransform().SetLocalPosition({0.0f, 0.0f, BoxAhead});
        auto& collider = box.AddComponent<BoxCollider>();
        collider.SetSize({2.0f, 2.0f, 1.0f});
        FieldOf<Ref<BoxCollider>>(door, "_collider") = &collider;
        GameObject& icon = object.AddChild("Icon");
        // The second icon is a child of the first, so hiding the icon's object hides both, and the
        // tests reach it as Child(0).
        FieldOf<Ref<WorldText>>(door, "_floorIcon") = &icon.AddChild("Second").AddComponent<WorldText>();
        FieldOf<Ref<WorldText>>(door, "_icon") = &icon.AddComponent<WorldText>();
        FieldOf<Ref<WorldText>>(door, "_rank") = &object.AddChild("Rank").AddComponent<WorldText>();
        // Has to remain the last child added, as ConnectedSign looks for it at the end.
        GameObject& connected = object.AddChild("Connected");
        connected.SetActive(false);
        FieldOf<Ref<GameObject>>(door, "_docked") = &connected;
        FieldOf<Ref<GameObject>>(door, "_barrier") = &barrier;
        FieldOf<Ref<GameObject>>(door, "_doorPart") = &doorPart;
    }

    void AddPlayer() {
        GameObject& bar = _scene.CreateObject("InteractBar");
        GameObject& fill = bar.AddChild("Fill");
        fill.AddComponent<UiRect>();
        _fill = &fill.AddComponent<Image>();
        auto& interact = bar.AddComponent<InteractBar>();
        FieldOf<Ref<Image>>(interact, "_bar") = _fill;

        GameObject& player = _scene.CreateObject("Player");
        // Switched off before the PlayerController is added, so the controller does not run and
        // only its position and its view matter.
        player.SetActive(false);
        _player = &player.AddComponent<PlayerController>();
        FieldOf<Ref<InteractBar>>(player.AddComponent<PlayerView>(), "_interactBar") = &interact;
        _body = &_scene.CreateObject("PlayerBody");
        // The layer marks this sphere as the player's body for the doors' boxes.
        _body->SetLayer(Layers::Player);
        _body->AddComponent<SphereCollider>().SetRadius(0.3f);
        // Far behind the boxes at z -1.5, so no choice begins until a test moves the player.
        PlayerAt({0.0f, 0.0f, -20.0f});
    }

    void AddLevel() {
        LevelController& level = AddSwitchedOffLevel(_scene).Level;
        FieldOf<TemplateRef>(level, "_tunnelPrefab") = TemplateRef(_tunnel.get());
        FieldOf<TemplateRef>(level, "_roomForkPrefab") = TemplateRef(_forkTemplate.get());
        // Holds pointers into _kinds. A test that removes a kind does so before the level is
        // started, or one of them would dangle.
        auto& list = FieldOf<std::vector<const RoomData*>>(level, "_roomData");
        for (const RoomData& kind : _kinds) {
            list.push_back(&kind);
        }
        // Switched on last, when the templates and the kinds are all in place.
        level.Owner().SetActive(true);
        _level = &level;
    }
};

TEST_F(RoomForkTest, TheFirstForkOfTheGameOpensOnlyTheInvasionDoor) {
    StartLevel(1);

    EXPECT_EQ(OfferedTitles(), std::vector<std::string>{"invasion"});
    EXPECT_FALSE(Barrier(*_fork, 0).ActiveSelf());
    EXPECT_TRUE(DoorPart(*_fork, 0).ActiveSelf());
    // A slot without an offer swaps its parts: the barrier is shown and the door part is hidden.
    for (int slot : {1, 2}) {
        EXPECT_TRUE(Barrier(*_fork, slot).ActiveSelf()) << slot;
        EXPECT_FALSE(DoorPart(*_fork, slot).ActiveSelf()) << slot;
    }
    EXPECT_EQ(Icon(Door(0)).GetComponent<WorldText>()->Text(), "icon_invasion");
    EXPECT_EQ(Icon(Door(0)).Child(0).GetComponent<WorldText>()->Text(), "icon_invasion");
    EXPECT_EQ(Rank(Door(0)).Text(), "rank 1");
}

TEST_F(RoomForkTest, LaterLevelsOfferThreeDifferentKindsWithTheirRanks) {
    // Hides the rank of "garden", which is the third kind made by the constructor.
    _kinds[2].IsHideRank = true;
    StartLevel(3);

    std::vector<std::string> titles = OfferedTitles();
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"garden", "invasion", "swarm"}));
    for (int slot = 0; slot < RoomFork::SlotCount; ++slot) {
        EXPECT_FALSE(Barrier(*_fork, slot).ActiveSelf()) << slot;
        RoomUnlockDoor& door = Door(slot);
        const RoomData& offered = *_fork->Rooms().at(static_cast<std::size_t>(slot)).second;
        // All kinds begin at rank 1, yet at level 3 they are offered at rank 3. The text is set
        // even for the kind that hides its rank; just the label's object is switched off.
        EXPECT_EQ(Rank(door).Text(), "rank 3") << slot;
        EXPECT_EQ(Rank(door).Owner().ActiveSelf(), !offered.IsHideRank) << offered.Title;
    }
}

TEST_F(RoomForkTest, SkewedWeightsStillOfferThreeDifferentKinds) {
    // One kind a hundred times as likely as either other: a redraw that gives up after a number of
    // tries keeps the heavy kind on a second door for some seeds.
    _kinds[0].SpawnChance = 100.0f;
    // With weights 100, 1 and 1 the first kind takes about 98 of every 100 free draws, so a second
    // and a third door nearly always hit a kind already taken unless it is left out.
    _kinds[1].SpawnChance = 1.0f;
    _kinds[2].SpawnChance = 1.0f;
    StartLevel(2);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the new fork is made, so each pass draws from a known state. The level
        // stays the same and a fresh fork is added every time.
        _scene.Services().Rng.Seed(seed);
        _fork = _scene.Instantiate(*_forkTemplate).GetComponent<RoomFork>();
        StepScene(_scene, 1);

        std::vector<std::string> titles = OfferedTitles();
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, (std::vector<std::string>{"garden", "invasion", "swarm"}));
    }
}

TEST_F(RoomForkTest, ALevelWithTwoKindsBarsTheThirdDoor) {
    // Drops "garden" while nothing points to it yet.
    _kinds.pop_back();
    StartLevel(2);

    std::vector<std::string> titles = OfferedTitles();
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"invasion", "swarm"}));
    EXPECT_FALSE(Barrier(*_fork, 1).ActiveSelf());
    // Two kinds fill the first two slots, and the third is barred rather than given a kind twice.
    EXPECT_TRUE(Barrier(*_fork, 2).ActiveSelf());
    EXPECT_FALSE(DoorPart(*_fork, 2).ActiveSelf());
}

TEST_F(RoomForkTest, StandingInTheBoxFillsTheChoiceInOneAndAQuarterSecondsAndLeavingStartsItOver) {
    StartLevel(2);
    RoomUnlockDoor& door = Door(1);
    PlayerAt(InBox(1));
    StepScene(_scene, 48);
    // 48 frames add up to 0.96, which is 0.02 a frame, and the choice must not be complete yet:
    // the bar is shown and the box is still on.
    EXPECT_NEAR(door.ProgressTotal(), 0.96f, 1e-4f);
    EXPECT_TRUE(BarShown());
    EXPECT_TRUE(Box(door).ActiveSelf());

    // Three units further back is clear of the box, which is 1 deep, even with the body's radius
    // of 0.3.
    PlayerAt(InBox(1) + glm::vec3(0.0f, 0.0f, -3.0f));
    StepScene(_scene, 1);
    EXPECT_EQ(door.ProgressTotal(), 0.0f);
    // The progress is lost within one frame, while the bar is given a few more to disappear.
    StepScene(_scene, 4);
    EXPECT_FALSE(BarShown());

    PlayerAt(InBox(1));
    // Counts from the return into the box. Had the earlier 48 frames been kept, the choice would
    // come far too early. The tolerance is one frame, as the time can only be met on a whole
    // frame, plus a little for rounding.
    const int frames = StepSceneUntil(
        _scene, [&] { return !Box(door).ActiveSelf(); }, 100);
    EXPECT_NEAR(static_cast<double>(frames) * TestFrameDelta, 1.25, TestFrameDelta + 1e-6);
}

TEST_F(RoomForkTest, AChoiceShutsTheOtherDoorsAndTheChosenOneOpensOnceItsRoomDocks) {
    StartLevel(2);
    RoomUnlockDoor& chosen = Door(1);
    const RoomData& kind = *_fork->Rooms().at(1).second;
    // Copied now, so the comparison after the build uses the rank the door showed at the time of
    // the choice.
    const int shownRank = kind.Rank;
    PlayerAt(InBox(1));
    // The chosen door's box switching off is the sign that the choice is complete.
    ASSERT_NE(StepSceneUntil(
                  _scene, [&] { return !Box(chosen).ActiveSelf(); }, 100),
              -1);

    // The chosen door must stay enabled, since it still has to open when the room docks; the other
    // two are finished at once.
    EXPECT_TRUE(chosen.Enabled());
    EXPECT_TRUE(Icon(chosen).ActiveSelf());
    for (int slot : {0, 2}) {
        RoomUnlockDoor& other = Door(slot);
        EXPECT_FALSE(Box(other).ActiveSelf()) << slot;
        EXPECT_FALSE(Icon(other).ActiveSelf()) << slot;
        EXPECT_FALSE(other.Enabled()) << slot;
    }
    EXPECT_FALSE(chosen.IsDoorOpen());

    ASSERT_NE(StepSceneUntil(
                  _scene, [&] { return _level->BuiltRooms().size() == 1; }, 400),
              -1);
    EXPECT_EQ(_level->BuiltRooms().front().Title, kind.Title);
    // The room is built one rank above the one on the label, the same step that the content rules
    // use for a kind's lowest rank.
    EXPECT_EQ(_level->BuiltRooms().front().Rank, shownRank + 1);
    EXPECT_TRUE(chosen.IsDoorOpen());
    EXPECT_TRUE(ConnectedSign(chosen).ActiveSelf());
    // The fork the player stands in joins the pieces, ahead of the tunnel, room and next fork.
    EXPECT_EQ(_level->ObjectsToDelete().size(), 4u);
    EXPECT_EQ(_level->ObjectsToDelete().front().Get(), &_fork->Owner());

    // One unit beyond the door, on the far side from the box. Walking through finishes the door
    // and moves the level on to its second room.
    PlayerAt(chosen.Owner().GetTransform().Position() + glm::vec3(0.0f, 0.0f, 1.0f));
    StepScene(_scene, 1);
    EXPECT_FALSE(chosen.Enabled());
    EXPECT_EQ(_level->RoomCurrent(), 2);
}

TEST_F(RoomForkTest, TheForkBuiltWithTheLastRoomIsBarredAndItsFinishWinsOnce) {
    StartLevel(2);
    _scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    // Skips ahead to two short of the room count, so that the next choice builds the last room.
    // The loop ends because ActivateFork raises RoomCurrent.
    while (_level->RoomCurrent() < _level->RoomCount() - 2) {
        _level->ActivateFork();
    }
    PlayerAt(InBox(0));
    ASSERT_NE(StepSceneUntil(
                  _scene, [&] { return _level->BuiltRooms().size() == 1; }, 500),
              -1);

    const std::vector<RoomFork*> forks = _scene.FindObjectsOfType<RoomFork>();
    // The starting fork and the one built with the room. The code below relies on the newer one
    // being last in the list.
    ASSERT_EQ(forks.size(), 2u);
    RoomFork& last = *forks.back();
    for (int slot = 0; slot < RoomFork::SlotCount; ++slot) {
        EXPECT_TRUE(Barrier(last, slot).ActiveSelf()) << slot;
        EXPECT_FALSE(DoorPart(last, slot).ActiveSelf()) << slot;
    }
    GameObject& finish = *FieldOf<Ref<GameObject>>(last, "_finish");
    ASSERT_TRUE(finish.ActiveSelf());
    EXPECT_FALSE(FieldOf<Ref<GameObject>>(*_fork, "_finish")->ActiveSelf());

    // Exactly one unit in front of the finish is not close enough, and 0.9 is.
    PlayerAt(finish.GetTransform().Position() + glm::vec3(0.0f, 0.0f, -1.0f));
    StepScene(_scene, 5);
    EXPECT_FALSE(last.IsFinish());
    PlayerAt(finish.GetTransform().Position() + glm::vec3(0.0f, 0.0f, -0.9f));
    // Stays for 30 frames, many more than needed, so that a win counted on every frame would show
    // below as a higher level or more reports.
    StepScene(_scene, 30);
    EXPECT_TRUE(last.IsFinish());
    // The level started at 2, so a single win stores 3.
    EXPECT_EQ(_services.Store().GetInt(TotalLevelKey), 3);
    EXPECT_EQ(_services.Analytics().Reports().size(), 1u);
}

} // namespace
} // namespace roomfall
