/*
 * Checks when a chest opens, what it drops and how its lid moves. The arena scene gets a pickup
 * spawner and a room holding one chest, and the room is initialised with a rank that scales the
 * drops. Tests bring the chest to the player rather than the reverse, step frames, and then read
 * the spawner's tallies and pickups or the lid's transform. A frame lasts a fortieth of a second,
 * which the frame counts rely on.
 */
#include "progression/Chest.h"

#include "level/RoomController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Rotation.h"
#include "platform/scene/Scene.h"
#include "player/PlayerArena.h"
#include "progression/PickableController.h"
#include "vocabulary/RoomData.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

struct RollCase {
    float Roll;
    float Chance;
    bool Drops;
};

TEST(ChestRollTest, OnlyARollBelowTheChanceDrops) {
    // Half of the cases set a roll against an equal chance, since that boundary is where a
    // comparison that let equality through would give a different answer.
    const RollCase cases[] = {{99.99f, 100.0f, true}, {100.0f, 100.0f, false}, {1.0f, 1.0f, false},
                              {1.0f, 0.5f, false},    {49.9f, 50.0f, true},    {50.0f, 50.0f, false}};
    for (const RollCase& c : cases) {
        EXPECT_EQ(Chest::RollDrops(c.Roll, c.Chance), c.Drops) << c.Roll << " against " << c.Chance;
    }
}

// A chest turned a quarter to the right (its right is -z) in a room, well away from the player.
class ChestTest : public PlayerArenaTest {
protected:
    static constexpr glm::vec3 Away{10.0f, 0.0f, 0.0f};

    void StartWithChest(int rank) {
        // The scene's JSON is edited before the arena starts. The spawner gets prefabs for just
        // the three types in the chest's drop list.
        StartArena([](nlohmann::json& scene) {
            nlohmann::json& spawner = ArenaComponent(scene, "Pickables", "PickableController");
            spawner["_coinPrefab"] = "CashPickup";
            spawner["_hpPrefab"] = "HealthPickup";
            spawner["_XPPrefab"] = "XPPickup";
            scene["objects"].push_back(nlohmann::json::parse(R"({
              "name": "Room",
              "components": [{"type": "RoomController"}],
              "children": [{
                "name": "Chest",
                "position": [10, 0, 0],
                "rotation": [0, 90, 0],
                "components": [{
                  "type": "Chest",
                  "_lid": "Room/Chest/Lid",
                  "_openState": "Room/Chest/Open",
                  "_drop": [
                    {"Type": "Cash", "Chance": 100, "Value": 2},
                    {"Type": "Health", "Chance": 100, "Value": 0},
                    {"Type": "XP", "Chance": 1, "Value": 5}
                  ]
                }, {"type": "HitFlash", "_seconds": 0.25}],
                "children": [
                  {"name": "Lid", "position": [0, 0.6, 0], "children": [
                    {"name": "LidTop", "components": [{"type": "MeshRenderer"}]}
                  ]},
                  {"name": "Open", "active": false, "position": [0, 0.8, 0.3]}
                ]
              }]
            })"));
        });
        // The rank has to be in the data before Init hands it to the room, as the number of rolls
        // depends on it.
        _data.Rank = rank;
        Object("Room").GetComponent<RoomController>()->Init(_data);
    }
    PickableController& Spawner() { return *GetScene().FindObjectOfType<PickableController>(); }
    // A type that was not created has no tally, so a missing entry counts as 0 and a test can ask
    // for it without a failed lookup.
    int Created(PIckableType type) {
        const auto& tallies = Spawner().Tallies();
        const auto found = tallies.find(type);
        return found == tallies.end() ? 0 : found->second.Created;
    }
    GameObject& ChestObject() { return Object("Room/Chest"); }
    void MoveChestTo(glm::vec3 position) { ChestObject().GetTransform().SetPosition(position); }

private:
    RoomData _data;
};

