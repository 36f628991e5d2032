/*
 * Checks how a summoning boss calls enemies at an interval: how the rank shortens it, when calls
 * start and stop, which kinds come and how often they drop pickables. A test makes a summoner with
 * MakeSummoner and starts its fight by passing RoomAt's data to ActivateBoss. It then either steps
 * frames and lets the timer call, or calls Spawn directly to gather many enemies without time
 * passing. Summoned reads the results back from the scene, taking a disabled collider as the sign
 * of an enemy that no longer counts.
 */
#include "enemies/BossSummoner.h"

#include "enemies/Boss.h"
#include "enemies/EnemyArena.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyController.h"
#include "level/RoomController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/Slider.h"
#include "progression/PickableController.h"
#include "vocabulary/RoomData.h"

#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// The game's summoner standing in the fixture's room, first activated.
class BossSummonerTest : public EnemyArena {
protected:
    BossSummoner& MakeSummoner() {
        GameObject& body =
            GetScene().Instantiate(*GetContent().FindTemplate("BossSummoner"), &Room().Owner());
        body.GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
        StepFrames(1);
        return *body.GetComponent<BossSummoner>();
    }
    // The room and the boss get the same data, so the caller passes the result straight to
    // ActivateBoss. The deque keeps earlier entries in place when another is added.
    const RoomData& RoomAt(int rank) {
        RoomData& data = _roomKinds.emplace_back();
        data.Rank = rank;
        Room().Init(data);
        return data;
    }
    // The summoned enemies registered and alive, in the registry's order of their bodies.
    std::vector<Enemy*> Summoned() {
        std::vector<Enemy*> summoned;
        for (const EnemyBody* body : GetScene().FindObjectsOfType<EnemyBody>()) {
            Enemy* enemy = body->GetEnemy();
            // These conditions also leave out the summoner itself: with two enemies registered,
            // the list holds one.
            if (enemy && enemy->Data() && enemy->Collider()->Enabled()) {
                summoned.push_back(enemy);
            }
        }
        return summoned;
    }

private:
    std::deque<RoomData> _roomKinds;
};

TEST_F(BossSummonerTest, TheIntervalShortensWithTheRankDownToItsFloor) {
    struct Case {
        int Rank;
        // Of the content's interval.
        float Share;
    };
    // Each rank above the first takes a twentieth off the interval: four steps leave 0.8 of it,
    // ten leave 0.5. Rank 30 would give -0.45 of it, so the floor of 0.05 s applies there.
    for (const Case c : {Case{1, 1.0f}, Case{5, 0.8f}, Case{11, 0.5f}}) {
        BossSummoner& summoner = MakeSummoner();
        // Read before the activation, which overwrites it with the shortened value.
        const float interval = summoner.SpawnInterval();

        summoner.ActivateBoss(RoomAt(c.Rank));

        EXPECT_FLOAT_EQ(summoner.SpawnInterval(), interval * c.Share) << "rank " << c.Rank;
        EXPECT_FLOAT_EQ(summoner.ProgressBar()->MaxValue(), summoner.SpawnInterval());
    }
    BossSummoner& summoner = MakeSummoner();
    summoner.ActivateBoss(RoomAt(30));
    EXPECT_FLOAT_EQ(summoner.SpawnInterval(), 0.05f);
}

TEST_F(BossSummonerTest, TheFirstSummonComesOneIntervalIntoTheFightAndTheBarFillsMeanwhile) {
    BossSummoner& summoner = MakeSummoner();
    // Registered before the fight, the summoner calls no one until it starts.
    StepFrames(400);
    EXPECT_EQ(Controller().EnemyCount(), 1u);

    summoner.ActivateBoss(RoomAt(1));
    const double start = Now();
    // 40 frames of 0.025 s make one second, and the bar counts seconds since the last call.
    StepFrames(40);
    EXPECT_NEAR(summoner.ProgressBar()->Value(), 1.0f, 1e-3f);
    ASSERT_NE(StepUntil([&] { return Controller().EnemyCount() == 2; }, 1000), -1);

    EXPECT_NEAR(Now() - start, summoner.SpawnInterval(), FrameDelta + 1e-6);
    // The call has set the bar back, so it shows less than about a frame.
    EXPECT_LT(summoner.ProgressBar()->Value(), FrameDelta + 1e-6);
    ASSERT_EQ(Summoned().size(), 1u);
    const GameObject& body = *Summoned()[0]->Transform();
    EXPECT_TRUE(body.ActiveInHierarchy());
    EXPECT_EQ(Controller().GetEnemy(body), Summoned()[0]);
}

