/*
 * Tests the damaging hazards and the heal areas against a real player in the arena: how the room's
 * rank scales them, when their boxes may hit, how their parts move and how well they foresee that
 * movement. A test makes a room with a rank, adds a switched-off hazard, fills its fields and
 * boxes, and only then switches it on, since the first active frame does the set-up. Times are
 * counted in frames of a fortieth of a second, so 40 frames are one second.
 */
#include "level/DangerController.h"
#include "level/DangerLines.h"
#include "level/DangerTurning.h"
#include "level/HealArea.h"
#include "level/RoomController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "vocabulary/RoomData.h"

#include <deque>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Hazards and heal areas beside the arena's player, each in a room of its own rank, with their
// boxes on the ignore-ray layer as the content places them.
class HazardTest : public PlayerArenaTest {
protected:
    // Reaches a private field through the component's registered type. The name must be that of a
    // registered field and Value its type, because the result is used without a check.
    template <class Value> Value& Field(Component& component, const char* name) {
        return GetScene().Registry().TypeOf(component).FindField(name)->Of<Value>(component);
    }

    // A room told a kind of `rank`, at the origin.
    GameObject& AddRoom(int rank) {
        // Growing a deque at its end leaves its elements where they are, so data given to earlier
        // rooms stays valid as more rooms are added.
        RoomData& data = _kinds.emplace_back();
        data.Rank = rank;
        GameObject& room = GetScene().CreateObject("Room" + std::to_string(_kinds.size()));
        room.AddComponent<RoomController>().Init(data);
        return room;
    }

    // A switched-off hazard in `room`, to be given boxes and switched on.
    template <class Hazard> Hazard& AddHazard(GameObject& room) {
        GameObject& object = room.AddChild("Hazard");
        // Switched off before the component is added, so that set-up waits until the test has
        // supplied boxes and fields.
        object.SetActive(false);
        return object.AddComponent<Hazard>();
    }

    // A 1-unit damage box at `position` (world), child of `parent`, added to the hazard's boxes.
    BoxCollider& AddBox(DangerController& hazard, GameObject& parent, glm::vec3 position) {
        GameObject& object = parent.AddChild("Box" + std::to_string(hazard.Collisions().size()));
        object.SetLayer(2);
        // Set in world space after parenting, so the box lands at the given point wherever its
        // parent stands, yet still moves with that parent.
        object.GetTransform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        auto& boxes = Field<std::vector<DangerController::CollisionData>>(hazard, "_collisions");
        boxes.push_back({Ref<BoxCollider>(&box), 0.0f});
        // The reference is to the component and not to the list entry, so it outlives later
        // additions to the list.
        return box;
    }

