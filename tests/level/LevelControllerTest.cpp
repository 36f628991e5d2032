/*
 * Tests the level controller on a bare scene: the size of its row, the weighted draw of room
 * kinds, the descent of tunnel, room and fork onto a dock, the walk along the places and the
 * clearing of old pieces. A test makes its kinds with Kind and then calls StartLevel, which hands
 * them to the controller and steps one frame. BuildRoom, ActivateRoom, CompleteRoom and
 * ActivateFork then move the chain on. The controller works on its own copies of the kinds, which
 * Copy looks up, so the authored records stay as they were. The report tests read the same state
 * through MakeRunReport.
 */
#include "level/LevelController.h"

#include "app/RunReport.h"
#include "game/GameComponents.h"
#include "level/LevelBar.h"
#include "level/LevelStage.h"
#include "level/RoomController.h"
#include "level/RoomFree.h"
#include "platform/PlatformComponents.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneStepping.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"
#include "test_support/InMemoryServices.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SavedProgress.h"

#include <deque>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// The three colours differ from each other and from the white of an untouched block, so a block's
// colour alone tells its state.
constexpr glm::vec4 Complete{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 Current{1.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 ForkColour{0.0f, 0.0f, 1.0f, 1.0f};
constexpr glm::vec2 BlockSize{20.0f, 10.0f};
// Where a room's template puts the next fork.
constexpr glm::vec3 ForkAnchor{0.0f, 0.0f, 20.0f};

// Tells whether the object it stands on has been created, so that a test sees when a fork's
// creation handler would have filled its doors.
class CreationProbe : public Behaviour {
public:
    static void Describe(TypeBuilder&) {}
    bool Created() const { return _created; }

protected:
    void OnCreate() override { _created = true; }

private:
    bool _created = false;
};

// Calls back on every physics tick, ahead of the routines that wait for that tick.
class PhysicsTickProbe : public Behaviour {
public:
    // Must be set before the next physics tick, since calling an empty std::function throws.
    std::function<void()> OnTick;

protected:
    void OnPhysicsTick() override { OnTick(); }
};

// A level controller over a level bar with a 20 x 10 template block, a level name label and a
// player standing at the origin (inactive, so that only its position counts), with stand-in
// templates: a tunnel whose last child is its room anchor, a room whose first child is the fork
// anchor 20 ahead, and a fork that notes its creation.
class LevelControllerTest : public ::testing::Test {
protected:
    LevelControllerTest() : _scene(_services.Services()) {
        RegisterPlatformComponents(_services.Registry());
        RegisterGameComponents(_services.Registry());
        _services.Registry().Register<CreationProbe>("CreationProbe");

        _tunnel = std::make_unique<GameObject>("Tunnel");
        _tunnel->AddChild("Walls");
        _tunnel->AddChild("RoomAnchor");
        _room = std::make_unique<GameObject>("Room");
        _room->AddComponent<RoomController>();
        _room->AddChild("ForkAnchor").GetTransform().SetLocalPosition(ForkAnchor);
        _fork = std::make_unique<GameObject>("Fork");
        _fork->AddComponent<CreationProbe>();
    }

    // The qualifier in the body is needed: inside the class the plain name finds this member and
    // not the free function.
    template <class Value> Value& FieldOf(Component& component, const char* name) {
        return roomfall::FieldOf<Value>(_scene, component, name);
    }

    // A room kind of the test, built from the stand-in room template.
    RoomData& Kind(std::string title, float weight, int roomCountMin = 0, int rank = 1) {
        // The deque keeps references to its elements valid when more are added at the end, so a
        // test may hold one kind while it makes the next.
        RoomData& kind = _kinds.emplace_back();
        kind.Title = std::move(title);
        kind.SpawnChance = weight;
        kind.RoomCountMin = roomCountMin;
        kind.Rank = rank;
        // Holds the address of the present room template. A test that replaces _room must do so
        // before it calls this.
        kind.RoomPrefab = TemplateRef(_room.get());
        return kind;
    }

    // Loads the level at `level` with the kinds made so far, in the order made, and steps its
    // first frame.
    LevelController& StartLevel(int level = 1) {
        // The level number has to be in the store before the controller is switched on below,
        // because the row's length, the ranks and the name depend on it.
        _services.Store().SetInt(TotalLevelKey, level);
        _player = &_scene.CreateObject("Player");
        _player->SetActive(false);
        _player->AddComponent<PlayerController>();

        // The level is made switched off so that its fields can be filled first; the controller
        // starts with everything in place when its object is activated.
        const LevelStage stage = AddSwitchedOffLevel(_scene, BlockSize);
        LevelBar& levelBar = stage.Bar;
        FieldOf<glm::vec4>(levelBar, "_colorComplete") = Complete;
        FieldOf<glm::vec4>(levelBar, "_colorCurrent") = Current;
        FieldOf<glm::vec4>(levelBar, "_colorFork") = ForkColour;
        LevelController& level_ = stage.Level;
        FieldOf<TemplateRef>(level_, "_tunnelPrefab") = TemplateRef(_tunnel.get());
        FieldOf<TemplateRef>(level_, "_roomForkPrefab") = TemplateRef(_fork.get());
        auto& list = FieldOf<std::vector<const RoomData*>>(level_, "_roomData");
        // Passes on the addresses of the authored records, so kinds made after this call are not
        // in the level's list.
        for (const RoomData& kind : _kinds) {
            list.push_back(&kind);
        }
        level_.Owner().SetActive(true);
        _level = &level_;
        _bar = &levelBar;
        _name = &stage.Name;
        StepScene(_scene, 1);
        return level_;
    }

    // Builds a room of `kind` on a dock at `dockAt` and steps until it has docked.
    void BuildRoom(RoomData& kind, glm::vec3 dockAt) {
        // Each call makes a dock of its own.
        GameObject& dock = _scene.CreateObject("Dock");
        dock.GetTransform().SetPosition(dockAt);
        // Docking adds three pieces to the list: tunnel, room and fork. Counting from the size
        // before the call lets this work for later rooms too, for example from 3 to 6.
        const std::size_t pieces = _level->ObjectsToDelete().size();
        _level->CreateRoom(kind, dock, nullptr);
        // StepSceneUntil gives -1 when 400 steps were not enough. A failed ASSERT leaves only this
        // helper, and the calling test runs on.
        ASSERT_NE(StepSceneUntil(
                      _scene, [&] { return _level->ObjectsToDelete().size() == pieces + 3; }, 400),
                  -1);
    }

    // Null when no kind of the level has that title.
    RoomData* Copy(const std::string& title) { return _level->GetRoom(title); }
    // The index counts from 0 while RoomCurrent counts from 1, so place 2 is block 1. An index
    // past the row throws.
    glm::vec4 BlockColour(std::size_t index) { return _bar->Blocks().at(index)->Color(); }

    // Declared ahead of _scene, which is constructed from it; members are destroyed in reverse, so
    // the scene goes before its services.
    InMemoryServices _services;
    Scene _scene;
    std::deque<RoomData> _kinds;
    std::unique_ptr<GameObject> _tunnel;
    std::unique_ptr<GameObject> _room;
    std::unique_ptr<GameObject> _fork;
    // This and the two pointers below are null until StartLevel has run, and the helpers
    // dereference them unchecked.
    LevelController* _level = nullptr;
    LevelBar* _bar = nullptr;
    TextLabel* _name = nullptr;
    GameObject* _player = nullptr;
};

struct PlacesCase {
    std::string Name;
    int Level;
    int Places;
};

void PrintTo(const PlacesCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlacesTest : public LevelControllerTest, public ::testing::WithParamInterface<PlacesCase> {};

TEST_P(PlacesTest, OneMoreRoomEveryFourLevels) {
    const PlacesCase& c = GetParam();
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel(c.Level);

    EXPECT_EQ(level.RoomCount(), c.Places);
    EXPECT_EQ(_bar->Blocks().size(), static_cast<std::size_t>(c.Places));
}

// One more room means two more places, the room and the fork after it. The cases fit 11 + 2 *
// ((level - 1) / 4) in whole numbers: level 4 gives 11 + 0, level 5 gives 11 + 2 and level 9 gives
// 11 + 4.
INSTANTIATE_TEST_SUITE_P(Levels, PlacesTest,
                         ::testing::Values(PlacesCase{"Level1", 1, 11}, PlacesCase{"Level4", 4, 11},
                                           PlacesCase{"Level5", 5, 13}, PlacesCase{"Level9", 9, 15}),
                         CaseName{});

TEST_F(LevelControllerTest, TheLevelStartsInTheFirstForkWithARowOfForksAndTallerRooms) {
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel();

    EXPECT_EQ(level.RoomCurrent(), 1);
    EXPECT_EQ(_name->Text(), "Level 1: Fork");
    EXPECT_EQ(BlockColour(0), ForkColour);
    EXPECT_FALSE(_bar->Owner().Child(0).ActiveSelf()) << "the template block is hidden";
    const auto& blocks = _bar->Blocks();
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        // The row alternates and starts with a fork, so odd indices are rooms: 15 high against 10
        // for a fork.
        const float height = index % 2 == 1 ? BlockSize.y * 1.5f : BlockSize.y;
        EXPECT_EQ(blocks[index]->Owner().GetComponent<UiRect>()->Size(), glm::vec2(BlockSize.x, height))
            << "block " << index;
        EXPECT_TRUE(blocks[index]->Owner().ActiveSelf());
    }
    // The row is centred on the template: the middle block stands where the template does.
    EXPECT_EQ(blocks[5]->Owner().GetComponent<UiRect>()->AnchoredPosition(), glm::vec2(0.0f));
    // Of 11 blocks, index 5 has five on either side. Index 4 to its left shows that the row runs
    // from left to right.
    EXPECT_LT(blocks[4]->Owner().GetComponent<UiRect>()->AnchoredPosition().x, 0.0f);
}

struct RankCase {
    std::string Name;
    int Authored;
    int Level;
    int Expected;
};

void PrintTo(const RankCase& c, std::ostream* out) {
    *out << c.Name;
}

class RankTest : public LevelControllerTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankTest, TheLevelsCopyStartsAtTheRankPlusTheLevelMinusOne) {
    const RankCase& c = GetParam();
    const RoomData& authored = Kind("invasion", 5.0f, 0, c.Authored);
    StartLevel(c.Level);

    EXPECT_EQ(Copy("invasion")->Rank, c.Expected);
    EXPECT_EQ(authored.Rank, c.Authored) << "the authored record never changes";
    EXPECT_NE(Copy("invasion"), &authored);
}

// The sum is authored rank + level - 1, and only a sum of exactly 0 is replaced by 1. So -1 at
// level 1 stays -1, -1 at level 2 reaches 0 and becomes 1, and 0 at level 2 is 1 by the sum
// itself.
INSTANTIATE_TEST_SUITE_P(Ranks, RankTest,
                         ::testing::Values(RankCase{"ZeroBecomesOne", 0, 1, 1},
                                           RankCase{"MinusOneStaysAtLevel1", -1, 1, -1},
                                           RankCase{"MinusOneReachingZeroAtLevel2BecomesOne", -1, 2, 1},
                                           RankCase{"OneAtLevel1", 1, 1, 1}, RankCase{"OneAtLevel3", 1, 3, 3},
                                           RankCase{"ZeroAtLevel2", 0, 2, 1}),
                         CaseName{});

struct DrawCase {
    std::string Name;
    float Roll;
    std::string Expected;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.Name;
}

class DrawTest : public LevelControllerTest, public ::testing::WithParamInterface<DrawCase> {};

// Authored lightest first: the draw walks the kinds heaviest first.
TEST_P(DrawTest, TheRollWalksTheWeightsHeaviestFirst) {
    const DrawCase& c = GetParam();
    Kind("light", 2.0f);
    Kind("heavy", 5.0f);
    Kind("middle", 3.0f);
    LevelController& level = StartLevel();

    // 5 + 3 + 2, the weights of the candidates at the first place.
    EXPECT_FLOAT_EQ(level.DrawTotal(), 10.0f);
    ASSERT_NE(level.PickRoom(c.Roll), nullptr);
    EXPECT_EQ(level.PickRoom(c.Roll)->Title, c.Expected);
}

// Heaviest first, the weights split the range into heavy from 0 to below 5, middle from 5 to below
// 8 and light from 8 on. A roll equal to the total still gives the last kind and not null.
INSTANTIATE_TEST_SUITE_P(Rolls, DrawTest,
                         ::testing::Values(DrawCase{"Zero", 0.0f, "heavy"},
                                           DrawCase{"JustBelow5", 4.99f, "heavy"},
                                           DrawCase{"Exactly5", 5.0f, "middle"},
                                           DrawCase{"JustBelow10", 9.99f, "light"},
                                           DrawCase{"OnTheTotal", 10.0f, "light"}),
                         CaseName{});

TEST_F(LevelControllerTest, EqualWeightsKeepTheirListOrder) {
    Kind("first", 3.0f);
    Kind("second", 3.0f);
    LevelController& level = StartLevel();

    // With equal weights the first kind covers 0 to below 3 and the second starts at exactly 3.
    // Ordering the kinds by weight must therefore be stable, or the two could change places.
    EXPECT_EQ(level.PickRoom(2.99f)->Title, "first");
    EXPECT_EQ(level.PickRoom(3.0f)->Title, "second");
}

TEST_F(LevelControllerTest, APlaceWithoutCandidatesTakesTheFirstKindOfTheList) {
    // Both kinds start at place 9 while the level stands at place 1, so neither is a candidate and
    // the draw has nothing to walk.
    Kind("late", 5.0f, 9);
    Kind("later", 5.0f, 9);
    LevelController& level = StartLevel();

    EXPECT_FLOAT_EQ(level.DrawTotal(), 0.0f);
    ASSERT_NE(level.GetRandomRoom(), nullptr);
    EXPECT_EQ(level.GetRandomRoom()->Title, "late");
}

TEST_F(LevelControllerTest, RandomDrawsComeFromTheCandidatesAndReachEachOfThem) {
    Kind("a", 5.0f);
    Kind("b", 3.0f);
    Kind("c", 2.0f);
    // With weight 100 beside a total of 10, this kind would take about ten of every eleven draws
    // if it were wrongly let in, so 300 draws without it are telling.
    Kind("late", 100.0f, 3);
    LevelController& level = StartLevel();

    std::map<std::string, int> drawn;
    for (int draw = 0; draw < 300; ++draw) {
        const RoomData* kind = level.GetRandomRoom();
        ASSERT_NE(kind, nullptr);
        ++drawn[kind->Title];
    }
    EXPECT_EQ(drawn.count("late"), 0u);
    // About 150 draws of a and 60 of c are to be expected, far enough apart for the order to hold
    // although the draws are random.
    EXPECT_GT(drawn["a"], drawn["c"]);
    EXPECT_GT(drawn["c"], 0);
}

// Forks draw their doors when they are built: the fork at place 2 from place 1, the fork at
// place 4 from place 3.
TEST_F(LevelControllerTest, AKindFromPlaceThreeOnIsFirstOfferedAtTheForkAtPlaceFour) {
    Kind("invasion", 5.0f);
    Kind("late", 3.0f, 3);
    LevelController& level = StartLevel();
    ASSERT_EQ(level.RoomCurrent(), 1);
    EXPECT_FLOAT_EQ(level.DrawTotal(), 5.0f) << "drawing the fork at place 2";

    // No room has been built; the two calls just move the place from 1 over 2 to 3. There the
    // minimum of 3 is met, and the total grows from 5 to 5 + 3.
    level.ActivateRoom();
    level.ActivateFork();

    ASSERT_EQ(level.RoomCurrent(), 3);
    EXPECT_FLOAT_EQ(level.DrawTotal(), 8.0f) << "drawing the fork at place 4";
}

TEST_F(LevelControllerTest, GetRoomFindsTheLevelsCopyByItsExactTitle) {
    // The two ranks differ so that the result tells which of the equal titles was found. At level
    // 1 the copies keep their authored ranks.
    Kind("invasion", 5.0f, 0, 2);
    Kind("invasion", 5.0f, 0, 7);
    StartLevel();

    ASSERT_NE(Copy("invasion"), nullptr);
    EXPECT_EQ(Copy("invasion")->Rank, 2) << "the first of that title";
    EXPECT_EQ(Copy("Invasion"), nullptr);
    EXPECT_EQ(Copy("invasion "), nullptr);
}

TEST_F(LevelControllerTest, EnteringDoingAndLeavingARoomMovesAlongTheRow) {
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel();
    BuildRoom(*Copy("invasion"), glm::vec3(0.0f));

    level.ActivateRoom();
    EXPECT_EQ(level.RoomCurrent(), 2);
    EXPECT_EQ(_name->Text(), "Level 1: invasion");
    EXPECT_EQ(BlockColour(1), Current);
    EXPECT_EQ(BlockColour(2), glm::vec4(1.0f)) << "the next fork is untouched";

    // Completing the room recolours its block but leaves the place at 2; it is ActivateFork that
    // moves on to 3.
    level.CompleteRoom();
    EXPECT_EQ(BlockColour(1), Complete);

    level.ActivateFork();
    EXPECT_EQ(level.RoomCurrent(), 3);
    EXPECT_EQ(BlockColour(2), ForkColour);
    EXPECT_EQ(_name->Text(), "Level 1: Fork");
}

TEST_F(LevelControllerTest, EnteringAFreeRoomActivatesItAndItsDoneMarksItsBlock) {
    // The template is replaced before Kind is called, because Kind stores its address.
    _room = std::make_unique<GameObject>("Room");
    _room->AddComponent<RoomFree>();
    _room->AddChild("ForkAnchor").GetTransform().SetLocalPosition(ForkAnchor);
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel();
    BuildRoom(*Copy("invasion"), glm::vec3(0.0f));
    EXPECT_EQ(level.ActiveRoom()->DoneCount(), 0) << "shown but not yet entered";

    level.ActivateRoom();

    // A free room is done as soon as it is entered, so its block turns complete without the test
    // calling CompleteRoom.
    EXPECT_EQ(level.ActiveRoom()->DoneCount(), 1);
    EXPECT_EQ(BlockColour(1), Complete);
}

TEST_F(LevelControllerTest, TheNameCarriesTheLevelNumber) {
    Kind("invasion", 5.0f);
    StartLevel(12);

    EXPECT_EQ(_name->Text(), "Level 12: Fork");
}

// At unit scale the tunnel starts 15 above the dock: 180 ticks of coming down 2 % of the way and
// turning by a degree bring it within 0.4, 7 ticks of closing in by 20 % within 0.1.
TEST_F(LevelControllerTest, TheTunnelComesDownTurningForOneHundredEightyTicksAndClosesInForSeven) {
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel();
    GameObject& dock = _scene.CreateObject("Dock");
    dock.GetTransform().SetPosition({4.0f, 0.0f, -3.0f});
    // The quarter turn of the dock keeps the tunnel's own turning apart from the dock's facing;
    // the angles below are local to the dock.
    dock.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    RoomData& kind = *Copy("invasion");

    level.CreateRoom(kind, dock, nullptr);

    EXPECT_EQ(kind.Rank, 2) << "the room is built one rank above its door";
    ASSERT_EQ(dock.ChildCount(), 1u);
    GameObject& tunnel = dock.Child(0);
    // Follows the templates' child order: the tunnel's second child is the room anchor, which
    // holds the room, and the room's first child is the fork anchor, which holds the fork.
    GameObject& room = tunnel.Child(1).Child(0);
    GameObject& fork = room.Child(0).Child(0);
    // The first step is taken inside CreateRoom, before the scene is stepped: 15 * 0.98 is 14.7.
    EXPECT_NEAR(tunnel.GetTransform().Position().y, 15.0f * 0.98f, 1e-4f);
    EXPECT_FALSE(room.ActiveSelf());
    EXPECT_FALSE(fork.ActiveSelf());
    EXPECT_TRUE(fork.GetComponent<CreationProbe>()->Created()) << "the fork fills its doors when it is built";

    // What the tunnel looks like after each tick, up to the tick it docks in.
    std::vector<float> turned{glm::degrees(glm::angle(tunnel.GetTransform().LocalRotation()))};
    int ticks = 0;
    int dockedAt = -1;
    Ref<GameObject> tunnelRef(tunnel);
    auto& probe = _scene.CreateObject("Probe").AddComponent<PhysicsTickProbe>();
    probe.OnTick = [&] {
        // Later ticks must not overwrite the tick found.
        if (dockedAt != -1) {
            return;
        }
        // The probe runs ahead of the controller's routine and so sees each change one call later.
        // The room docks in tick 187, and the next call finds it done while ticks still reads 187.
        if (level.ObjectsToDelete().size() == 3) {
            dockedAt = ticks;
            return;
        }
        // The first call sees the state that already stands in the list, so it adds nothing.
        if (ticks > 0) {
            turned.push_back(glm::degrees(glm::angle(tunnelRef->GetTransform().LocalRotation())));
        }
        ++ticks;
    };
    ASSERT_NE(StepSceneUntil(
                  _scene, [&] { return dockedAt != -1; }, 400),
              -1);

    // 15 * 0.98^179 is about 0.403 and one tick more gives 0.395, the first value under 0.4. From
    // there 0.8^6 leaves about 0.104 and 0.8^7 about 0.083, the first under 0.1, which makes 180 +
    // 7 ticks.
    EXPECT_EQ(dockedAt, 187);
    EXPECT_NEAR(turned.at(179), 180.0f, 0.01f) << "turning a degree in each of 180 ticks";
    EXPECT_NEAR(turned.at(178), 179.0f, 0.01f);
    EXPECT_NEAR(turned.at(186), 180.0f, 0.01f) << "closing in without turning";
}

TEST_F(LevelControllerTest, ADockedRoomIsToldItsKindAndItsPiecesStandOnTheirOwn) {
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel();
    GameObject& dock = _scene.CreateObject("Dock");
    dock.GetTransform().SetPosition({4.0f, 0.0f, -3.0f});
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    dock.GetTransform().SetRotation(facing);
    RoomData& kind = *Copy("invasion");

    level.CreateRoom(kind, dock, nullptr);
    ASSERT_NE(StepSceneUntil(
                  _scene, [&] { return level.ObjectsToDelete().size() == 3; }, 400),
              -1);

    const auto& pieces = level.ObjectsToDelete();
    std::vector<std::string> names;
    for (const Ref<GameObject>& piece : pieces) {
        names.push_back(piece->Name());
        EXPECT_EQ(piece->Parent(), nullptr);
        EXPECT_TRUE(piece->ActiveSelf());
    }
    // Other tests rely on this order, reading the tunnel, the room and the fork as pieces 0, 1 and
    // 2.
    EXPECT_EQ(names, (std::vector<std::string>{"Tunnel", "Room", "Fork"}));
    EXPECT_EQ(dock.ChildCount(), 0u);
    const Transform& tunnel = pieces[0]->GetTransform();
    EXPECT_NEAR(glm::distance(tunnel.Position(), glm::vec3(4.0f, 0.0f, -3.0f)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(glm::abs(glm::dot(tunnel.Rotation(), facing)), 1.0f, 1e-5f) << "facing the dock's way";
    // The dock faces +x, so the fork anchor 20 ahead of the room lies 20 along +x.
    EXPECT_NEAR(glm::distance(pieces[2]->GetTransform().Position(), glm::vec3(24.0f, 0.0f, -3.0f)), 0.0f,
                1e-4f);
    RoomController* room = level.ActiveRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(&room->Owner(), pieces[1].Get());
    // The room is given the level's copy itself, whose rank has gone from 1 to 2 by then.
    EXPECT_EQ(room->RoomData(), &kind);
    EXPECT_EQ(room->Rank(), 2);
}

TEST_F(LevelControllerTest, EnteringARoomKeepsOnlyTheThreeNewestPieces) {
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel();
    BuildRoom(*Copy("invasion"), glm::vec3(0.0f));
    level.ActivateRoom();
    EXPECT_EQ(level.ObjectsToDelete().size(), 3u) << "nothing to clear at the first room";
    level.ActivateFork();
    // Copied, because the next ActivateRoom takes these three out of the controller's list while
    // the test still has to watch them.
    std::vector<Ref<GameObject>> first = level.ObjectsToDelete();
    BuildRoom(*Copy("invasion"), glm::vec3(0.0f, 0.0f, 40.0f));
    // The list holds six pieces now, oldest first, so the second room's three start at index 3.
    std::vector<Ref<GameObject>> second(level.ObjectsToDelete().begin() + 3, level.ObjectsToDelete().end());

    level.ActivateRoom();

    EXPECT_EQ(level.ObjectsToDelete(), second);
    // The old pieces leave the list at once, but the objects live on for 0.1 s: they still exist
    // after three steps and are gone after five.
    StepScene(_scene, 3);
    EXPECT_TRUE(first[0]) << "destroyed 0.1 s later";
    StepScene(_scene, 2);
    for (const Ref<GameObject>& piece : first) {
        EXPECT_FALSE(piece);
    }
    for (const Ref<GameObject>& piece : second) {
        EXPECT_TRUE(piece);
    }
    // The authored rank 1 is raised once by each of the two builds, on the same copy.
    EXPECT_EQ(Copy("invasion")->Rank, 3) << "chosen twice";
}

TEST_F(LevelControllerTest, PiecesFarFromThePlayerAreHiddenButKeepTheirPlace) {
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel();
    BuildRoom(*Copy("invasion"), glm::vec3(0.0f));
    // A reference to the live list, so the size check below also shows that hiding a piece does
    // not remove it.
    const auto& pieces = level.ObjectsToDelete();

    // The tunnel and room stand at the origin, the fork 20 ahead.
    _player->GetTransform().SetPosition({0.0f, 0.0f, -90.0f});
    StepScene(_scene, 1);
    EXPECT_TRUE(pieces[0]->ActiveSelf());
    EXPECT_TRUE(pieces[1]->ActiveSelf());
    EXPECT_FALSE(pieces[2]->ActiveSelf());
    EXPECT_EQ(pieces.size(), 3u);

    _player->GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
    StepScene(_scene, 1);
    EXPECT_TRUE(pieces[2]->ActiveSelf());
}

// The headless report's level block through a level's first room: built at rank 2 (chosen once),
// entered, done and left.
TEST_F(LevelControllerTest, TheReportFollowsTheChainThroughARoom) {
    Kind("invasion", 5.0f);
    LevelController& level = StartLevel();
    // Makes a new report on each call, since a report made earlier does not follow the level.
    const auto levelReport = [&] {
        return MakeRunReport(_scene, _services.Store(), {}, 0, 0.0, ClearedRoomsTally{})["level"];
    };
    // Fills the row up to the 11 places of level 1, so a test names only the blocks reached so
    // far.
    const auto blocks = [](std::vector<std::string> reached) {
        reached.resize(11, "ahead");
        return nlohmann::json(reached);
    };

    nlohmann::json report = levelReport();
    EXPECT_EQ(report["places"], 11);
    EXPECT_EQ(report["current"], 1);
    EXPECT_EQ(report["name"], "Level 1: Fork");
    EXPECT_EQ(report["rooms"], nlohmann::json::array());
    EXPECT_EQ(report["blocks"], blocks({"fork"}));

    BuildRoom(*Copy("invasion"), glm::vec3(0.0f));
    level.ActivateRoom();
    report = levelReport();
    EXPECT_EQ(report["current"], 2);
    EXPECT_EQ(report["name"], "Level 1: invasion");
    EXPECT_EQ(report["rooms"], nlohmann::json::parse(R"([{"title": "invasion", "rank": 2}])"));
    EXPECT_EQ(report["blocks"], blocks({"fork", "current"}));

    level.CompleteRoom();
    level.ActivateFork();
    report = levelReport();
    EXPECT_EQ(report["current"], 3);
    EXPECT_EQ(report["name"], "Level 1: Fork");
    // The first fork still reads "fork" after it has been left, just like the one the player is in
    // now; the current place tells them apart.
    EXPECT_EQ(report["blocks"], blocks({"fork", "complete", "fork"}));
}

// Rooms cleared away stay in the list, each with the rank it was built with.
TEST_F(LevelControllerTest, TheReportListsEveryRoomBuiltOldestFirst) {
    Kind("invasion", 5.0f);
    Kind("hall", 3.0f, 0, 4);
    LevelController& level = StartLevel();
    for (const char* title : {"invasion", "hall", "invasion"}) {
        // RoomCurrent is 1, 3 and 5 in the three rounds, which puts the docks at 40, 120 and 200
        // and keeps the rooms apart.
        BuildRoom(*Copy(title), glm::vec3(0.0f, 0.0f, 40.0f * static_cast<float>(level.RoomCurrent())));
        level.ActivateRoom();
        level.ActivateFork();
    }

    // The hall goes from 4 to 5. Both invasion rooms share one copy, which stands at 3 in the end,
    // yet the first entry keeps the 2 it was built with.
    EXPECT_EQ(MakeRunReport(_scene, _services.Store(), {}, 0, 0.0, ClearedRoomsTally{})["level"]["rooms"],
              nlohmann::json::parse(R"([{"title": "invasion", "rank": 2}, {"title": "hall", "rank": 5},
                                        {"title": "invasion", "rank": 3}])"));
}

// Nor a level manager: the game's state is null too.
TEST_F(LevelControllerTest, AReportOfASceneWithoutALevelHasANullLevelBlock) {
    // StartLevel is not called, so the scene holds no level controller; the fixture's templates
    // are not part of the scene.
    const nlohmann::json report = MakeRunReport(_scene, _services.Store(), {}, 0, 0.0, ClearedRoomsTally{});

    // Checked first, because operator[] on a const json object needs the key to exist.
    ASSERT_TRUE(report.contains("level"));
    EXPECT_TRUE(report["level"].is_null());
    EXPECT_TRUE(report["state"].is_null());
}

} // namespace
} // namespace roomfall
