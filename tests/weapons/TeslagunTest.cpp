#include "weapons/Teslagun.h"

#include "platform/graphics/LineRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "vocabulary/GunTally.h"
#include "vocabulary/WeaponData.h"
#include "weapons/HeldGunArena.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// The Teslagun of the content (ID 2: bolts at 16 units a second, chains within 7)
// in the player's hands, and a row of enemies along +x at z 0.5, 4 apart from x 5 on: the player
// aims at the first, held still so that only the test fires, and only an enemy's neighbours in
// the row lie within reach of an impact on it.
class TeslagunTest : public HeldGunArena {
protected:
    static constexpr int TeslagunId = 2;

    TeslagunTest() { Hold(TeslagunId); }

    std::vector<HitListEnemy*> Row(int count, float hp = 1000.0f) {
        std::vector<HitListEnemy*> row;
        for (int index = 0; index < count; ++index) {
            row.push_back(&AddRegisteredEnemy({5.0f + 4.0f * static_cast<float>(index), 0.0f, 0.5f}, hp));
        }
        // Targeting picks the first of the row in the next frame.
        StepFrames(1);
        HoldStill();
        return row;
    }
    // Steps frames until no bolt flies any more.
    void AwaitBolts() {
        ASSERT_GT(StepUntil([&] { return BoltsInFlight() == 0; }, 400), 0);
    }
    int BoltsInFlight() {
        int flying = 0;
        for (const auto& root : GetScene().Roots()) {
            flying += root->Name() == "TeslaBolt" && root->ActiveSelf() ? 1 : 0;
        }
        return flying;
    }
    // The number of hits each enemy of the row took.
    static std::vector<std::size_t> HitsAlong(const std::vector<HitListEnemy*>& row) {
        std::vector<std::size_t> hits;
        for (const HitListEnemy* enemy : row) {
            hits.push_back(enemy->Damages.size());
        }
        return hits;
    }
    void Take(UpgradeType type, float value, int count) {
        HeldGunArena::Take(UpgradeVariant::Teslagun, type, value, count);
    }
};

TEST_F(TeslagunTest, AShotWithNoTargetSpendsOnlyARound) {
    ASSERT_EQ(Player().Target(), nullptr);

    ASSERT_TRUE(HeldGun().Shot());

    EXPECT_EQ(Gun().Ammo, 1);
    EXPECT_EQ(BoltsInFlight(), 0) << "the bolt is put away in the step that launched it";
    EXPECT_EQ(Tally().Hits, 0);
}

TEST_F(TeslagunTest, ABoltFliesToTheTargetAndChainsOnToItsNeighbours) {
    const std::vector<HitListEnemy*> row = Row(5);
    ASSERT_EQ(Player().Target(), row[0]->Collider());

    ASSERT_TRUE(HeldGun().Shot());
    StepFrames(1);
    EXPECT_EQ(BoltsInFlight(), 1);
    EXPECT_THAT(HitsAlong(row), ElementsAre(0, 0, 0, 0, 0)) << "the bolt is still on its way";
    AwaitBolts();

    // Three hits a bolt: the target, its neighbour, and the target again, the first enemy in
    // reach other than the one just hit.
    EXPECT_THAT(HitsAlong(row), ElementsAre(2, 1, 0, 0, 0));
    EXPECT_EQ(Tally().Hits, 3);
    EXPECT_EQ(Tally().ChainHits, 2);
}

struct BounceDamageCase {
    const char* Name;
    // Damage cards of this value, taken once.
    float Percent;
    // Each hit of the chain as a multiple of the record's damage.
    float Hits[3];
};

TEST_F(TeslagunTest, EachLaterHitOfABoltDealsTheBounceModifierMore) {
    // The edge case of 10, 15 and 20 for damage 10, as multiples of the record's damage. The chain
    // goes from the first enemy to the second and back.
    const BounceDamageCase cases[] = {{"no card", 0.0f, {1.0f, 1.0f, 1.0f}},
                                      {"50 percent", 50.0f, {1.0f, 1.5f, 2.0f}}};
    const float damage = Gun().Damage;
    const std::vector<HitListEnemy*> row = Row(2);
    for (const BounceDamageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (HitListEnemy* enemy : row) {
            enemy->Damages.clear();
        }
        Take(UpgradeType::Damage, c.Percent, c.Percent > 0.0f ? 1 : 0);

        ASSERT_TRUE(HeldGun().Shot());
        AwaitBolts();

        EXPECT_THAT(row[0]->Damages, ElementsAre(FloatEq(c.Hits[0] * damage), FloatEq(c.Hits[2] * damage)));
        EXPECT_THAT(row[1]->Damages, ElementsAre(FloatEq(c.Hits[1] * damage)));
    }
}