    // Raised one unit above the player's position, so that the box meets the body and not the
    // floor.
    glm::vec3 OnPlayer() { return PlayerPosition() + glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 AwayFromPlayer() { return PlayerPosition() + glm::vec3(20.0f, 1.0f, 0.0f); }

    // Switches the hazard on and steps its first frame, in which it sets itself up.
    void SwitchOn(Behaviour& hazard) {
        // The set-up frame can already hit: a box placed over the player has done its damage when
        // this returns.
        hazard.Owner().SetActive(true);
        StepFrames(1);
    }

    // Measured from full base health, so it equals the damage taken only while nothing has healed
    // the player.
    float Lost() { return PlayerController::BaseHealth - Player().Health(); }

private:
    std::deque<RoomData> _kinds;
};

TEST_F(HazardTest, DamageAndSpeedGrowWithTheRankOfTheRoom) {
    struct Case {
        int Rank;
        float Damage;
        float Speed;
    };
    StartArena();
    // Each rank adds a tenth of the base damage and a twentieth of the base speed. At rank 5 that
    // is 20 + 5 * 2 = 30 damage and 50 + 5 * 2.5 = 62.5 speed.
    for (const Case& test : std::vector<Case>{{0, 20.0f, 50.0f}, {2, 24.0f, 55.0f}, {5, 30.0f, 62.5f}}) {
        SCOPED_TRACE("rank " + std::to_string(test.Rank));
        DangerController& hazard = AddHazard<DangerController>(AddRoom(test.Rank));
        SwitchOn(hazard);

        EXPECT_TRUE(hazard.IsReady());
        EXPECT_FLOAT_EQ(hazard.Damage(), test.Damage);
        EXPECT_FLOAT_EQ(hazard.Speed(), test.Speed);
    }
}

TEST_F(HazardTest, ABoxOverThePlayerHitsOnceOnEnteringAndThenOncePerInterval) {
    StartArena();
    DangerController& hazard = AddHazard<DangerController>(AddRoom(2));
    AddBox(hazard, hazard.Owner(), OnPlayer());
    SwitchOn(hazard);
    EXPECT_FLOAT_EQ(Lost(), 24.0f);

    // The box waits out a whole second of frames before it may hit again.
    StepFrames(39);
    EXPECT_FLOAT_EQ(Lost(), 24.0f);
    // The second hit is due about 40 frames after the first; a few frames of slack absorb rounding
    // in the summed frame times.
    EXPECT_GE(StepUntil([&] { return hazard.Hits() == 2; }, 3), 0);
    EXPECT_FLOAT_EQ(Lost(), 48.0f);
    // StepUntil gives -1 when the condition is not met within its frames, so no third hit may come
    // this soon after the second.
    EXPECT_EQ(StepUntil([&] { return hazard.Hits() == 3; }, 39), -1);
}

TEST_F(HazardTest, TwoBoxesOverThePlayerHitIndependently) {
    StartArena();
    DangerController& hazard = AddHazard<DangerController>(AddRoom(2));
    AddBox(hazard, hazard.Owner(), OnPlayer());
    BoxCollider& late = AddBox(hazard, hazard.Owner(), AwayFromPlayer());
    SwitchOn(hazard);
    // Ten frames are well inside the first box's one-second wait. A wait shared by both boxes
    // would hold back the second hit.
    StepFrames(10);
    late.Owner().GetTransform().SetPosition(OnPlayer());
    StepFrames(1);

    // The second box hits the moment it reaches the player, though the first has just hit.
    EXPECT_EQ(hazard.Hits(), 2);
    EXPECT_FLOAT_EQ(Lost(), 48.0f);
}

TEST_F(HazardTest, ABoxThatWaitedLongHitsAtOnceButOnlyOnce) {
    StartArena();
    DangerController& hazard = AddHazard<DangerController>(AddRoom(2));
    BoxCollider& box = AddBox(hazard, hazard.Owner(), AwayFromPlayer());
    SwitchOn(hazard);
    // Ten seconds away from the player. The time waited must not be saved up and spent as several
    // hits in a row.
    StepFrames(400);
    EXPECT_EQ(hazard.Hits(), 0);

    box.Owner().GetTransform().SetPosition(OnPlayer());
    StepFrames(1);
    EXPECT_EQ(hazard.Hits(), 1);
    EXPECT_EQ(StepUntil([&] { return hazard.Hits() == 2; }, 39), -1);
}

TEST_F(HazardTest, TheTurningHazardsTurnTheirPartAtTheirSpeed) {
    StartArena();
    // Rank 0 adds nothing to the speed, so the 40 written below is the speed that gets measured.
    GameObject& room = AddRoom(0);
    DangerLineRotatable& bar = AddHazard<DangerLineRotatable>(room);
    DangerRing& ring = AddHazard<DangerRing>(room);
    for (DangerController* hazard : std::vector<DangerController*>{&bar, &ring}) {
        GameObject& part = hazard->Owner().AddChild("Part");
        Field<Ref<GameObject>>(*hazard, "_rotatable") = &part;
        Field<float>(*hazard, "_speed") = 40.0f;
        SwitchOn(*hazard);
        // Read after the set-up frame, so that only the 20 frames below count. The dot product is
        // clamped because rounding could push it just past 1, where acos gives no number.
        const glm::vec3 start = part.GetTransform().Forward();
        StepFrames(20);

        // 40 degrees a second for half a second.
        const float turned =
            glm::degrees(std::acos(std::clamp(glm::dot(start, part.GetTransform().Forward()), -1.0f, 1.0f)));
        EXPECT_NEAR(turned, 20.0f, 0.01f);
    }
}

// Where a hazard foresees a box is where the box stands once that time has passed.
TEST_F(HazardTest, AHazardForeseesWhereItsBoxesWillStand) {
    StartArena();
    GameObject& room = AddRoom(1);
    DangerLineRotatable& bar = AddHazard<DangerLineRotatable>(room);
    DangerRing& ring = AddHazard<DangerRing>(room);
    DangerLines& lines = AddHazard<DangerLines>(room);
    std::vector<std::pair<DangerController*, BoxCollider*>> boxes;
    for (DangerController* turning : std::vector<DangerController*>{&bar, &ring}) {
        GameObject& part = turning->Owner().AddChild("Part");
        part.GetTransform().SetPosition({30.0f, 0.0f, 30.0f});
        Field<Ref<GameObject>>(*turning, "_rotatable") = &part;
        // Three units to the side of the part's centre; a box on the axis would not move when the
        // part turns, and the test would prove nothing.
        boxes.emplace_back(turning, &AddBox(*turning, part, {33.0f, 1.0f, 30.0f}));
    }
    GameObject& line = lines.Owner().AddChild("Line");
    Field<std::vector<DangerLines::LaserData>>(lines, "_lasers").push_back({Ref<GameObject>(&line), false});
    // At this slow speed the line covers only about a quarter of a unit in the time foreseen, far
    // less than the 2.8 to a bound.
    Field<float>(lines, "_speed") = 1.0f;
    boxes.emplace_back(&lines, &AddBox(lines, line, {-30.0f, 1.0f, 30.0f}));
    for (Behaviour* hazard : std::vector<Behaviour*>{&bar, &ring, &lines}) {
        hazard->Owner().SetActive(true);
    }
    // One frame sets up all three hazards, so their speeds are final before anything is foreseen.
    StepFrames(1);
    // A line near the middle of its run does not reach a bound in the time foreseen.
    line.GetTransform().SetLocalPosition(glm::vec3(0.0f));

    // All the forecasts are taken before the scene moves on, so they start from the same moment.
    std::vector<glm::vec3> foreseen;
    for (const auto& [hazard, box] : boxes) {
        foreseen.push_back(hazard->ShapeAfter(*box, 0.25f).Center);
    }
    // Ten frames of a fortieth of a second make the 0.25 seconds foreseen.
    StepFrames(10);
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        SCOPED_TRACE("box " + std::to_string(index));
        EXPECT_LT(glm::distance(foreseen[index], boxes[index].second->WorldShape().Center), 1e-3f);
    }
}