TEST_F(BossSummonerTest, AfterTheDeathOneMoreCallOnlyStopsTheCallsAndTheSummonedFightOn) {
    BossSummoner& summoner = MakeSummoner();
    summoner.ActivateBoss(RoomAt(1));
    StepUntil([&] { return Controller().EnemyCount() == 2; }, 1000);

    summoner.GetDamage(10000.0f, false);
    // The death leaves the repeating call in place. It is the next call that finds the boss dead,
    // summons nobody and ends the repetition.
    EXPECT_TRUE(summoner.IsInvoking("Spawn"));
    // One interval in frames, at 40 frames a second, and two to spare for rounding: 3 s would be
    // 122 frames.
    StepFrames(static_cast<int>(summoner.SpawnInterval() * 40.0f) + 2);
    EXPECT_FALSE(summoner.IsInvoking("Spawn"));
    StepFrames(400);

    EXPECT_EQ(Controller().EnemyCount(), 1u) << "the boss is dropped, its summoned enemy stays";
    EXPECT_EQ(Summoned().size(), 1u);
    EXPECT_EQ(Room().DoneCount(), 0);
    // The room was not done while the summoned enemy lived, although the boss was dead; this last
    // death completes it.
    Summoned()[0]->GetDamage(10000.0f, false);
    StepFrames(5);
    EXPECT_EQ(Room().DoneCount(), 1);
}

TEST_F(BossSummonerTest, OnlyKindsAvailableAtTheRoomsRankAreCalled) {
    struct Case {
        int Rank;
        std::set<std::string> Kinds;
    };
    const Case cases[] = {{1, {"Grunt", "Shooter"}},
                          {2, {"Grunt", "Shooter", "Lobber", "Runner"}},
                          {3, {"Grunt", "Shooter", "Lobber", "Bomber", "Runner"}}};
    for (const Case& c : cases) {
        BossSummoner& summoner = MakeSummoner();
        summoner.ActivateBoss(RoomAt(c.Rank));
        // Spawn is called directly, so no frames pass and the timer adds nothing. If five kinds
        // were equally likely, 60 calls would miss a given one about once in 650,000 runs.
        for (int call = 0; call < 60; ++call) {
            summoner.Spawn();
        }

        std::set<std::string> called;
        for (const Enemy* enemy : Summoned()) {
            called.insert(enemy->Data()->RecordName());
            // Takes the enemy out of Summoned, so that the next rank's set holds just its own
            // calls.
            enemy->Collider()->SetEnabled(false);
        }
        EXPECT_EQ(called, c.Kinds) << "rank " << c.Rank;
        GetScene().Destroy(summoner.Owner());
    }
}

TEST_F(BossSummonerTest, SummonedEnemiesDropATenthAsOftenAsTheirKind) {
    BossSummoner& summoner = MakeSummoner();
    summoner.ActivateBoss(RoomAt(1));
    constexpr int Calls = 200;
    for (int call = 0; call < Calls; ++call) {
        summoner.Spawn();
    }
    const std::size_t before = Pickables().Pickables().size();
    int certainRolls = 0;
    for (Enemy* enemy : Summoned()) {
        // Every kind that can be called at rank 1 drops experience on every roll of its own.
        for (const PickableDrop& drop : enemy->Data()->Drop) {
            // Drops that are certain for the kind give an exact number of rolls to measure
            // against; the others would add chance of their own.
            if (drop.Chance >= 100.0f) {
                certainRolls += PickableDrop::RollCount(Enemy::BoostRankReward, 1, drop.Value);
            }
        }
        enemy->GetDamage(10000.0f, false);
    }
    ASSERT_EQ(Summoned().size(), 0u);
    ASSERT_GE(certainRolls, Calls);

    const auto created = static_cast<double>(Pickables().Pickables().size() - before);
    // Well inside the spread of a tenth of the rolls, and far from all of them.
    EXPECT_GT(created, 0.03 * certainRolls);
    EXPECT_LT(created, 0.3 * certainRolls);
}

} // namespace
} // namespace roomfall
