#include "weapons/Lasergun.h"

#include "platform/graphics/LineRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "player/TargetSystem.h"
#include "vocabulary/GunTally.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"
#include "weapons/HeldGunArena.h"

#include <gmock/gmock.h>
#include <vector>

namespace roomfall {
namespace {

using ::testing::Each;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// The Lasergun of the content (ID 4: 300 shots a minute, range 7, a life steal of 4 %
// set on the gun) in the player's hands.
class LasergunTest : public HeldGunArena {
protected:
    static constexpr int LasergunId = 4;

    LasergunTest() { Hold(LasergunId); }

    const LineRenderer& Beam() { return *HeldGun().Owner().FindChild("Beam")->GetComponent<LineRenderer>(); }
    GameObject& ImpactGlow() {
        for (const auto& root : GetScene().Roots()) {
            if (root->Name() == "LaserHit") {
                return *root;
            }
        }
        throw std::logic_error("the laser has no impact glow");
    }
    // An enemy the player aims at without firing, for shots fired by the test.
    HitListEnemy& AimedAt() {
        HitListEnemy& enemy = AddRegisteredEnemy({5.0f, 0.0f, 0.5f});
        StepFrames(1);
        EXPECT_EQ(Player().Target(), enemy.Collider());
        HoldStill();
        return enemy;
    }
    // Fires `count` shots in one frame, so that the beam never goes out between them.
    void Shots(int count) {
        for (int shot = 0; shot < count; ++shot) {
            ASSERT_TRUE(HeldGun().Shot());
        }
    }
    void Take(UpgradeType type, float value, int count) {
        HeldGunArena::Take(UpgradeVariant::Lasergun, type, value, count);
    }
    // A hit with the ramp at this bonus.
    float Ramped(float percent) { return Gun().Damage + Gun().Damage * percent / 100.0f; }
};

struct RampCase {
    const char* Name;
    float Limit;
    std::vector<float> Percents;
};

TEST_F(LasergunTest, TheRampAddsAPointAShotUpToItsLimit) {
    const RampCase cases[] = {
        {"no card", 0.0f, {0, 0, 0}},
        {"limit 5", 5.0f, {1, 2, 3, 4, 5, 5, 5}},
        {"limit 2.5 reaches 3", 2.5f, {1, 2, 3, 3}},
    };
    HitListEnemy& enemy = AimedAt();
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.Name);
        enemy.Damages.clear();
        Take(UpgradeType::Damage, c.Limit, c.Limit > 0.0f ? 1 : 0);
        // A frame without firing puts the beam out and restarts the ramp.
        StepFrames(1);

        Shots(static_cast<int>(c.Percents.size()));

        std::vector<float> expected;
        for (float percent : c.Percents) {
            expected.push_back(Ramped(percent));
        }
        EXPECT_THAT(enemy.Damages, ElementsAreArray(expected));
    }
}

TEST_F(LasergunTest, WhileThePlayerFiresTheBeamRunsToTheTargetAndTheRampGrows) {
    Take(UpgradeType::Damage, 100.0f, 1);
    HitListEnemy& enemy = AddRegisteredEnemy({0.0f, 0.0f, 4.0f});
    ASSERT_GT(StepUntil([&] { return enemy.Damages.size() >= 4; }), 0);

    ASSERT_TRUE(Beam().Enabled());
    ASSERT_EQ(Beam().PositionCount(), 2u);
    EXPECT_EQ(Beam().WorldPosition(1), glm::vec3(0.0f, 0.5f, 4.0f)) << "half the ball's height up";
    EXPECT_TRUE(ImpactGlow().ActiveSelf());
    EXPECT_EQ(ImpactGlow().GetTransform().Position(), glm::vec3(0.0f, 0.5f, 4.0f));
    EXPECT_THAT(std::vector<float>(enemy.Damages.begin(), enemy.Damages.begin() + 4),
                ElementsAreArray({Ramped(1), Ramped(2), Ramped(3), Ramped(4)}));

    // The target lost: the beam goes out, and the ramp starts again at the next target.
    enemy.Collider()->SetEnabled(false);
    StepFrames(1);
    EXPECT_FALSE(Beam().Enabled());
    EXPECT_FALSE(ImpactGlow().ActiveSelf());
    HitListEnemy& next = AddRegisteredEnemy({0.0f, 0.0f, 3.0f});
    ASSERT_GT(StepUntil([&] { return !next.Damages.empty(); }), 0);
    EXPECT_FLOAT_EQ(next.Damages.front(), Ramped(1));
}

struct LifeStealCase {
    const char* Name;
    int ModifyCards;
    float HealPerShot;
};

TEST_F(LasergunTest, EachHitGivesBackItsShareOfTheDamageBeforeTheRoll) {
    // Nothing without a card, and 5 % for each card; the bought damage bonus and a sure critical
    // raise the hit but not the health given back.
    Store().SetFloat(DamageUpgradeKey, 100.0f);
    Store().SetFloat(CritChanceUpgradeKey, 100.0f);
    Hold(LasergunId);
    // Shares of the record's damage.
    const LifeStealCase cases[] = {{"no card", 0, 0.0f}, {"two cards", 2, 0.10f}};
    const float damage = Gun().Damage;
    HitListEnemy& enemy = AimedAt();
    Player().GetDamage(50.0f);
    for (const LifeStealCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Take(UpgradeType::Modify, 5.0f, c.ModifyCards);
        const float health = Player().Health();
        enemy.Damages.clear();

        Shots(3);

        EXPECT_NEAR(Player().Health(), health + 3.0f * c.HealPerShot * damage, 1e-4f);
        EXPECT_THAT(enemy.Damages, Each(FloatEq(4.0f * damage)));
    }
    EXPECT_NEAR(Tally().HealthRestored, 0.30f * damage, 1e-4f);
    EXPECT_NEAR(Tally().LifeStolen, 0.30f * damage, 1e-4f);
}

TEST_F(LasergunTest, AtFullHealthTheShareGivenBackRestoresNothing) {
    Take(UpgradeType::Modify, 4.0f, 1);
    AimedAt();

    Shots(5);

    EXPECT_EQ(Player().Health(), 100.0f);
    EXPECT_NEAR(Tally().LifeStolen, 5.0f * 0.04f * Gun().Damage, 1e-4f);
    EXPECT_EQ(Tally().HealthRestored, 0.0f);
}

TEST_F(LasergunTest, ARangeCardGrowsTheTargetingRadiusAndItsCircleAtOnce) {
    GameObject& circle = *PlayerObject().FindChild("RangeCircle");
    const glm::vec3 unit = circle.GetTransform().LocalScale() / Targets().Range();
    ASSERT_FLOAT_EQ(Targets().Range(), 7.0f);

    Take(UpgradeType::Range, 15.0f, 2);

    EXPECT_FLOAT_EQ(Gun().Range, 9.1f);
    EXPECT_FLOAT_EQ(Targets().Range(), 9.1f);
    EXPECT_FLOAT_EQ(circle.GetTransform().LocalScale().x, unit.x * 9.1f);
    // An enemy beyond the old range is now aimed at.
    HitListEnemy& far = AddRegisteredEnemy({0.0f, 0.0f, 8.5f});
    StepFrames(1);
    EXPECT_EQ(Player().Target(), far.Collider());
}

TEST_F(LasergunTest, WithoutATargetAShotSpendsOnlyARound) {
    Shots(1);

    EXPECT_EQ(Gun().Ammo, 1);
    EXPECT_EQ(Tally().Hits, 0);
    EXPECT_FALSE(Beam().Enabled());
}

} // namespace
} // namespace roomfall
