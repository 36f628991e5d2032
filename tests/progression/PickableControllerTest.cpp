/*
 * Follows pickups from their creation through lying and flying to being credited. AddResource
 * copies a template into the scene and records it in the spawner's list and tallies; GetPickable
 * sends one to a target, and arrival removes the record and adds to the saved amount. Most tests
 * call these two directly and step frames between them, while the last lets the player's own sweep
 * start the flight. The list shrinks on arrival, so an index into it holds just as long as no
 * earlier pickup has been collected.
 */
#include "progression/PickableController.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/math/Rotation.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerArena.h"
#include "vocabulary/SavedProgress.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

// The arena with the game's five pickup templates on its spawner. Flights go to a target of the
// test's own, far beyond the player's reach, unless a test lets the player sweep them.
class PickableControllerTest : public PlayerArenaTest {
protected:
    static constexpr glm::vec3 Far{20.0f, 0.0f, 20.0f};

    // Passing false switches pickups off in the spawner but keeps its templates, so an empty list
    // then comes from the switch and not from a missing prefab.
    void StartWithTemplates(bool usePickable = true) {
        StartArena([&](nlohmann::json& scene) {
            nlohmann::json& spawner = ArenaComponent(scene, "Pickables", "PickableController");
            spawner["_coinPrefab"] = "CashPickup";
            spawner["_XPPrefab"] = "XPPickup";
            spawner["_matterPrefab"] = "MatterPickup";
            spawner["_hpPrefab"] = "HealthPickup";
            spawner["_bioPrefab"] = "BioPickup";
            spawner["_isUsePickable"] = usePickable;
        });
    }
    PickableController& Spawner() { return *GetScene().FindObjectOfType<PickableController>(); }
    GameObject& Pickup(std::size_t index) { return *Spawner().Pickables()[index].Transform; }
    glm::vec3 PickupPosition(std::size_t index) { return Pickup(index).GetTransform().Position(); }
    GameObject& AddTarget(glm::vec3 position) {
        GameObject& target = GetScene().CreateObject("Target");
        target.GetTransform().SetPosition(position);
        return target;
    }
    // Heights are read from the loaded template, so a change to the content does not break the
    // tests.
    float TemplateHeight(const char* name) {
        return GetScene().Services().Content.FindTemplate(name)->GetTransform().LocalPosition().y;
    }
};

struct TemplateCase {
    PIckableType Type;
    const char* Template;
};

