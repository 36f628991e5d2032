/*
 * Checks what the player's view shows and plays: reload animation and bar, counters after a
 * pickup, footstep sounds and the random outfit of a character. Most tests start the arena, call
 * the view or the player, and read the animator, the HUD or the silent audio backend, which
 * records the sounds started. Reload timing is counted in frames of 0.025 s. The outfit test adds
 * an inactive character to the scene data and activates many copies of it.
 */
#include "presentation/PlayerView.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "vocabulary/Pickable.h"
#include "vocabulary/SavedProgress.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

class PlayerViewTest : public PlayerArenaTest {
protected:
    Slider& ReloadBar() { return *Object("Canvas/ReloadBar").GetComponent<Slider>(); }
    bool ReloadBarShown() { return Object("Canvas/ReloadBar").ActiveSelf(); }
    // Takes the name of an object directly under the canvas, which must exist and carry a label.
    std::string Counter(const std::string& name) {
        return Object("Canvas/" + name).GetComponent<TextLabel>()->Text();
    }
};

// The parameters exist from the view's creation on, so that the first move, aim, reload or shot
// in the middle of a fight does not have to make them.
TEST_F(PlayerViewTest, TheAnimatorHasEveryParameterTheViewDrivesFromTheStart) {
    StartArena();
    // These names are looked up as strings, so a parameter renamed on one side only would show up
    // here.
    for (const char* parameter :
         {"MoveX", "MoveZ", "ReloadSpeed", "Reload", "Aiming", "Gravity", "Dead", "Shot"}) {
        EXPECT_TRUE(Anim().HasParameter(parameter)) << parameter;
    }
}

TEST_F(PlayerViewTest, AReloadPlaysAtItsSpeedShowsItsBarAndEndsOnTime) {
    StartArena();
    View().UpdateAnimationReload(2.0f);
    EXPECT_TRUE(Anim().GetBool("Reload"));
    // The speed is the inverse of the duration: a reload of 2 s plays at 0.5. It returns to 1 when
    // the reload ends.
    EXPECT_FLOAT_EQ(Anim().GetFloat("ReloadSpeed"), 0.5f);
    EXPECT_TRUE(ReloadBarShown());
    EXPECT_FLOAT_EQ(ReloadBar().MaxValue(), 2.0f);
    EXPECT_FLOAT_EQ(ReloadBar().Value(), 0.0f);

    // Forty frames are one second, and the bar's value is the time passed in seconds, so it stands
    // at 1 of 2.
    StepFrames(40);
    EXPECT_NEAR(ReloadBar().Value(), 1.0f, 1e-4f);
    // A second request while reloading changes nothing.
    View().UpdateAnimationReload(5.0f);
    EXPECT_FLOAT_EQ(Anim().GetFloat("ReloadSpeed"), 0.5f);
    EXPECT_FLOAT_EQ(ReloadBar().MaxValue(), 2.0f);
    EXPECT_NEAR(ReloadBar().Value(), 1.0f, 1e-4f);

    // 40 + 39 frames make 1.975 s, so the reload must still be running, and the next frame
    // completes the 2 s.
    StepFrames(39);
    EXPECT_TRUE(Anim().GetBool("Reload")) << "still reloading just before 2 s";
    StepFrames(1);
    EXPECT_FALSE(Anim().GetBool("Reload"));
    EXPECT_FLOAT_EQ(Anim().GetFloat("ReloadSpeed"), 1.0f);
    EXPECT_FALSE(ReloadBarShown());
    EXPECT_FLOAT_EQ(ReloadBar().Value(), 0.0f);
}

TEST_F(PlayerViewTest, ChangingTheGunStopsARunningReloadAtOnce) {
    StartArena();
    View().UpdateAnimationReload(2.0f);
    StepFrames(10);
    // The switch is checked with no frame in between: the animation flag and the bar must be
    // cleared within the call itself.
    Player().SwitchWeapon(0);
    EXPECT_FALSE(Anim().GetBool("Reload"));
    EXPECT_FALSE(ReloadBarShown());
    // A reload begun afterwards runs its full time: the stop still pending from the first one
    // does not cut it short.
    View().UpdateAnimationReload(2.0f);
    // The first reload was 10 frames in when it was stopped, so its end would have come 70 frames
    // after the switch. Running 79 frames goes past that point and stops one short of the second
    // reload's own end.
    StepFrames(79);
    EXPECT_TRUE(Anim().GetBool("Reload"));
}

