/*
 * Drives one autopilot decision object through a fixed list of health, goal and room situations
 * and checks when it replaces the planned goal with standing in a heal area. The fixture builds
 * rooms with a trigger area each, and the test sets the player's health before every query. Each
 * query passes the room the player is in and the goal planned so far; an empty answer leaves that
 * goal standing.
 */
#include "autoplay/HealSeeking.h"

#include "level/HealArea.h"
#include "level/RoomController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// The arena's player with two rooms, each with a heal area.
class HealSeekingTest : public PlayerArenaTest {
protected:
    GameObject& AddRoomWithHealArea(const std::string& name, glm::vec3 area) {
        GameObject& room = GetScene().CreateObject(name);
        room.AddComponent<RoomController>();
        GameObject& heal = room.AddChild("HealArea");
        heal.GetTransform().SetPosition(area);
        heal.AddComponent<BoxCollider>().SetIsTrigger(true);
        heal.AddComponent<HealArea>();
        return room;
    }

    // Takes the player's health to `health`.
    void HealthTo(float health) {
        // Healing comes before the damage so that a step does not depend on the health the
        // previous one left.
        Player().RestoreHealth(PlayerController::BaseHealth);
        Player().GetDamage(PlayerController::BaseHealth - health);
    }
};

TEST_F(HealSeekingTest, AHurtCharacterOnItsWayOutHealsInItsOwnRoomUntilNearlyWhole) {
    struct Step {
        std::string Name;
        float Health;
        AutopilotGoal::Kind Goal;
        bool InRoom;
        bool Heals;
    };
    StartArena();
    AddRoomWithHealArea("Far", {40.0f, 0.0f, 0.0f});
    const RoomController& room =
        *AddRoomWithHealArea("Here", {3.0f, 0.0f, 2.0f}).GetComponent<RoomController>();
    // One character's steps in turn: healing, once begun, goes on past the share that began it.
    const std::vector<Step> steps{
        {"whole enough", 75.0f, AutopilotGoal::Kind::Walk, true, false},
        {"hurt on its way out", 65.0f, AutopilotGoal::Kind::Walk, true, true},
        {"healing, not yet whole", 90.0f, AutopilotGoal::Kind::Walk, true, true},
        {"nearly whole", 98.0f, AutopilotGoal::Kind::Walk, true, false},
        {"hurt while the room's task goes on", 40.0f, AutopilotGoal::Kind::Hold, true, false},
        {"hurt in a fork", 40.0f, AutopilotGoal::Kind::Walk, false, false},
        {"hurt on its way out again", 40.0f, AutopilotGoal::Kind::Walk, true, true},
    };
    // One object serves all the steps because the answer depends on earlier ones: 90 health heals
    // only since the step at 65 began it, while 75 at the start does not. Reordering the steps
    // changes what they test.
    HealSeeking seeking;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        HealthTo(step.Health);
        // A null room stands for the character being in no room, as in a fork.
        const std::optional<AutopilotGoal> goal = seeking.GoalIn(
            GetScene(), Player(), step.InRoom ? &room : nullptr, {step.Goal, {0.0f, 0.0f, 9.0f}});

        ASSERT_EQ(goal.has_value(), step.Heals);
        if (goal) {
            EXPECT_EQ(goal->Type, AutopilotGoal::Kind::Stand);
            EXPECT_EQ(goal->Point, glm::vec3(3.0f, 0.0f, 2.0f)) << "the area of its own room";
            ASSERT_NE(goal->Box, nullptr);
        }
    }
}

} // namespace
} // namespace roomfall