TEST_F(PickableControllerTest,
       EachTypeIsCopiedFromItsTemplateAtTheTemplatesHeightAndUnknownTypesLookLikeCash) {
    StartWithTemplates();
    // The last entry is a value outside the named types. Its record keeps the type 7 although its
    // object is a copy of the cash template.
    const TemplateCase cases[] = {
        {PIckableType::Cash, "CashPickup"},     {PIckableType::Matter, "MatterPickup"},
        {PIckableType::XP, "XPPickup"},         {PIckableType::Bio, "BioPickup"},
        {PIckableType::Health, "HealthPickup"}, {static_cast<PIckableType>(7), "CashPickup"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TemplateCase& c = cases[i];
        Spawner().AddResource(c.Type, {Far.x, 5.0f, Far.z}, 1.0f, false);
        // Nothing is collected in this test, so the newest pickup sits at the loop's index.
        const Pickable& made = Spawner().Pickables()[i];
        EXPECT_EQ(made.Type, c.Type) << c.Template;
        EXPECT_EQ(made.Transform->Name(), c.Template);
        EXPECT_EQ(made.Transform->Layer(), 8) << c.Template;
        EXPECT_NE(made.Sound.Get(), nullptr) << c.Template;
        // The height passed in is ignored.
        EXPECT_EQ(made.Transform->GetTransform().Position(),
                  glm::vec3(Far.x, TemplateHeight(c.Template), Far.z))
            << c.Template;
    }
    // Two pickups look like cash, but the one of type 7 is not tallied as cash.
    EXPECT_EQ(Spawner().Tallies().at(PIckableType::Cash).Created, 1);
}

TEST_F(PickableControllerTest, ScatteredPickupsLandApartWithinATwoByTwoSquareAndUnscatteredOnesCoincide) {
    StartWithTemplates();
    // The first pair, at indices 0 and 1, is unscattered and the second, at 2 and 3, is scattered.
    // The checks below rely on that order.
    for (int i = 0; i < 2; ++i) {
        Spawner().AddResource(PIckableType::XP, Far, 1.0f, false);
    }
    for (int i = 0; i < 2; ++i) {
        Spawner().AddResource(PIckableType::XP, Far, 1.0f, true);
    }
    EXPECT_EQ(PickupPosition(0), PickupPosition(1));
    EXPECT_NE(PickupPosition(2), PickupPosition(3));
    for (std::size_t i = 2; i < 4; ++i) {
        // The tolerance is the scatter itself: a pickup may lie that far from the given point on
        // either side, in x and z separately.
        EXPECT_NEAR(PickupPosition(i).x, Far.x, PickableController::Scatter);
        EXPECT_NEAR(PickupPosition(i).z, Far.z, PickableController::Scatter);
        EXPECT_FLOAT_EQ(PickupPosition(i).y, TemplateHeight("XPPickup"));
    }
}

TEST_F(PickableControllerTest, WithPickupsOffNothingIsCreated) {
    StartWithTemplates(false);
    Spawner().AddResource(PIckableType::Cash, Far, 1.0f, true);
    EXPECT_TRUE(Spawner().Pickables().empty());
    // The switch stops the tally as well as the object, so a pickup that was not made does not
    // count as created.
    EXPECT_TRUE(Spawner().Tallies().empty());
}

TEST_F(PickableControllerTest, LyingPickupsSpinAHundredDegreesASecond) {
    StartWithTemplates();
    Spawner().AddResource(PIckableType::Cash, Far, 1.0f, false);
    const glm::quat start = Pickup(0).GetTransform().Rotation();
    // Twenty frames of 0.025 seconds make half a second, so 50 degrees at 100 a second.
    StepFrames(20);
    EXPECT_NEAR(AngleDegrees(start, Pickup(0).GetTransform().Rotation()), 50.0f, 0.05f);
}

TEST_F(PickableControllerTest, APickupWithinATenthOfItsTargetArrivesAtOnceWithoutMovingAndVanishes) {
    StartWithTemplates();
    Spawner().AddResource(PIckableType::Cash, Far, 1.0f, false);
    // The object is held by reference because its record leaves the list on arrival, after which
    // index 0 is no longer valid. The object itself lives on for a second.
    GameObject& pickup = Pickup(0);
    const glm::vec3 at = pickup.GetTransform().Position();
    GameObject& target = AddTarget(at + glm::vec3(0.09f, 0.0f, 0.0f));

    // The distance of 0.09 is under the limit of 0.1, so the pickup is credited inside this call.
    // No frame is stepped before the checks.
    Spawner().GetPickable(target, pickup);

    EXPECT_TRUE(Spawner().Pickables().empty());
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 1.0f);
    EXPECT_EQ(pickup.GetTransform().Position(), at);
    EXPECT_EQ(pickup.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(Spawner().Tallies().at(PIckableType::Cash).Collected, 1);
    // It stays a second, unseen, for its sound.
    StepFrames(39);
    EXPECT_NE(GetScene().Find("CashPickup"), nullptr);
    StepFrames(2);
    EXPECT_EQ(GetScene().Find("CashPickup"), nullptr);
}

TEST_F(PickableControllerTest, AFlightArrivesTheFrameAfterItReachesItsTarget) {
    StartWithTemplates();
    Spawner().AddResource(PIckableType::Bio, Far, 1.0f, false);
    GameObject& target = AddTarget(PickupPosition(0) + glm::vec3(0.0f, 0.0f, 5.0f));
    // Started by its record rather than by its scene object.
    const Pickable lying = Spawner().Pickables()[0];
    Spawner().GetPickable(target, lying);
    EXPECT_EQ(Pickup(0).Layer(), 0) << "a flying pickup is off the sweep's layer";
    // Fast enough to reach a point of the curve in most frames (the frame time is capped).
    GetScene().GetTime().SetTimeScale(100.0f);

    const int frames = StepUntil(
        [&] { return ApproximatelyEqual(PickupPosition(0), target.GetTransform().Position()); }, 80);

    // At most one point of the curve a frame: eleven of them before the chase.
    EXPECT_GE(frames, 12);
    // In the frame that brings the pickup to its target it is still listed and nothing is
    // credited. The next frame does both.
    ASSERT_EQ(Spawner().Pickables().size(), 1u);
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), 0.0f);
    StepFrames(1);
    EXPECT_TRUE(Spawner().Pickables().empty());
    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerBioKey), 1.0f);
}

