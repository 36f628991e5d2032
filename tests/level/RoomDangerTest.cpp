#include "level/RoomDanger.h"

#include "level/DangerController.h"
#include "level/DoorDoubleDefault.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "vocabulary/RoomData.h"

#include <deque>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace roomfall {
namespace {

constexpr float DoorZ = 20.0f;

// Danger rooms beside the arena's player, with hazard templates of chosen lowest ranks, hazard
// spots and an exit door 20 ahead of the player.
class RoomDangerTest : public PlayerArenaTest {
protected:
    template <class Value> Value& Field(Component& component, const char* name) {
        return GetScene().Registry().TypeOf(component).FindField(name)->Of<Value>(component);
    }

    // A hazard template named `name` that may be placed from `minRank` on.
    RoomDanger::DangerVariant Variant(const std::string& name, int minRank) {
        GameObject& root = *_templates.emplace_back(std::make_unique<GameObject>(name));
        DangerController& hazard = root.AddComponent<DangerController>();
        GetScene().Registry().TypeOf(hazard).FindField("_minRank")->Of<int>(hazard) = minRank;
        return {TemplateRef(&root)};
    }

    // A room, built inactive as the level builds it, with `spots` hazard spots and these variants.
    RoomDanger& AddRoom(std::vector<RoomDanger::DangerVariant> variants, int spots) {
        GameObject& object = GetScene().CreateObject("Danger");
        object.SetActive(false);
        RoomDanger& room = object.AddComponent<RoomDanger>();
        GameObject& points = object.AddChild("DangerPoints");
        for (int spot = 0; spot < spots; ++spot) {
            points.AddChild("Spot" + std::to_string(spot))
                .GetTransform()
                .SetPosition({0.0f, 0.0f, 2.0f * spot});
        }
        GameObject& door = object.AddChild("ExitDoor");
        door.GetTransform().SetPosition(PlayerPosition() + glm::vec3(0.0f, 0.0f, DoorZ));
        door.AddChild("Left");
        door.AddChild("Right");
        auto& exit = door.AddComponent<DoorDoubleDefault>();
        Field<Ref<GameObject>>(exit, "_doorL") = &door.Child(0);
        Field<Ref<GameObject>>(exit, "_doorR") = &door.Child(1);
        Field<Ref<DoorDefault>>(room, "_lockDoor") = &exit;
        Field<Ref<GameObject>>(room, "_dangerPoints") = &points;
        Field<std::vector<RoomDanger::DangerVariant>>(room, "_dangerVariants") = std::move(variants);
        return room;
    }

    void Build(RoomDanger& room, int rank) {
        RoomData& data = _kinds.emplace_back();
        data.Rank = rank;
        room.Init(data);
    }

private:
    std::vector<std::unique_ptr<GameObject>> _templates;
    std::deque<RoomData> _kinds;
};

// A rank at which no variant is allowed leaves the spots empty instead of drawing for ever.
TEST_F(RoomDangerTest, EachSpotGetsAHazardDrawnAmongTheVariantsAllowedAtTheRank) {
    struct Case {
        int Rank;
        std::set<std::string> Kinds;
    };
    StartArena();
    // Over 40 spots a variant allowed at the rank shows up, one that is not never does.
    const std::vector<Case> cases{
        {2, {"Bar"}},
        {1, {}},
        {3, {"Bar", "Ring"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("rank " + std::to_string(test.Rank));
        RoomDanger& room = AddRoom({Variant("Bar", 2), Variant("Ring", 3)}, 40);
        Build(room, test.Rank);

        std::set<std::string> kinds;
        for (const Ref<DangerController>& hazard : room.Dangers()) {
            ASSERT_TRUE(hazard);
            kinds.insert(hazard->Owner().Name());
        }
        EXPECT_EQ(kinds, test.Kinds);
        EXPECT_EQ(room.Dangers().size(), test.Kinds.empty() ? 0u : 40u);
    }
}

TEST_F(RoomDangerTest, AHazardStandsOnItsSpotInSpotOrder) {
    StartArena();
    RoomDanger& room = AddRoom({Variant("Bar", 0)}, 3);
    Build(room, 1);

    ASSERT_EQ(room.Dangers().size(), 3u);
    for (std::size_t spot = 0; spot < 3; ++spot) {
        const GameObject& hazard = room.Dangers()[spot]->Owner();
        EXPECT_EQ(hazard.Parent()->Name(), "Spot" + std::to_string(spot));
        EXPECT_EQ(hazard.GetTransform().LocalPosition(), glm::vec3(0.0f));
    }
}

TEST_F(RoomDangerTest, TheRoomIsDoneWithinSevenUnitsOfItsExitDoorAndNotBefore) {
    StartArena();
    RoomDanger& room = AddRoom({Variant("Bar", 0)}, 1);
    Build(room, 1);
    room.Owner().SetActive(true);
    room.Activate();
    const glm::vec3 start = PlayerPosition();
    StepFrames(2);
    ASSERT_TRUE(room.LockDoor()->IsLocked());

    PlayerObject().GetTransform().SetPosition(start + glm::vec3(0.0f, 0.0f, DoorZ - 7.05f));
    StepFrames(2);
    EXPECT_FALSE(room.IsDone());
    EXPECT_TRUE(room.LockDoor()->IsLocked());

    PlayerObject().GetTransform().SetPosition(start + glm::vec3(0.0f, 0.0f, DoorZ - 6.95f));
    StepFrames(2);
    EXPECT_TRUE(room.IsDone());
    EXPECT_FALSE(room.LockDoor()->IsLocked());
    EXPECT_EQ(room.DoneCount(), 1);
    // Done once, however long the player stays.
    StepFrames(10);
    EXPECT_EQ(room.DoneCount(), 1);
}

} // namespace
} // namespace roomfall