struct CountCase {
    const char* Name;
    float Value;
    int Times;
    std::size_t Hits;
};

TEST_F(TeslagunTest, CountCardsAddHitsByTheWholePartOfTheirValue) {
    // A count taken below one hit still leaves the bolt its first.
    const CountCase cases[] = {{"none", 1.0f, 0, 3},
                               {"1 twice", 1.0f, 2, 5},
                               {"1.9 once", 1.9f, 1, 4},
                               {"2 once", 2.0f, 1, 5},
                               {"-5 once", -5.0f, 1, 1}};
    const std::vector<HitListEnemy*> row = Row(7);
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = Tally().Hits;
        Take(UpgradeType::Count, c.Value, c.Times);

        ASSERT_TRUE(HeldGun().Shot());
        AwaitBolts();

        EXPECT_EQ(static_cast<std::size_t>(Tally().Hits - before), c.Hits);
    }
}

TEST_F(TeslagunTest, AChainMayReturnToAnEnemyItHasHit) {
    // Two enemies in reach of each other: the third hit goes back to the first.
    const std::vector<HitListEnemy*> row = Row(2);

    ASSERT_TRUE(HeldGun().Shot());
    AwaitBolts();

    EXPECT_THAT(HitsAlong(row), ElementsAre(2, 1));
    EXPECT_EQ(Tally().Hits, 3);
}

TEST_F(TeslagunTest, AChanceOfAHundredKeepsEveryBounceButTheChainStillEnds) {
    // Between two enemies a chain that never uses up a bounce would pass back and forth for ever.
    Take(UpgradeType::Chance, 50.0f, 2);
    const std::vector<HitListEnemy*> row = Row(2);

    ASSERT_TRUE(HeldGun().Shot());
    AwaitBolts();

    EXPECT_EQ(Tally().Hits, Teslagun::MaxHitsPerBolt);
    EXPECT_THAT(HitsAlong(row), ElementsAre(Teslagun::MaxHitsPerBolt / 2, Teslagun::MaxHitsPerBolt / 2));
}

TEST_F(TeslagunTest, TheChainSkipsDeadEnemiesAndCountsKills) {
    // The row's enemies die of one hit, and the middle one lies dead already; a sturdy enemy off
    // the row, 5 from either end, carries the chain past it.
    const std::vector<HitListEnemy*> row = Row(3, 10.0f);
    row[1]->Collider()->SetEnabled(false);
    HitListEnemy& detour = AddRegisteredEnemy({9.0f, 0.0f, 3.5f});

    ASSERT_TRUE(HeldGun().Shot());
    AwaitBolts();

    EXPECT_THAT(HitsAlong(row), ElementsAre(1, 0, 1));
    EXPECT_EQ(detour.Damages.size(), 1u);
    EXPECT_EQ(Tally().Hits, 3);
    EXPECT_EQ(Tally().Kills, 2);
    EXPECT_EQ(Tally().ChainHits, 2);
}

TEST_F(TeslagunTest, ABoltDrawsItsArcFromWhereItsLegBegan) {
    const std::vector<HitListEnemy*> row = Row(2);
    ASSERT_TRUE(HeldGun().Shot());
    StepFrames(2);

    GameObject* bolt = nullptr;
    for (const auto& root : GetScene().Roots()) {
        if (root->Name() == "TeslaBolt" && root->ActiveSelf()) {
            bolt = root.get();
        }
    }
    ASSERT_NE(bolt, nullptr);
    const auto* arc = bolt->GetComponentInChildren<LineRenderer>();
    ASSERT_NE(arc, nullptr);
    ASSERT_EQ(arc->PositionCount(), 5u);
    EXPECT_EQ(arc->WorldPosition(4), bolt->GetTransform().Position());
    const glm::vec3 muzzle = arc->WorldPosition(0);
    EXPECT_LT(glm::distance(muzzle, PlayerPosition() + glm::vec3(0.0f, 1.1f, 0.0f)), 1.5f)
        << "the first leg starts at the gun, in the player's hands";
}

} // namespace
} // namespace roomfall