TEST_F(HazardTest, ALineStartsWithinItsBoundsAndTravelsBetweenThemTurningAtEach) {
    struct Case {
        std::string Name;
        float AuthoredX;
    };
    StartArena();
    for (const Case& test :
         std::vector<Case>{{"authored in the middle", 0.0f}, {"authored beyond a bound", 6.0f}}) {
        SCOPED_TRACE(test.Name);
        DangerLines& lines = AddHazard<DangerLines>(AddRoom(0));
        GameObject& line = lines.Owner().AddChild("Line");
        line.GetTransform().SetLocalPosition({test.AuthoredX, 0.0f, 0.0f});
        Field<std::vector<DangerLines::LaserData>>(lines, "_lasers")
            .push_back({Ref<GameObject>(&line), false});
        Field<float>(lines, "_speed") = 4.0f;
        lines.Owner().SetActive(true);
        StepFrames(1);
        // The distance covered in one frame: 4 / 40 = 0.1 at rank 0.
        const float step = lines.Speed() / 40.0f;
        // The start may be shifted from the authored place by up to 2.8, and one frame of travel
        // is added. A line authored at 6 therefore begins between 3.1 and 8.9, still beyond the
        // bound.
        EXPECT_NEAR(line.GetTransform().LocalPosition().x, test.AuthoredX, 2.8f + step);

        // Back inside first, then to and fro between the bounds, passing each by at most a step.
        ASSERT_GE(StepUntil([&] { return std::abs(line.GetTransform().LocalPosition().x) <= 2.8f; }, 400), 0);
        float least = 0.0f;
        float most = 0.0f;
        // At 0.1 a frame this is 40 units of travel, while one trip to and fro takes less than 12,
        // so both bounds are met several times.
        for (int frame = 0; frame < 400; ++frame) {
            StepFrames(1);
            const float x = line.GetTransform().LocalPosition().x;
            least = std::min(least, x);
            most = std::max(most, x);
        }
        // The line turns only once it is past a bound, so it must go beyond 2.8, but by no more
        // than one step: 2.9 here, plus a little for rounding.
        EXPECT_LT(least, -2.8f);
        EXPECT_GE(least, -2.8f - step - 1e-4f);
        EXPECT_GT(most, 2.8f);
        EXPECT_LE(most, 2.8f + step + 1e-4f);
    }
}

