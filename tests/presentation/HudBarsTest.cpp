/*
 * Checks the bars and rising heal texts that the HUD draws for the player: health, interaction
 * progress and ammunition. Tests act through the player, the view or the gun, step the arena, and
 * read the result back from the sliders, images and labels on the canvas. Heals go through the
 * player to the health bar, which caps them and sends up a text from a fixed set that is reused. A
 * frame lasts 0.025 s, and the timing tests count in such frames.
 */
#include "platform/graphics/Camera.h"
#include "platform/scene/CaseName.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "presentation/AmmoBar.h"
#include "presentation/HealthBar.h"
#include "presentation/InteractBar.h"
#include "presentation/PlayerView.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

class HudBarsTest : public PlayerArenaTest {
protected:
    // These helpers find their object by its path in the arena's scene, so they can be used only
    // once the arena has started.
    HealthBar& Health() { return *Object("Canvas/HealthBar").GetComponent<HealthBar>(); }
    Slider& AmmoSlider() { return *Object("Canvas/AmmoBar").GetComponent<Slider>(); }
    Image& AmmoFill() { return *Object("Canvas/AmmoBar/Fill Area/Fill").GetComponent<Image>(); }
    Image& InteractFill() { return *Object("Canvas/InteractBar/Fill").GetComponent<Image>(); }
    bool InteractShown() { return Object("Canvas/InteractBar/Fill").ActiveSelf(); }

    // The heal texts on their way up, in the order they sit under the HUD's root.
    std::vector<GameObject*> FlyingTexts() {
        // Filters on the active flag as well as the name, because texts waiting for reuse are
        // inactive. The order is that of the hierarchy and says nothing about which text is older.
        std::vector<GameObject*> flying;
        GameObject& root = Object("Canvas");
        for (std::size_t index = 0; index < root.ChildCount(); ++index) {
            GameObject& child = root.Child(index);
            if (child.ActiveSelf() && child.Name() == "HealText") {
                flying.push_back(&child);
            }
        }
        return flying;
    }

    // The maximum goes in before the value, so that the value is set under the cap the test asks
    // for.
    void SetHealth(float value, float max) {
        Health().SetMaxHealth(max);
        Health().ChangeHealth(value);
    }
};

// Health is the value before the heal, Heal the amount asked for, and Expected the value
// afterwards with the cap applied.
struct HealCase {
    std::string Name;
    float Health;
    float Heal;
    float Expected;
    // Empty when no text rises.
    std::string Text;
};

void PrintTo(const HealCase& c, std::ostream* out) {
    *out << c.Name;
}

class HealTest : public HudBarsTest, public ::testing::WithParamInterface<HealCase> {};

// The cap is 110 in every case.
TEST_P(HealTest, AHealBelowTheCapSendsUpItsAmount) {
    const HealCase& c = GetParam();
    StartArena();
    SetHealth(c.Health, 110.0f);
    Player().RestoreHealth(c.Heal);
    EXPECT_FLOAT_EQ(Health().HP(), c.Expected);
    // The bar and the player each hold a health value, so both are compared to catch one drifting
    // from the other.
    EXPECT_FLOAT_EQ(Player().Health(), c.Expected) << "the player takes its health back from the bar";
    const auto flying = FlyingTexts();
    if (c.Text.empty()) {
        EXPECT_TRUE(flying.empty());
        // With no text rising, the whole set must be idle; a text taken out and never shown would
        // be missed by looking at the canvas alone.
        EXPECT_EQ(Health().IdleHealTexts(), static_cast<std::size_t>(HealthBar::HealTextCount));
        return;
    }
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->GetComponent<TextLabel>()->Text(), c.Text);
}

// The text depends on the rounded amount and on the cap. A heal of 12.25 shows as +12.2, since the
// half goes to the even tenth, while 0.04 rounds to nothing and shows no text although health
// still rises to 50.04. From 108, a heal of 5 would reach 113, so health stops at 110 and no text
// appears.
INSTANTIATE_TEST_SUITE_P(Heals, HealTest,
                         ::testing::Values(HealCase{"BelowTheCap", 50, 5, 55, "+5"},
                                           HealCase{"AFraction", 50, 2.5f, 52.5f, "+2.5"},
                                           // Rounded to a tenth, halves to even, as damage is.
                                           HealCase{"ALifeStealShare", 50, 0.56199997f, 50.562f, "+0.6"},
                                           HealCase{"AQuarter", 50, 12.25f, 62.25f, "+12.2"},
                                           HealCase{"TooSmallToShow", 50, 0.04f, 50.04f, ""},
                                           HealCase{"FillingTheBar", 108, 5, 110, ""},
                                           HealCase{"AtFullHealth", 110, 5, 110, ""},
                                           HealCase{"Nothing", 50, 0, 50, ""}),
                         CaseName{});

