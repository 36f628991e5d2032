#include "autoplay/HazardAvoidance.h"

#include "app/CommandOutcome.h"
#include "flow/ContentVariant.h"
#include "platform/math/Yaw.h"
#include "platform/physics/ColliderShape.h"
#include "platform/store/TemporaryFolder.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using nlohmann::json;

TEST(HazardAvoidanceTest, ACircleTouchesABoxOnTheGroundByItsPlanAlone) {
    struct Case {
        std::string Name;
        float Yaw;
        glm::vec3 Centre;
        bool Touches;
    };
    // A beam 4 long and 0.2 wide at 0.6 up, turned by the yaw; circles of radius 0.5.
    const std::vector<Case> cases{
        {"beside the middle, just clear", 0.0f, {0.0f, 0.0f, 0.61f}, false},
        {"beside the middle, touching", 0.0f, {0.0f, 0.0f, 0.59f}, true},
        {"off the end, just clear", 0.0f, {2.51f, 0.0f, 0.0f}, false},
        {"past the corner, clear on the diagonal", 0.0f, {2.4f, 0.0f, 0.5f}, false},
        {"at the corner, touching", 0.0f, {2.3f, 0.0f, 0.4f}, true},
        {"far above the beam, heights not compared", 0.0f, {1.0f, 30.0f, 0.0f}, true},
        {"turned across the way", 90.0f, {0.0f, 0.0f, 2.4f}, true},
        {"turned away from the way", 90.0f, {2.4f, 0.0f, 0.0f}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const ColliderShape beam =
            ColliderShape::Box({0.0f, 0.6f, 0.0f}, YawRotation(test.Yaw), {2.0f, 0.1f, 0.1f});

        EXPECT_EQ(TouchesOnGround(beam, test.Centre, 0.5f), test.Touches);
    }
}

// The game's content where, past the first room, the forks offer only danger rooms of three
// titles; the autopilot plays one level of it headless.
class DangerOnlyLevel {
public:
    DangerOnlyLevel()
        : _content([](json& scene) {
              ContentVariant::RootComponent(scene, "Level", "LevelController")["_roomData"] = {
                  "Invasion", "Danger", "DangerB", "DangerC"};
          }) {
        const std::filesystem::path records = _content.Folder() / "RoomData";
        json danger = json::parse(ReadBytes(records / "Danger.json"));
        danger["RoomCountMin"] = 0;
        danger["SpawnChance"] = 100;
        WriteBytes(records / "Danger.json", danger.dump(2));
        for (const std::string name : {"DangerB", "DangerC"}) {
            danger["Title"] = "danger " + name.substr(6);
            WriteBytes(records / (name + ".json"), danger.dump(2));
        }
    }

    json Play(int seed) const {
        const CommandOutcome outcome =
            RunInProcess({"--headless", "--autoplay", "--seed", std::to_string(seed), "--seconds", "600",
                          "--store", (_store.Path() / ("seed" + std::to_string(seed) + ".db")).string(),
                          "--report", "-", "--content", _content.Folder().string()});
        EXPECT_EQ(outcome.Code, 0) << outcome.Err;
        return json::parse(outcome.Out);
    }

private:
    ContentVariant _content;
    TemporaryFolder _store;
};

TEST(HazardAvoidanceTest, TheAutopilotGetsThroughALevelOfDangerRoomsWithModestDamage) {
    const DangerOnlyLevel level;
    const json report = level.Play(3);

    ASSERT_EQ(report["state"], "Win");
    const json& played = report["levels"][0];
    int dangerRooms = 0;
    for (const auto& [title, count] : played["rooms"].items()) {
        dangerRooms += title.rfind("danger", 0) == 0 ? count.get<int>() : 0;
    }
    EXPECT_GE(dangerRooms, 3);
    // A few hits over the whole level at most: the hazards were waited out or passed by their side.
    const json& hazards = report["hazards"];
    EXPECT_LE(hazards["hits"], 3);
    // The level's first room is a fight, whose cost is the fight's own: the hazards' is measured.
    EXPECT_LT(hazards["damage"], 60.0);
    EXPECT_EQ(played["hazards"], hazards) << "the run played one level";
    int byKind = 0;
    for (const auto& [kind, hits] : hazards["kinds"].items()) {
        byKind += hits["hits"].get<int>();
    }
    EXPECT_EQ(byKind, hazards["hits"]);
}

} // namespace
} // namespace roomfall
