/*
 * Checks the red edge that lights up when the player loses health and then fades. The fixture adds
 * the edge to the arena's canvas with two bands of different opacity. Tests change health through
 * the player, step frames, and read the edge's strength and the bands' state and alpha. The fade
 * lasts 20 frames, which the frame counts below are built around.
 */
#include "presentation/HurtFlash.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"

#include <functional>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

// The arena's HUD with a red edge of two bands that fades over half a second (20 frames).
class HurtFlashTest : public PlayerArenaTest {
protected:
    void StartWithEdge() {
        StartArena([](nlohmann::json& scene) {
            ArenaObject(scene, "Canvas")["children"].push_back(nlohmann::json::parse(R"({
              "name": "HurtFlash",
              "components": [
                {"type": "UiRect", "_anchorMin": [0, 0, 0], "_anchorMax": [1, 1, 0], "_size": [0, 0, 0]},
                {"type": "HurtFlash", "_seconds": 0.5}
              ],
              "children": [
                {"name": "Wide", "components": [{"type": "UiRect"}, {"type": "Image", "_color": [1, 0, 0, 0.2]}]},
                {"name": "Rim", "components": [{"type": "UiRect"}, {"type": "Image", "_color": [1, 0, 0, 0.4]}]}
              ]
            })"));
        });
        // One frame runs before a test acts, so the edge has been through an update with the
        // player unhurt.
        StepFrames(1);
    }

    // Looked up again on each call, so nothing is held over when a test starts the arena more than
    // once.
    HurtFlash& Edge() { return *Object("Canvas/HurtFlash").GetComponent<HurtFlash>(); }
    bool Lit() { return Object("Canvas/HurtFlash/Rim").ActiveSelf(); }
    float RimAlpha() { return Object("Canvas/HurtFlash/Rim").GetComponent<Image>()->Color().a; }
};

TEST_F(HurtFlashTest, TheEdgeIsDarkUntilThePlayerIsHurt) {
    StartWithEdge();
    StepFrames(10);
    EXPECT_FALSE(Lit());
    // A dark edge means its bands are switched off, not merely drawn with zero alpha.
    EXPECT_FALSE(Object("Canvas/HurtFlash/Wide").ActiveSelf());
    EXPECT_EQ(Edge().Strength(), 0.0f);
}

struct HealthChange {
    const char* Name;
    std::function<void(PlayerController&)> Change;
    bool Lights;
};

// Each case starts the arena again, so no health or fading light carries over from the one before.
TEST_F(HurtFlashTest, ADropInHealthLightsTheEdgeAndAHealDoesNot) {
    const HealthChange cases[] = {
        {"a blow", [](PlayerController& player) { player.GetDamage(10.0f); }, true},
        {"a scratch", [](PlayerController& player) { player.GetDamage(0.5f); }, true},
        {"a heal", [](PlayerController& player) { player.RestoreHealth(5.0f); }, false},
        {"nothing", [](PlayerController&) {}, false}};
    for (const HealthChange& c : cases) {
        StartWithEdge();
        // Room for a heal to show, and the flash of that blow long over.
        Player().GetDamage(20.0f);
        // Thirty frames are 0.75 s, longer than the fade of 0.5 s.
        StepFrames(30);
        ASSERT_FALSE(Lit()) << c.Name;

        c.Change(Player());
        StepFrames(1);

        EXPECT_EQ(Lit(), c.Lights) << c.Name;
        EXPECT_EQ(Edge().Strength() > 0.9f, c.Lights) << c.Name;
    }
}

TEST_F(HurtFlashTest, TheEdgeKeepsItsOwnRedAndFadesOutInRealTimeEvenWhenTheGameStands) {
    StartWithEdge();
    Player().GetDamage(10.0f);
    StepFrames(1);
    const float full = RimAlpha();
    // The bounds leave room for the first frame of fading: the alpha is just below the rim's own
    // 0.4, never above it.
    EXPECT_GT(full, 0.35f);
    EXPECT_LE(full, 0.4f);
    // The bands fade by the same factor, so the wide one at 0.2 keeps half the alpha of the rim at
    // 0.4.
    EXPECT_FLOAT_EQ(Object("Canvas/HurtFlash/Wide").GetComponent<Image>()->Color().a, full / 2.0f);

    // With the time scale at zero, a fade that ran on game time would stop here and the edge would
    // stay lit.
    GetScene().GetTime().SetTimeScale(0.0f);
    StepFrames(10);
    EXPECT_LT(RimAlpha(), full * 0.6f);
    EXPECT_TRUE(Lit());
    // Together with the 11 frames before, this makes 22 since the blow, or 0.55 s, just past the
    // end of the fade.
    StepFrames(11);
    EXPECT_FALSE(Lit());
    EXPECT_EQ(Edge().Strength(), 0.0f);

    // The next blow lights it at full strength again.
    GetScene().GetTime().SetTimeScale(1.0f);
    Player().GetDamage(10.0f);
    StepFrames(1);
    EXPECT_TRUE(Lit());
    // Read one frame after the blow, as the first value was, so the two alphas must match.
    EXPECT_FLOAT_EQ(RimAlpha(), full);
}

} // namespace
} // namespace roomfall