TEST_F(HudBarsTest, AHealTextRisesFromAboveTheHeadForThreeSeconds) {
    StartArena();
    SetHealth(50.0f, 110.0f);
    Player().RestoreHealth(5.0f);
    // Using at() makes a missing text throw here instead of reading past the end of an empty list.
    GameObject& text = *FlyingTexts().at(0);
    const UiRect& rect = *text.GetComponent<UiRect>();
    // Unlike a damage number it keeps its own colour and does not fade.
    const glm::vec4 colour = text.GetComponent<TextLabel>()->Color();
    // The text starts at the screen position of a point one unit above the player. It is compared
    // before any frame is stepped, because the text moves from the first frame on.
    const glm::vec3 head =
        Camera::Main(GetScene())->WorldToScreen(PlayerPosition() + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(rect.ScreenPosition().x, head.x, 1e-3f);
    EXPECT_NEAR(rect.ScreenPosition().y, head.y, 1e-3f);

    float lastY = rect.ScreenPosition().y;
    for (int frame = 0; frame < 10; ++frame) {
        StepFrames(1);
        EXPECT_GT(rect.ScreenPosition().y, lastY);
        lastY = rect.ScreenPosition().y;
    }
    EXPECT_EQ(text.GetComponent<TextLabel>()->Color(), colour);
    // The flight counts physics steps of 0.02 s up to 3 s.
    const int frames = 10 + StepUntil([&] { return !text.ActiveSelf(); });
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 121);
    EXPECT_EQ(Health().IdleHealTexts(), static_cast<std::size_t>(HealthBar::HealTextCount));
}

TEST_F(HudBarsTest, TheHealsOfOneMomentShowAsOneTextOfTheirSum) {
    StartArena();
    SetHealth(50.0f, 110.0f);
    auto text = [](const GameObject* flying) { return flying->GetComponent<TextLabel>()->Text(); };
    // Two heals too small to show alone show once together.
    Player().RestoreHealth(0.03f);
    EXPECT_TRUE(FlyingTexts().empty());
    Player().RestoreHealth(0.03f);
    ASSERT_EQ(FlyingTexts().size(), 1u);
    EXPECT_EQ(text(FlyingTexts()[0]), "+0.1");

    // A stream of life steal, a heal a frame, over the rest of the half second.
    for (int frame = 0; frame < 18; ++frame) {
        StepFrames(1);
        Player().RestoreHealth(0.56199997f);
    }
    ASSERT_EQ(FlyingTexts().size(), 1u);
    EXPECT_EQ(text(FlyingTexts()[0]), "+10.2");
    EXPECT_NEAR(Health().HP(), 60.176f, 1e-3f);

    // Past the half second, a heal starts a moment and a text of its own.
    StepFrames(3);
    Player().RestoreHealth(0.56199997f);
    const std::vector<GameObject*> flying = FlyingTexts();
    ASSERT_EQ(flying.size(), 2u);
    // The new text comes first in the hierarchy although it is the younger one; the old text keeps
    // its final sum while it goes on rising.
    EXPECT_EQ(text(flying[0]), "+0.6");
    EXPECT_EQ(text(flying[1]), "+10.2");
}

TEST_F(HudBarsTest, TheHealthBarFloatsAboveTheCharactersHead) {
    StartArena();
    PlayerObject().GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
    // The bar takes its place from the player's position during a frame, so one has to run after
    // the move.
    StepFrames(1);
    const glm::vec3 expected =
        Camera::Main(GetScene())
            ->WorldToScreen(PlayerPosition() + glm::vec3(0.0f, PlayerView::HealthBarHeight, 0.0f));
    const glm::vec2 shown = Object("Canvas/HealthBar").GetComponent<UiRect>()->ScreenPosition();
    EXPECT_NEAR(shown.x, expected.x, 1e-3f);
    EXPECT_NEAR(shown.y, expected.y, 1e-3f);
}

// Done is the answer the view must give for Value, and Fill the part of the bar that must be
// filled.
struct InteractCase {
    std::string Name;
    float Value;
    bool Done;
    float Fill;
};

void PrintTo(const InteractCase& c, std::ostream* out) {
    *out << c.Name;
}

class InteractBarTest : public HudBarsTest, public ::testing::WithParamInterface<InteractCase> {};

TEST_P(InteractBarTest, ShowsTheProgressAndAnswersWhetherItIsFull) {
    const InteractCase& c = GetParam();
    StartArena();
    EXPECT_FALSE(InteractShown());
    // One call does both jobs: it shows the bar at this value and reports whether the value has
    // reached the end. That is why the bar is checked as hidden before it and shown after it.
    EXPECT_EQ(View().IsInteractBarDone(c.Value), c.Done);
    EXPECT_TRUE(InteractShown());
    EXPECT_FLOAT_EQ(InteractFill().FillAmount(), c.Fill);
}