TEST_F(HazardTest, AHealAreaHealsThePlayerInItsBoxByItsRoomsRank) {
    struct Case {
        int Rank;
        float PerCheck;
    };
    StartArena();
    // The amount per check is half of the rank plus one, so rank 3 gives (3 + 1) / 2 = 2.
    for (const Case& test : std::vector<Case>{{1, 1.0f}, {3, 2.0f}, {5, 3.0f}}) {
        SCOPED_TRACE("rank " + std::to_string(test.Rank));
        GameObject& area = AddRoom(test.Rank).AddChild("HealArea");
        area.SetActive(false);
        area.SetLayer(2);
        area.GetTransform().SetPosition(PlayerPosition());
        area.AddComponent<BoxCollider>().SetIsTrigger(true);
        HealArea& heal = area.AddComponent<HealArea>();
        // Hurt while the area is still off. The 50 points lost leave room for the largest case,
        // which heals about 33 in all, so the cap does not distort the result.
        Player().GetDamage(50.0f);
        const float hurt = Player().Health();
        area.SetActive(true);
        StepFrames(1);
        EXPECT_FLOAT_EQ(heal.HealPerTick(), test.PerCheck);

        // Ten checks a second, each healing its amount.
        const float afterFirst = Player().Health();
        StepFrames(40);
        // Depending on where the checks fall among the 40 frames, one more or one fewer may be
        // counted, hence a tolerance of one check.
        EXPECT_NEAR(Player().Health() - afterFirst, 10.0f * test.PerCheck, test.PerCheck + 1e-3f);
        EXPECT_GT(afterFirst, hurt);
        Player().RestoreHealth(PlayerController::BaseHealth);
        // Every case puts its area on the player, so an old one left in place would heal along
        // with the next.
        GetScene().Destroy(area);
        StepFrames(1);
    }
}

TEST_F(HazardTest, AHealAreaHealsNeitherAPlayerOutsideItNorWhileTheGameIsPaused) {
    StartArena();
    GameObject& area = AddRoom(1).AddChild("HealArea");
    area.SetLayer(2);
    area.GetTransform().SetPosition(PlayerPosition() + glm::vec3(5.0f, 0.0f, 0.0f));
    area.AddComponent<BoxCollider>().SetIsTrigger(true);
    area.AddComponent<HealArea>();
    Player().GetDamage(50.0f);
    StepFrames(40);
    EXPECT_FLOAT_EQ(Player().Health(), 50.0f);

    area.GetTransform().SetPosition(PlayerPosition());
    // The area now covers the player, so only the stopped time can keep the health at 50.
    GetScene().GetTime().SetTimeScale(0.0f);
    StepFrames(40);
    EXPECT_FLOAT_EQ(Player().Health(), 50.0f);
    GetScene().GetTime().SetTimeScale(1.0f);
    // With time running again the same area heals, which shows that the pause held it back and not
    // its placement.
    StepFrames(40);
    EXPECT_GT(Player().Health(), 50.0f);
}

TEST_F(HazardTest, AHealAreaKeepsAPlayerAtFullHealthAtTheCap) {
    StartArena();
    GameObject& area = AddRoom(3).AddChild("HealArea");
    area.SetLayer(2);
    area.GetTransform().SetPosition(PlayerPosition());
    area.AddComponent<BoxCollider>().SetIsTrigger(true);
    area.AddComponent<HealArea>();
    // Ten checks at 2 points each would carry the health 20 above the base if healing were not
    // capped.
    StepFrames(40);

    EXPECT_FLOAT_EQ(Player().Health(), PlayerController::BaseHealth);
}

} // namespace
} // namespace roomfall
