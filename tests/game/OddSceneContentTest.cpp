/*
 * Starts a game session on content whose scene JSON was changed by one edit, and checks that play
 * goes on with weapon 0 in the player's hands. Each case pairs a name with an edit that changes
 * the scene in place; the session then runs from the edited variant's folder for 80 frames before
 * anything is checked.
 */
#include "flow/ContentVariant.h"
#include "flow/GameSessionFixture.h"
#include "player/PlayerController.h"
#include "player/WeaponSystem.h"
#include "vocabulary/WeaponData.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace roomfall {
namespace {

// Scene values that pass the content check but leave a part of the scene without what it usually
// has: the level still plays.
struct OddScene {
    // Ends the test's name, so it must be unique among the cases and hold only letters, digits and
    // underscores.
    std::string Name;
    std::function<void(nlohmann::json&)> Edit;
};

void PrintTo(const OddScene& odd, std::ostream* out) {
    *out << odd.Name;
}

// A missing "children" reads as null and loops zero times, so an object without children ends in
// the throw too.
nlohmann::json& Child(nlohmann::json& object, std::string_view name) {
    for (nlohmann::json& child : object["children"]) {
        if (child["name"] == name) {
            return child;
        }
    }
    // A path that no longer matches the scene fails the case here instead of leaving the scene
    // unedited.
    throw std::out_of_range(std::string(name));
}

class OddSceneContentTest : public GameSessionFixture, public ::testing::WithParamInterface<OddScene> {};

TEST_P(OddSceneContentTest, TheLevelPlaysOn) {
    const ContentVariant variant(GetParam().Edit);
    StartSession(variant.Folder());
    StepFrames(80);

    EXPECT_EQ(State(), GameState::Game);
    const PlayerController* player = GetScene().FindObjectOfType<PlayerController>(true);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetWeaponSystem(), nullptr);
    EXPECT_EQ(player->GetWeaponSystem()->GetWeaponData().ID, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, OddSceneContentTest,
    ::testing::Values(
        OddScene{"LevelBarWithoutItsBlock",
                 [](nlohmann::json& scene) {
                     for (nlohmann::json& object : scene["objects"]) {
                         if (object["name"] == "Canvas") {
                             nlohmann::json& bar = Child(Child(object, "GameScreen"), "LevelBar");
                             bar["children"] = nlohmann::json::array();
                             // Erasing a key that a component lacks does nothing, so the loop need
                             // not know which component holds the block.
                             for (nlohmann::json& component : bar["components"]) {
                                 component.erase("_block");
                             }
                         }
                     }
                 }},
        // The gun is made under an object that is not active yet, so it is not created before it starts.
        OddScene{"GunContainerInAnInactivePanel",
                 [](nlohmann::json& scene) {
                     ContentVariant::RootComponent(scene, "Player", "PlayerController")["_weaponContainer"] =
                         "Canvas/GameScreen/Shop/ShopWeapon/Price";
                 }}),
    [](const ::testing::TestParamInfo<OddScene>& info) { return info.param.Name; });

} // namespace
} // namespace roomfall