// The fill is held between 0 and 1, so 1.3 fills the bar exactly and -0.5 leaves it empty. Only a
// value of at least 1 counts as done; 0.99 does not.
INSTANTIATE_TEST_SUITE_P(Values, InteractBarTest,
                         ::testing::Values(InteractCase{"Overfull", 1.3f, true, 1.0f},
                                           InteractCase{"Full", 1.0f, true, 1.0f},
                                           InteractCase{"AlmostFull", 0.99f, false, 0.99f},
                                           InteractCase{"Negative", -0.5f, false, 0.0f}),
                         CaseName{});

TEST_F(HudBarsTest, TheInteractBarHidesATenthOfASecondAfterTheLastFeed) {
    StartArena();
    // Ten fed frames last longer than the tenth of a second, so the bar stays up only if each feed
    // starts the wait again.
    for (int frame = 0; frame < 10; ++frame) {
        View().IsInteractBarDone(0.1f * static_cast<float>(frame));
        StepFrames(1);
        EXPECT_TRUE(InteractShown()) << "fed every frame, frame " << frame;
    }
    // The last pass of the loop already stepped one frame after its feed, so two more make three
    // frames, or 0.075 s, and the next one reaches 0.1 s.
    StepFrames(2);
    EXPECT_TRUE(InteractShown()) << "0.075 s after the last feed";
    StepFrames(1);
    EXPECT_FALSE(InteractShown()) << "0.1 s after the last feed";
}

TEST_F(HudBarsTest, TheAmmoBarShowsTheMagazineInTheGunsColour) {
    StartArena();
    EXPECT_FLOAT_EQ(AmmoSlider().MaxValue(), static_cast<float>(Gun().AmmoMax));
    EXPECT_EQ(AmmoFill().Color(), Gun().ColorBar);
    EXPECT_FLOAT_EQ(AmmoSlider().Value(), static_cast<float>(Gun().AmmoMax));

    // Ammo counts the rounds already fired, not those left: setting it to 3 must lower the bar by
    // 3 from the maximum.
    Gun().Ammo = 3;
    StepFrames(1);
    EXPECT_FLOAT_EQ(AmmoSlider().Value(), static_cast<float>(Gun().AmmoMax - 3)) << "rounds left";

    const glm::vec4 teal(0.1f, 0.8f, 0.7f, 1.0f);
    // Values unlike the gun's show that the view passes on what it is given instead of reading the
    // gun again.
    View().SetMaxAmmo(12, teal);
    EXPECT_FLOAT_EQ(AmmoSlider().MaxValue(), 12.0f);
    EXPECT_EQ(AmmoFill().Color(), teal);
}

TEST_F(HudBarsTest, TheAmmoBarFollowsTheMagazineAsCardsGrowIt) {
    StartArena();
    Gun().Ammo = 3;
    StepFrames(1);

    UpgradeData card;
    // A magazine card for every gun, handed to the started ones as a taken card is.
    card.Variant = UpgradeVariant::Gun;
    card.Type = UpgradeType::Ammo;
    card.Value = 50.0f;
    // Read before the first card, so both rounds of the loop compare with the magazine as it was
    // without cards.
    const int base = Gun().AmmoMax;
    for (int taken = 1; taken <= 2; ++taken) {
        for (Weapon* weapon : GetScene().FindObjectsOfType<Weapon>()) {
            // Only weapons that have started receive the card; the others are passed over.
            if (weapon->IsStarted()) {
                weapon->Upgrade(card, taken);
            }
        }
        ASSERT_GT(Gun().AmmoMax, base) << "card " << taken;
        // Nothing tells the bar about the new magazine here. The frame alone must bring over the
        // maximum and the rounds left, with the 3 fired rounds still counted.
        StepFrames(1);
        EXPECT_FLOAT_EQ(AmmoSlider().MaxValue(), static_cast<float>(Gun().AmmoMax)) << "card " << taken;
        EXPECT_FLOAT_EQ(AmmoSlider().Value(), static_cast<float>(Gun().AmmoMax - 3))
            << "card " << taken << ": the rounds left, under the new maximum";
        EXPECT_EQ(AmmoFill().Color(), Gun().ColorBar);
    }
}

TEST_F(HudBarsTest, AnAmmoBarWithoutAFillImageTintsItsOwnFill) {
    StartArena();
    GameObject& bar = GetScene().CreateObject("PlainAmmoBar");
    // The slider is on the object before the ammo bar joins it, and no fill image is given, so the
    // colour has to end up on the slider itself.
    Slider& slider = bar.AddComponent<Slider>();
    AmmoBar& ammo = bar.AddComponent<AmmoBar>();
    const glm::vec4 red(1.0f, 0.2f, 0.2f, 1.0f);
    ammo.SetMaxAmmo(12, red);
    ammo.ChangeAmmo(5);
    EXPECT_FLOAT_EQ(slider.MaxValue(), 12.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
    EXPECT_EQ(slider.FillColor(), red);
}

} // namespace
} // namespace roomfall
