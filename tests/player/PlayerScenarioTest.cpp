/*
 * Checks the player in the game's own level rather than in the arena. A session in the fixture
 * supplies reference values such as the camera's heading and the starting gun, while RunInProcess
 * plays the game headless from a timed input script and prints a JSON report to compare with them.
 * Separate runs use separate stores, so no progress passes between them. The HUD test does without
 * such a run and reads the session's scene.
 */
#include "app/CommandOutcome.h"
#include "flow/ContentVariant.h"
#include "flow/GameSessionFixture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Yaw.h"
#include "platform/scene/Scene.h"
#include "platform/store/TemporaryFolder.h"
#include "platform/ui/Slider.h"
#include "player/PlayerController.h"
#include "presentation/AmmoBar.h"
#include "presentation/HealthBar.h"
#include "presentation/InteractBar.h"
#include "presentation/PlayerView.h"
#include "vocabulary/WeaponData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace roomfall {
namespace {

using nlohmann::json;

class PlayerScenarioTest : public GameSessionFixture {
protected:
    // The gun the level starts with.
    const WeaponData& StartingGun() { return *WeaponData::Find(GetScene().Services().Content, 0); }
};

TEST_F(PlayerScenarioTest, ADragUpWalksTheLevelsPlayerAlongTheCamerasHeading) {
    StartSession();
    const float cameraYaw = YawOf(Camera::Main(GetScene())->GetTransform().Forward());
    const glm::vec3 start = GetScene().Find("Player")->GetTransform().Position();
    // Walking speed is 4 less what the gun takes off, held for the 1 s of the drag. At a speed of
    // 3.5 that is 3.5 units.
    const float expectedDistance = (4.0f - StartingGun().MovementDecreaseModifer) * 1.0f;

    const TemporaryFolder folder;
    // Pointer down at the centre, moved 100 pixels up at the same moment and released at 1 s. The
    // run lasts 2.5 s, so a player who kept walking after the release would end up too far away.
    WriteBytes(folder.Path() / "drag.input", "0.0 down 270 480\n0.0 move 270 580\n1.0 up\n");
    const CommandOutcome outcome =
        RunInProcess({"--headless", "--store", (folder.Path() / "progress.db").string(), "--seconds", "2.5",
                      "--input", (folder.Path() / "drag.input").string(), "--report", "-"});
    // Stops here on a failed run, whose output need not be JSON that can be parsed.
    ASSERT_EQ(outcome.Code, 0) << outcome.Err;
    const json player = json::parse(outcome.Out).at("player");

    const glm::vec3 walked = glm::vec3(player["position"][0].get<float>(), player["position"][1].get<float>(),
                                       player["position"][2].get<float>()) -
                             start;
    // The press frame and the first physics step of the drag do not walk yet.
    EXPECT_NEAR(glm::length(walked), expectedDistance, 0.15f);
    // Two unit vectors have a dot product of 1 when they point the same way, so this compares the
    // direction of the walk apart from its length.
    EXPECT_NEAR(glm::dot(glm::normalize(walked), DirectionForYaw(cameraYaw)), 1.0f, 1e-4f);
    EXPECT_NEAR(player["heading"].get<float>(), cameraYaw, 0.01f);
    EXPECT_EQ(player["health"], 100.0);
    EXPECT_EQ(player["hasTarget"], false);
    EXPECT_EQ(player["gun"], 0);
    EXPECT_EQ(player["rounds"], StartingGun().AmmoMax);
    EXPECT_EQ(player["reloading"], false);
}

// The level with a still box on the enemy layer, 4 units to the player's right: within the
// starting gun's range, and far enough that the bullets it draws do not matter.
ContentVariant LevelWithATargetDummy() {
    return ContentVariant([](json& scene) {
        // The extra braces around the collider make "components" an array with one object in it.
        // At a height of 2 and centred on y = 1, the box stands on y = 0.
        scene["objects"].push_back({{"name", "TargetDummy"},
                                    {"layer", 7},
                                    {"position", {4, 1, 0}},
                                    {"components", {{{"type", "BoxCollider"}, {"_size", {1, 2, 1}}}}}});
    });
}

// No touch at all: the character faces its target and fires by itself.
json RunHeadless(const ContentVariant& content, const char* seconds) {
    // A new store for each call lets runs of different length show the same fight at different
    // moments.
    const TemporaryFolder folder;
    const CommandOutcome outcome =
        RunInProcess({"--headless", "--store", (folder.Path() / "progress.db").string(), "--seconds", seconds,
                      "--content", content.Folder().string(), "--report", "-"});
    // A fatal assertion would need a void function, so this one records the failure and goes on to
    // the parsing.
    EXPECT_EQ(outcome.Code, 0) << outcome.Err;
    return json::parse(outcome.Out).at("player");
}

TEST_F(PlayerScenarioTest, ATargetInRangeIsFacedAndFiredAtUntilTheMagazineEmptiesAndReloads) {
    const ContentVariant content = LevelWithATargetDummy();
    // The session loads the same changed content as the runs, so the magazine size read from it
    // applies to them.
    StartSession(content.Folder());
    const int magazine = StartingGun().AmmoMax;

    // 130 shots a minute fire every 19 frames once the player faces the target.
    const json early = RunHeadless(content, "2");
    EXPECT_EQ(early["hasTarget"], true);
    // Heights are left out because a heading is a turn about the vertical axis.
    const glm::vec3 toDummy = glm::vec3(4.0f, 0.0f, 0.0f) - glm::vec3(early["position"][0].get<float>(), 0.0f,
                                                                      early["position"][2].get<float>());
    EXPECT_NEAR(early["heading"].get<float>(), YawOf(toDummy), 0.5f);
    // The report counts the rounds left. After 2 s some must be gone and some remain, which places
    // this run between the first shot and the reload.
    EXPECT_LT(early["rounds"].get<int>(), magazine);
    EXPECT_GT(early["rounds"].get<int>(), 0);
    EXPECT_EQ(early["reloading"], false);

    const json emptied = RunHeadless(content, "5.5");
    EXPECT_EQ(emptied["hasTarget"], true);
    // The count stays at 0 while the reload runs and is not refilled at its start.
    EXPECT_EQ(emptied["rounds"], 0);
    EXPECT_EQ(emptied["reloading"], true);
}

// The first room of level 1 walked into by two drags, and at 23.5 s a touch that is no drag: a
// tap in place, or a press of a control by name, which touches no pointer at all.
json FightAfterATouch(const std::string& touch) {
    const TemporaryFolder folder;
    // The two literals join before `touch` is added, so the touch at 23.5 s comes last and the
    // times stay in order.
    WriteBytes(folder.Path() / "fight.input", "0.5 down 270 400\n0.6 move 270 480\n3.0 up\n"
                                              "8.0 down 270 400\n8.1 move 270 480\n12.5 up\n" +
                                                  touch);
    const CommandOutcome outcome =
        RunInProcess({"--headless", "--store", (folder.Path() / "progress.db").string(), "--seconds", "37",
                      "--input", (folder.Path() / "fight.input").string(), "--report", "-"});
    EXPECT_EQ(outcome.Code, 0) << outcome.Err;
    return json::parse(outcome.Out);
}

TEST_F(PlayerScenarioTest, ATapInPlaceLeavesTheFightAsItWouldGoWithoutIt) {
    // The press of a control is the baseline. Both runs get an input at 23.5 s, and the difference
    // is whether a pointer goes down.
    const json pressed = FightAfterATouch("23.5 press Card1\n");
    const json tapped = FightAfterATouch("23.5 down 270 540\n23.55 up\n");
    ASSERT_EQ(pressed["player"]["dead"], false);
    EXPECT_EQ(tapped["player"]["dead"], false);
    // Exact equality relies on two runs with the same input playing out alike.
    EXPECT_EQ(tapped["player"]["health"], pressed["player"]["health"]);
    EXPECT_EQ(tapped["enemies"]["killed"], pressed["enemies"]["killed"]);
    // Without a kill the two runs could agree simply because no fight took place.
    EXPECT_GT(tapped["enemies"]["killed"].get<int>(), 0);
}

TEST_F(PlayerScenarioTest, TheLevelsHudBarsServeThePlayer) {
    StartSession();
    StepFrames(2);
    auto& view = *GetScene().FindObjectOfType<PlayerView>();
    ASSERT_TRUE(view.Enabled());

    const auto& health = *GetScene().FindObjectOfType<HealthBar>();
    EXPECT_FLOAT_EQ(health.MaxHP(), 100.0f);
    EXPECT_FLOAT_EQ(health.HP(), 100.0f);

    const auto* ammo = GetScene().FindObjectOfType<AmmoBar>();
    ASSERT_NE(ammo, nullptr);
    const Slider& ammoSlider = *ammo->Owner().GetComponent<Slider>();
    EXPECT_FLOAT_EQ(ammoSlider.MaxValue(), static_cast<float>(StartingGun().AmmoMax));
    EXPECT_FLOAT_EQ(ammoSlider.Value(), static_cast<float>(StartingGun().AmmoMax));

    ASSERT_NE(GetScene().FindObjectOfType<InteractBar>(), nullptr);
    // The interact bar is done at 1, not at half.
    EXPECT_FALSE(view.IsInteractBarDone(0.5f));
    EXPECT_TRUE(view.IsInteractBarDone(1.0f));

    // The view is told directly to show a reload, so the bar can be checked without emptying a
    // magazine.
    view.UpdateAnimationReload(1.0f);
    StepFrames(1);
    EXPECT_TRUE(IsActive("Canvas/GameScreen/ReloadBar"));
}

} // namespace
} // namespace roomfall