struct RunAwayCase {
    // How much farther than at the flight's start the target stands.
    float Farther;
    float Speed;
};

TEST_F(PickableControllerTest, APickupSlowsAsItsTargetRunsAwayAndStandsStillTenUnitsBeyondItsStart) {
    StartWithTemplates();
    // The speed is 10 less the extra distance and does not go below 0: 4 farther gives 6, while 10
    // and 14 farther both give 0.
    const RunAwayCase cases[] = {{0.0f, 10.0f}, {4.0f, 6.0f}, {9.0f, 1.0f}, {10.0f, 0.0f}, {14.0f, 0.0f}};
    const float frameTime = GetScene().GetTime().DeltaTime();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const RunAwayCase& c = cases[i];
        // The starts lie 8 apart along x, from -20 to 12, which gives each case a stretch of floor
        // of its own.
        const glm::vec3 from(-20.0f + 8.0f * static_cast<float>(i), 0.0f, 20.0f);
        Spawner().AddResource(PIckableType::Matter, from, 1.0f, false);
        // Pickups of earlier cases may still be listed, so the one just added is taken from the
        // back.
        GameObject& pickup = *Spawner().Pickables().back().Transform;
        const glm::vec3 start = pickup.GetTransform().Position();
        GameObject& target = AddTarget(start + glm::vec3(0.0f, 0.0f, -5.0f));
        Spawner().GetPickable(target, pickup);
        // The target moves after the flight has begun, because the slowing compares the present
        // distance with the one at the start, here 5.
        target.GetTransform().SetPosition(start + glm::vec3(0.0f, 0.0f, -5.0f - c.Farther));

        StepFrames(1);

        const float moved = glm::distance(start, pickup.GetTransform().Position());
        // This is an upper bound, since the straight distance covered can be shorter than the path
        // flown. At a speed of 6 it is 0.15 for the frame. The next check tells standing still
        // from moving slowly.
        EXPECT_LE(moved, c.Speed * frameTime + 1e-5f) << "farther by " << c.Farther;
        EXPECT_EQ(moved > 0.0f, c.Speed > 0.0f) << "farther by " << c.Farther;
        if (c.Speed == 0.0f) {
            // Back within reach, it flies on.
            target.GetTransform().SetPosition(start + glm::vec3(0.0f, 0.0f, -5.0f));
            StepFrames(1);
            EXPECT_GT(glm::distance(start, pickup.GetTransform().Position()), 0.0f)
                << "farther by " << c.Farther;
        }
    }
}

TEST_F(PickableControllerTest, ThePlayersSweepFliesPickupsWithinItsReachToItAndCreditsThem) {
    StartWithTemplates();
    // This pickup lies about 3.6 from the player, inside the sweep's reach. The second one, at
    // Far, is there to show that the sweep leaves distant pickups alone.
    Spawner().AddResource(PIckableType::Cash, PlayerPosition() + glm::vec3(3.0f, 0.0f, 2.0f), 1.0f, false);
    Spawner().AddResource(PIckableType::Cash, Far, 1.0f, false);

    EXPECT_GT(StepUntil([&] { return Spawner().Pickables().size() == 1; }, 200), 0);

    EXPECT_FLOAT_EQ(Store().GetFloat(PlayerCashKey), 1.0f);
    EXPECT_EQ(Object("Canvas/CashCounter").GetComponent<TextLabel>()->Text(), "1");
    // The collected pickup has left the list, so index 0 now means the far one, which was added
    // second. Layer 8 is that of lying pickups; a flight would have changed it to 0.
    EXPECT_EQ(Spawner().Pickables()[0].Transform->Layer(), 8) << "the far pickup still lies";
}

} // namespace
} // namespace roomfall
