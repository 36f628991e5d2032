/*
 * Tests what damage does to an enemy in the arena: its health, the killing hit, the drops, the
 * floating numbers and the death effect. Each test edits the Grunt record through Sturdy, spawns
 * an enemy from it, hits it with GetDamage and reads the outcome wherever it shows. State, health
 * and drops are read straight after the hit, while flashes, numbers and effects need frames
 * stepped before they run out.
 */
#include "enemies/EnemyArena.h"
#include "enemies/EnemyController.h"
#include "level/RoomController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "progression/PickableController.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/UpgradeData.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <memory>
#include <vector>

namespace roomfall {
namespace {

class EnemyTest : public EnemyArena {
protected:
    // A melee kind far from the target, with one drop entry that always succeeds.
    EnemyData& Sturdy(float hp, int dropValue = 1) {
        EnemyData& kind = Kind("Grunt");
        kind.HP = hp;
        kind.Drop = {{PIckableType::XP, 100.0f, dropValue}};
        return kind;
    }
    // The floating numbers on show.
    std::vector<const TextLabel*> ShownNumbers() {
        std::vector<const TextLabel*> shown;
        const GameObject& canvas = *GetScene().Find("Canvas");
        for (std::size_t child = 0; child < canvas.ChildCount(); ++child) {
            // Hidden children are skipped, so a number that has been put away no longer counts.
            if (canvas.Child(child).ActiveSelf()) {
                shown.push_back(canvas.Child(child).GetComponent<TextLabel>());
            }
        }
        return shown;
    }
};

// The hits one enemy of 20 health takes, in order. Hits after the killing one must change nothing:
// in the overkill case 20 - 50 leaves -30, and the second 50 does not take it to -80. Health is
// not clamped at zero either.
struct KillCase {
    const char* Name;
    std::vector<float> Hits;
    // The index of the hit that kills.
    std::size_t Killing;
    float HealthLeft;
};

TEST_F(EnemyTest, TheHitThatTakesHealthToZeroOrBelowKillsOnceAndDropsOnce) {
    const KillCase cases[] = {{"exactly to zero", {20.0f, 5.0f}, 0, 0.0f},
                              {"in steps", {15.0f, 5.0f, 5.0f}, 1, 0.0f},
                              {"overkill", {50.0f, 50.0f}, 0, -30.0f}};
    for (const KillCase& c : cases) {
        RecordingEnemy& enemy = Spawn(Sturdy(20.0f), {0.0f, 0.0f, 15.0f});
        // The cases share one arena, so pickups and free numbers are compared with their counts
        // before the hits.
        const std::size_t createdBefore = Pickables().Pickables().size();
        const std::size_t numbersBefore = Controller().FreeInfoTextCount();

        for (std::size_t hit = 0; hit < c.Hits.size(); ++hit) {
            // GetDamage returns true for the killing hit alone: false before it, and false again
            // for blows on the dead.
            EXPECT_EQ(enemy.GetDamage(c.Hits[hit], false), hit == c.Killing) << c.Name << " hit " << hit;
        }

        EXPECT_FLOAT_EQ(enemy.HP(), c.HealthLeft) << c.Name;
        EXPECT_EQ(enemy.State(), CharacterState::Death) << c.Name;
        EXPECT_EQ(Pickables().Pickables().size() - createdBefore, 1u) << c.Name;
        // Hits after the death show nothing.
        EXPECT_EQ(numbersBefore - Controller().FreeInfoTextCount(), c.Killing + 1) << c.Name;
        // The body can still be read here, because death first takes it out of play and destroys
        // it later.
        const GameObject& body = *enemy.Transform();
        EXPECT_FALSE(enemy.Collider()->Enabled()) << c.Name;
        EXPECT_FALSE(body.ActiveSelf()) << c.Name;
        EXPECT_EQ(body.Layer(), 0) << c.Name;
    }
}

// A kind with 0 health is not killed by the first blow: GetDamage returns false, the state stays
// Idle and no number leaves the pool.
TEST_F(EnemyTest, ARecordWithNoHealthIgnoresAllDamage) {
    RecordingEnemy& enemy = Spawn(Sturdy(0.0f), {0.0f, 0.0f, 15.0f});

    EXPECT_FALSE(enemy.GetDamage(10.0f, false));

    EXPECT_EQ(enemy.State(), CharacterState::Idle);
    EXPECT_EQ(Controller().FreeInfoTextCount(), static_cast<std::size_t>(EnemyController::InfoTextPoolSize));
}

struct NumberCase {
    bool Critical;
    glm::vec4 Color;
    float Scale;
};

TEST_F(EnemyTest, HitsShowThePlayersRaisedDamageAsAFloatingNumber) {
    // The player's bonus against regular enemies: 25 %.
    auto disabled = std::make_unique<PlayerController>();
    // Switched off before it is attached, the controller does not enter the scene enabled, yet it
    // still takes the upgrade.
    disabled->SetEnabled(false);
    auto& controller = static_cast<PlayerController&>(
        GetScene().CreateObject("Player").AttachComponent(std::move(disabled)));
    UpgradeData card;
    card.Variant = UpgradeVariant::DamageEnemies;
    card.Value = 25.0f;
    controller.Upgrade(card);

    // Both cases deal 10 * 1.25 = 12.5 and leave 100 - 12.5 = 87.5. The critical flag changes the
    // number's colour and size, not the damage.
    const NumberCase cases[] = {{false, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
                                {true, {1.0f, 0.92156863f, 0.015686275f, 1.0f}, 1.5f}};
    for (const NumberCase& c : cases) {
        RecordingEnemy& enemy = Spawn(Sturdy(100.0f), {0.0f, 0.0f, 15.0f});

        enemy.GetDamage(10.0f, c.Critical);

        EXPECT_FLOAT_EQ(enemy.HP(), 87.5f);
        const std::vector<const TextLabel*> shown = ShownNumbers();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->Text(), "12.5");
        EXPECT_EQ(shown[0]->Color(), c.Color);
        EXPECT_FLOAT_EQ(shown[0]->GetTransform().LocalScale().x, c.Scale);
        // The number must be gone before the next round, which expects exactly one on show.
        StepFrames(200);
        EXPECT_TRUE(ShownNumbers().empty());
    }
}

TEST_F(EnemyTest, AnEnemyOfARankThreeRoomRollsItsEntryTwiceEachSuccessAScatteredPickupOfValueOne) {
    RoomData rank3;
    rank3.Rank = 3;
    Room().Init(rank3);
    RecordingEnemy& enemy = Spawn(Sturdy(10.0f), {2.0f, 0.0f, 15.0f});
    enemy.GetDamage(10.0f, false);

    // One entry at 100 % rolled twice gives exactly two pickups, whatever the random numbers are.
    ASSERT_EQ(Pickables().Pickables().size(), 2u);
    // Pickups scatter in x and z but keep the height of their template.
    const float height = GetContent().FindTemplate("XPPickup")->GetTransform().LocalPosition().y;
    for (const Pickable& pickup : Pickables().Pickables()) {
        EXPECT_EQ(pickup.Type, PIckableType::XP);
        EXPECT_FLOAT_EQ(pickup.Value, 1.0f);
        const glm::vec3 at = pickup.Transform->GetTransform().Position();
        EXPECT_NEAR(at.x, 2.0f, PickableController::Scatter);
        EXPECT_NEAR(at.z, 15.0f, PickableController::Scatter);
        EXPECT_FLOAT_EQ(at.y, height);
    }
}

TEST_F(EnemyTest, TheDeathEffectIsShownWhereTheEnemyDiedAndHiddenTwoSecondsLater) {
    RecordingEnemy& enemy = Spawn(Sturdy(10.0f), {3.0f, 0.0f, 15.0f});
    enemy.GetDamage(10.0f, false);

    const GameObject* effect = GetScene().Find("DeathEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(effect->GetTransform().Position().x, 3.0f);
    // Two seconds are 80 frames of 0.025 s, so the checks at 78 and 82 frames leave two frames on
    // either side.
    StepFrames(78);
    EXPECT_NE(GetScene().Find("DeathEffect"), nullptr);
    StepFrames(4);

    EXPECT_EQ(GetScene().Find("DeathEffect"), nullptr);
}

TEST_F(EnemyTest, AHitFlashesTheBodyAndTheKillingHitPopsItsLookAwayBeforeTheBodyIsDestroyed) {
    RecordingEnemy& enemy = Spawn(Sturdy(20.0f), {3.0f, 0.0f, 15.0f});
    const MeshRenderer& torso = *enemy.Transform()->FindChild("Body")->GetComponent<MeshRenderer>();
    // These references turn false once their objects are destroyed, which the last checks rely on.
    // The plain reference to the torso must not be read by then.
    const Ref<GameObject> look = torso.Owner();
    const Ref<GameObject> body = *enemy.Transform();

    enemy.GetDamage(5.0f, false);
    EXPECT_GT(torso.Flash(), 0.5f);
    StepFrames(4);
    EXPECT_EQ(torso.Flash(), 0.0f) << "the flash is over within a tenth of a second";

    // 20 - 5 - 15 = 0, so this hit kills.
    enemy.GetDamage(15.0f, false);
    const GameObject* effect = GetScene().Find("DeathEffect");
    ASSERT_NE(effect, nullptr);
    // The body leaves play at once, its look stays on screen with the death effect.
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(look->Parent(), effect);
    EXPECT_TRUE(look->ActiveInHierarchy());
    // Moving the look under the effect must not shift it on screen, so its world position is
    // compared with where it stood.
    EXPECT_LT(glm::distance(look->GetTransform().Position(), glm::vec3(3.0f, 0.9f, 15.0f)), 1e-4f);
    StepFrames(4);
    EXPECT_GT(effect->GetTransform().LocalScale().x, 1.0f) << "swollen";
    EXPECT_TRUE(look->ActiveInHierarchy());
    StepFrames(10);
    EXPECT_FALSE(look->ActiveInHierarchy()) << "popped away";

    // Now 94 frames, 2.35 s, have passed since the kill, beyond both two-second delays.
    StepFrames(80);
    EXPECT_FALSE(body) << "the body is destroyed two seconds after its death";
    EXPECT_FALSE(look) << "and the look with the death effect";
    EXPECT_EQ(GetScene().Find("DeathEffect"), nullptr);
}

} // namespace
} // namespace roomfall