// StartCash and BioBoost are stored before the arena starts. Cash and Bio are the balances
// expected after one pickup of the given type and value, and the texts are what the counters then
// show.
struct PickupCase {
    std::string Name;
    float StartCash;
    float BioBoost;
    PIckableType Type;
    float Value;
    float Cash;
    std::string CashText;
    float Bio;
    std::string BioText;
};

void PrintTo(const PickupCase& c, std::ostream* out) {
    *out << c.Name;
}

class PickupCreditTest : public PlayerViewTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupCreditTest, ArrivingPickupsAreCredited) {
    const PickupCase& c = GetParam();
    // Both values go in before the start, so the counters and the player begin from them.
    Store().SetFloat(PlayerCashKey, c.StartCash);
    Store().SetFloat(BioBoostUpgradeKey, c.BioBoost);
    StartArena();
    // The two middle fields are left at their defaults; the case varies only the type and the
    // value.
    Player().GetPickable(Pickable{c.Type, {}, {}, c.Value});
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), c.Cash);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), c.Bio);
    EXPECT_EQ(Counter("CashCounter"), c.CashText);
    EXPECT_EQ(Counter("BioCounter"), c.BioText);
}

// The boost is a percentage: with 20, a bio pickup of 1 credits 1.2, shown as 1 because the
// counters drop the fraction. Cash adds to what is there, so 1.5 + 1 gives 2.5, shown as 2. Matter
// and health pickups leave both balances alone.
INSTANTIATE_TEST_SUITE_P(
    Pickups, PickupCreditTest,
    ::testing::Values(PickupCase{"FirstCash", 0, 0, PIckableType::Cash, 1.5f, 1.5f, "1", 0, "0"},
                      PickupCase{"SecondCash", 1.5f, 0, PIckableType::Cash, 1, 2.5f, "2", 0, "0"},
                      PickupCase{"BioWithBoost", 0, 20, PIckableType::Bio, 1, 0, "0", 1.2f, "1"},
                      PickupCase{"BioWithoutBoost", 0, 0, PIckableType::Bio, 1, 0, "0", 1, "1"},
                      PickupCase{"Matter", 0, 0, PIckableType::Matter, 1, 0, "0", 0, "0"},
                      PickupCase{"Health", 0, 0, PIckableType::Health, 1, 0, "0", 0, "0"}),
    CaseName{});

TEST_F(PlayerViewTest, FootstepsAlternateBetweenTwoVoices) {
    StartArena();
    PlayerObject().GetTransform().SetPosition({3.0f, 0.0f, 2.0f});
    // Three steps over two voices are the fewest that make a voice come round again.
    for (int step = 0; step < 3; ++step) {
        View().FootstepSound(GroundType::Road, 0.8f);
    }
    const auto& starts = AudioBackend().Starts();
    ASSERT_EQ(starts.size(), 3u);
    for (const auto& start : starts) {
        EXPECT_EQ(start.Clip, "StepRoad");
        // The volume passed in scales a base of 0.15, giving 0.12 here.
        EXPECT_FLOAT_EQ(start.Volume, 0.15f * 0.8f);
    }
    // The third step played on the first voice again, cutting its earlier sound; the second
    // voice still plays its own.
    EXPECT_FALSE(AudioBackend().IsPlaying(starts[0].Voice));
    EXPECT_TRUE(AudioBackend().IsPlaying(starts[1].Voice));
    EXPECT_TRUE(AudioBackend().IsPlaying(starts[2].Voice));
    // Both voices must have been moved to where the player stands, not only the one used last.
    for (int voice = 0; voice < PlayerView::FootstepVoices; ++voice) {
        EXPECT_EQ(View().FootstepVoice(voice)->GetTransform().Position(), glm::vec3(3.0f, 0.0f, 2.0f));
    }
}