TEST_F(ChestTest, APlayerCloseByOpensTheChestOnceForItsRanksDropsScatteredAlongItsRight) {
    StartWithChest(12);
    StepFrames(5);
    EXPECT_FALSE(Object("Room/Chest/Open").ActiveSelf());

    MoveChestTo(PlayerPosition() + glm::vec3(3.9f, 0.0f, 0.0f));
    // Read after the move, because Open is a child of the chest and travels with it. The quarter
    // turn carries its local 0.3 along z over to x, so the centre lies 4.2 from the player along
    // x.
    const glm::vec3 centre = Object("Room/Chest/Open").GetTransform().Position();
    StepFrames(1);

    EXPECT_TRUE(Object("Room/Chest/Open").ActiveSelf());
    // Rank 12: value 2 rolls three times, value 0 once; a chance of 1 never drops.
    EXPECT_EQ(Created(PIckableType::Cash), 3);
    EXPECT_EQ(Created(PIckableType::Health), 1);
    EXPECT_EQ(Created(PIckableType::XP), 0);
    // The drops take their height from the template, not from the centre, which lies 0.8 above the
    // chest's origin.
    const float height =
        GetScene().Services().Content.FindTemplate("CashPickup")->GetTransform().LocalPosition().y;
    for (const Pickable& pickup : Spawner().Pickables()) {
        // The chest's right is -z, so the scatter shows in z while x stays on the centre.
        const glm::vec3 at = pickup.Transform->GetTransform().Position();
        EXPECT_NEAR(at.x, centre.x, 1e-4f);
        EXPECT_NEAR(at.z, centre.z, Chest::ScatterHalfWidth + 1e-4f);
        EXPECT_FLOAT_EQ(at.y, height);
    }

    // Leaving and coming back drops nothing more.
    MoveChestTo(Away);
    StepFrames(2);
    MoveChestTo(PlayerPosition() + glm::vec3(2.0f, 0.0f, 0.0f));
    StepFrames(2);
    EXPECT_EQ(Created(PIckableType::Cash), 3);
    EXPECT_EQ(Created(PIckableType::Health), 1);
}

TEST_F(ChestTest, TheLidSwingsOpenAndStopsWhereItHasGotTwoSecondsAfterOpening) {
    StartWithChest(2);
    MoveChestTo(PlayerPosition() + glm::vec3(0.0f, 0.0f, 3.0f));
    Transform& lid = Object("Room/Chest/Lid").GetTransform();
    const glm::quat open = FromEulerDegrees({Chest::LidOpenDegrees, 0.0f, 0.0f});

    StepFrames(1);
    // One frame closes a twentieth of the gap to the open pose: of 75 degrees, 71.25 are left.
    EXPECT_NEAR(AngleDegrees(lid.LocalRotation(), open), 75.0f * 0.95f, 0.01f);
    // Two seconds are 80 frames. The chest is still enabled after 79 and disabled after 81, which
    // leaves a frame of slack on either side.
    StepFrames(78);
    EXPECT_TRUE(ChestObject().GetComponent<Chest>()->Enabled());
    StepFrames(2);
    EXPECT_FALSE(ChestObject().GetComponent<Chest>()->Enabled());
    const glm::quat stopped = lid.LocalRotation();
    // A swing that covers a share of the remaining gap each frame does not reach its end: 75
    // degrees times 0.95 to the 80th leaves about 1.2.
    EXPECT_GT(AngleDegrees(stopped, open), 0.0f);
    StepFrames(10);
    EXPECT_EQ(lid.LocalRotation(), stopped);
}

TEST_F(ChestTest, OpeningPopsTheLidUpAndBackOntoItsPlaceAndFlashesTheChest) {
    StartWithChest(2);
    const Transform& lid = Object("Room/Chest/Lid").GetTransform();
    const MeshRenderer& lidTop = *Object("Room/Chest/Lid/LidTop").GetComponent<MeshRenderer>();
    // Taken while the chest is closed, so that the end of the hop can be compared with it exactly.
    const glm::vec3 place = lid.LocalPosition();
    StepFrames(3);
    EXPECT_EQ(lid.LocalPosition(), place) << "a closed chest keeps its lid down";
    EXPECT_EQ(lidTop.Flash(), 0.0f);

    MoveChestTo(PlayerPosition() + glm::vec3(0.0f, 0.0f, 3.0f));
    StepFrames(1);
    EXPECT_GT(lidTop.Flash(), 0.0f);
    float highest = 0.0f;
    const int hopFrames = static_cast<int>(Chest::LidHopSeconds * 40.0f);
    // Each pass looks at the lid before stepping, so the frame that opened the chest counts too.
    // The step of the last pass brings the lid to the end of its hop.
    for (int frame = 0; frame < hopFrames; ++frame) {
        EXPECT_GE(lid.LocalPosition().y, place.y);
        highest = std::max(highest, lid.LocalPosition().y - place.y);
        StepFrames(1);
    }

    // The hop is sampled once a frame and its peak may fall between two samples, hence the
    // tolerance.
    EXPECT_NEAR(highest, Chest::LidHopHeight, 0.02f);
    EXPECT_EQ(lid.LocalPosition(), place);
    // The flash is set to 0.25 seconds, ten frames, and has to be over by the time the hop ends.
    EXPECT_EQ(lidTop.Flash(), 0.0f);
}

} // namespace
} // namespace roomfall