// An inactive character of its own, dressed at random whenever a copy of it is activated: heads,
// bodies and legs of three, two and two parts, and two extras, both shown in the scene.
// A second, switched-off character with a random skin, complete as content must describe one: a
// weapon container, its view on the arena's HUD bars and an animator.
void AddMannequin(nlohmann::json& scene) {
    // The character is inactive and its scripts are disabled, yet its copies are expected to be
    // dressed when activated, so the dressing must not depend on the component being enabled. The
    // paths name groups inside this character, while the bars belong to the arena's canvas.
    nlohmann::json mannequin{{"name", "Mannequin"},
                             {"active", false},
                             {"components",
                              {{{"type", "PlayerController"},
                                {"enabled", false},
                                {"_weaponContainer", "Mannequin/Weapons"},
                                {"_isUseRandomsSkin", true},
                                {"_heads", "Mannequin/Heads"},
                                {"_bodies", "Mannequin/Bodies"},
                                {"_legs", "Mannequin/Legs"},
                                {"_extras", "Mannequin/Extras"}},
                               {{"type", "PlayerView"},
                                {"enabled", false},
                                {"_interactBar", "Canvas/InteractBar"},
                                {"_healthBar", "Canvas/HealthBar"},
                                {"_ammoBar", "Canvas/AmmoBar"}},
                               {{"type", "Animator"}}}},
                             {"children", {{{"name", "Weapons"}}}}};
    // Each group gets numbered children, such as Heads0 to Heads2. The group names must match the
    // paths given to the controller above.
    for (const auto& [name, count] :
         std::vector<std::pair<std::string, int>>{{"Heads", 3}, {"Bodies", 2}, {"Legs", 2}, {"Extras", 2}}) {
        nlohmann::json group{{"name", name}, {"children", nlohmann::json::array()}};
        for (int index = 0; index < count; ++index) {
            group["children"].push_back({{"name", name + std::to_string(index)}});
        }
        mannequin["children"].push_back(group);
    }
    scene["objects"].push_back(mannequin);
}

// Counts direct children by their own active flag, so the result does not depend on whether the
// parent is shown.
int ShownChildren(const GameObject& parent) {
    int shown = 0;
    for (std::size_t index = 0; index < parent.ChildCount(); ++index) {
        shown += parent.Child(index).ActiveSelf() ? 1 : 0;
    }
    return shown;
}

TEST_F(PlayerViewTest, ARandomSkinShowsOnePartOfEachKindAndAnExtraOneTimeInFive) {
    StartArena(AddMannequin);
    const int characters = 200;
    int redressedExtras = 0;
    for (int index = 0; index < characters; ++index) {
        // The copies are made from the inactive original, which is never activated itself, so each
        // one starts from the same undressed state.
        GameObject& character = GetScene().Instantiate(Object("Mannequin"));
        character.SetActive(true);
        EXPECT_EQ(ShownChildren(*character.FindChild("Heads")), 1);
        EXPECT_EQ(ShownChildren(*character.FindChild("Bodies")), 1);
        EXPECT_EQ(ShownChildren(*character.FindChild("Legs")), 1);
        // Both extras are shown in the scene, so two means the extras were left alone and one
        // means they were redrawn. That difference is how the test can tell the two outcomes
        // apart.
        const int extras = ShownChildren(*character.FindChild("Extras"));
        EXPECT_TRUE(extras == 1 || extras == 2) << "redrawn or left as the scene has it";
        redressedExtras += extras == 1 ? 1 : 0;
    }
    // At one in five, about 40 of 200 characters are redrawn. The limits of 20 and 60 are some
    // three and a half standard deviations away, wide enough for chance yet narrow enough to
    // notice a clearly different rate.
    EXPECT_GT(redressedExtras, characters / 10);
    EXPECT_LT(redressedExtras, characters * 3 / 10);
}

} // namespace
} // namespace roomfall
