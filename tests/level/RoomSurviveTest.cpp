/*
 * Builds survival rooms in an enemy arena scene and checks how a room turns its health budget into
 * a queue, releases that queue and reports when it is finished. A test adds a room, gives it a
 * rank and shows it, which fills the queue with inactive bodies; activating the room then starts
 * the timed releases. Killing released enemies fills the progress bar, and the room counts as done
 * once none are left. Frames are stepped by hand, so times are compared within one frame's length.
 */
#include "level/RoomSurvive.h"

#include "enemies/EnemyArena.h"
#include "enemies/EnemyController.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "vocabulary/RoomData.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Survival rooms beside the arena's own room, each with its enemy controller, a progress bar
// template with no maximum of its own (so a bar's maximum is its queue's health), and two spawn
// points far from the target, at different heights. Kinds are copies of the content's grunt.
class RoomSurviveTest : public EnemyArena {
protected:
    static constexpr glm::vec3 PointA{8.0f, 0.0f, 12.0f};
    static constexpr glm::vec3 PointB{-8.0f, 1.5f, 12.0f};

    EnemyData& Grunt(float hp = 100.0f, int availableAfterRank = 0) {
        // A second call must yield a separate kind and leave the first reference valid, since
        // tests put two grunts with different health in one room.
        EnemyData& kind = Kind("Grunt");
        kind.HP = hp;
        kind.AvailableAfterRank = availableAfterRank;
        return kind;
    }

    // A survival room with these kinds and rank-1 budget, built inactive as the level builds it.
    RoomSurvive& AddRoom(std::vector<const EnemyData*> kinds, float totalHealth = 3000.0f) {
        GameObject& object = GetScene().CreateObject("Survival");
        object.SetActive(false);
        object.AddComponent<EnemyController>();
        RoomSurvive& room = object.AddComponent<RoomSurvive>();
        GameObject& bar = object.AddChild("ProgressBar");
        bar.AddComponent<UiRect>();
        Slider& slider = bar.AddComponent<Slider>();
        slider.SetMaxValue(0.0f);
        GameObject& points = object.AddChild("SpawnPoints");
        points.AddChild("A").GetTransform().SetPosition(PointA);
        points.AddChild("B").GetTransform().SetPosition(PointB);
        // The room's content fields are set by name before it is initialised, because the queue is
        // drawn from the kinds and the budget.
        Field<RefBase>(room, "_progressBar").Assign(&slider);
        Field<RefBase>(room, "_spawnPoints").Assign(&points);
        Field<std::vector<const EnemyData*>>(room, "_enemyDatas") = std::move(kinds);
        Field<float>(room, "_totalHealth") = totalHealth;
        return room;
    }

    // Tells the room its kind at `rank` and shows it, as the level does once its tunnel docked.
    void Build(RoomSurvive& room, int rank) {
        // The data lives in a deque because adding at its end leaves references to earlier
        // elements valid. A test that builds several rooms therefore never moves the data an
        // earlier room was given.
        RoomData& data = _roomDatas.emplace_back();
        data.Title = "invasion";
        data.Rank = rank;
        // The rank has to be known before the object turns active, so Init comes first.
        room.Init(data);
        room.Owner().SetActive(true);
    }

    static EnemyController& Enemies(RoomSurvive& room) {
        return *room.Owner().GetComponent<EnemyController>();
    }
    // The bodies the room made, in queue order: they are its own, at the scene's root.
    std::vector<GameObject*> Bodies() {
        // Bodies are picked by name from the whole scene, inactive ones included, so the list
        // belongs to one room only while a test has built just one. It is a snapshot of raw
        // pointers, taken before any enemy is killed.
        std::vector<GameObject*> bodies;
        for (const auto& root : GetScene().Roots()) {
            if (root->Name() == "GruntBody") {
                bodies.push_back(root.get());
            }
        }
        return bodies;
    }
    static std::size_t CountActive(const std::vector<GameObject*>& bodies) {
        return static_cast<std::size_t>(std::count_if(
            bodies.begin(), bodies.end(), [](const GameObject* body) { return body->ActiveSelf(); }));
    }

private:
    // Finds the field through the scene's type registry and casts its address without a check, so
    // T must match the type the field really has, or a base of it that works at the same address.
    template <class T> T& Field(RoomSurvive& room, const char* name) {
        return *static_cast<T*>(GetScene().Registry().Find("RoomSurvive")->FindField(name)->Address(&room));
    }

    std::deque<RoomData> _roomDatas;
};

// One rank with the release interval and queue length expected for a base budget of 3000.
struct RankCase {
    int Rank;
    float Interval;
    // Enemies of 100 health that fill the budget.
    std::size_t Queued;
};

TEST_F(RoomSurviveTest, TheBudgetGrowsAndTheIntervalShrinksWithTheRankDownToItsFloor) {
    const EnemyData& grunt = Grunt();
    // The budget gains 300 with each rank past the first: rank 5 has 3000 + 4 * 300 = 4200, which
    // is 42 enemies. The interval loses 0.035 a rank: 0.7 - 4 * 0.035 = 0.56. At rank 20 that
    // would give 0.035, so the floor of 0.05 holds there and at rank 21, while the budget keeps
    // growing.
    const std::vector<RankCase> cases{{1, 0.7f, 30}, {5, 0.56f, 42}, {20, 0.05f, 87}, {21, 0.05f, 90}};
    for (const RankCase& rank : cases) {
        SCOPED_TRACE("rank " + std::to_string(rank.Rank));
        RoomSurvive& room = AddRoom({&grunt});
        Build(room, rank.Rank);

        EXPECT_NEAR(room.SpawnInterval(), rank.Interval, 1e-6f);
        EXPECT_EQ(room.QueuedCount(), rank.Queued);
        EXPECT_EQ(Enemies(room).EnemyCount(), rank.Queued);
        ASSERT_NE(room.ProgressBar(), nullptr);
        EXPECT_FLOAT_EQ(room.ProgressBar()->MaxValue(), 100.0f * static_cast<float>(rank.Queued));
        // The bar has its maximum already but stays hidden until the room is activated.
        EXPECT_FALSE(room.ProgressBar()->Owner().ActiveSelf());
    }
}

// Queuing goes on while some budget is left: 250 falls to 150, 50 and then -50, so three enemies
// are queued. The bar's maximum is their real health, 300, and not the budget of 250.
TEST_F(RoomSurviveTest, TheLastEnemyQueuedMayTakeTheBudgetBelowZero) {
    RoomSurvive& room = AddRoom({&Grunt()}, 250.0f);
    Build(room, 1);

    EXPECT_EQ(room.QueuedCount(), 3u);
    EXPECT_FLOAT_EQ(room.ProgressBar()->MaxValue(), 300.0f);
    std::vector<GameObject*> bodies = Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    // Bodies exist from the moment the queue is built, but none is active before its release.
    EXPECT_EQ(CountActive(bodies), 0u);
}

// The rank must be greater than AvailableAfterRank, not equal to it, for a kind to be drawn.
TEST_F(RoomSurviveTest, AKindAvailableAfterRankTwoJoinsTheQueueFromRankThreeOn) {
    const EnemyData& always = Grunt(100.0f, 0);
    const EnemyData& later = Grunt(50.0f, 2);
    RoomSurvive& atTwo = AddRoom({&always, &later});
    Build(atTwo, 2);
    RoomSurvive& atThree = AddRoom({&always, &later});
    Build(atThree, 3);

    // At rank 2 only the 100-health kind fills the 3300 budget; at rank 3 the cheaper one joins.
    EXPECT_EQ(atTwo.QueuedCount(), 33u);
    // Rank 3 has a budget of 3600, which the 100-health kind alone would spend in exactly 36
    // enemies. A single 50-health enemy is enough to need a 37th, so a count above 36 shows that
    // the cheaper kind was drawn.
    EXPECT_GT(atThree.QueuedCount(), 36u);
}

TEST_F(RoomSurviveTest, KindsThatCanNeverSpendTheBudgetLeaveTheQueueEmptyInsteadOfHanging) {
    struct Case {
        std::string Name;
        std::vector<const EnemyData*> Kinds;
    };
    // None of these lists can bring the budget down to zero: there is nothing to draw, the rank is
    // too low, or the health takes nothing away or even adds to what is left.
    const std::vector<Case> cases{{"no kinds", {}},
                                  {"only a kind from rank 6 on", {&Grunt(100.0f, 5)}},
                                  {"only kinds without health", {&Grunt(0.0f), &Grunt(-10.0f)}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        RoomSurvive& room = AddRoom(test.Kinds);
        Build(room, 1);
        room.Activate();
        StepFrames(40);

        EXPECT_EQ(room.QueuedCount(), 0u);
        EXPECT_EQ(room.InGameCount(), 0u);
        // With an empty queue, activating the room must not leave the repeating release call
        // running.
        EXPECT_FALSE(room.IsInvoking("Spawn"));
    }
}

// A grunt without health would lengthen the queue without changing the bar's maximum. Exactly 10
// enemies for a budget of 1000 therefore shows that none was queued.
TEST_F(RoomSurviveTest, AKindWithoutHealthIsPassedOverWhenAnotherCanSpendTheBudget) {
    RoomSurvive& room = AddRoom({&Grunt(0.0f), &Grunt(100.0f)}, 1000.0f);
    Build(room, 1);

    EXPECT_EQ(room.QueuedCount(), 10u);
    EXPECT_FLOAT_EQ(room.ProgressBar()->MaxValue(), 1000.0f);
}

TEST_F(RoomSurviveTest, EnemiesAreReleasedOneAnIntervalNearARandomSpawnPointUntilTheQueueIsEmpty) {
    RoomSurvive& room = AddRoom({&Grunt()});
    Build(room, 1);
    room.Activate();
    // Release times are measured from activation, not from when the room was built.
    const double entered = Now();
    ASSERT_TRUE(room.ProgressBar()->Owner().ActiveSelf());
    EXPECT_EQ(room.ProgressBar()->Owner().SiblingIndex(), 0u);

    std::vector<GameObject*> bodies = Bodies();
    ASSERT_EQ(bodies.size(), 30u);
    std::vector<double> releasedAt;
    bool usedA = false;
    bool usedB = false;
    for (std::size_t next = 0; next < bodies.size(); ++next) {
        // A result of -1 means the body did not turn active within 100 frames; stopping there
        // keeps one missed release from failing every later check.
        ASSERT_NE(StepUntil([&] { return bodies[next]->ActiveSelf(); }, 100), -1) << "enemy " << next;
        releasedAt.push_back(Now() - entered);
        // Together with the wait above, this shows that bodies are released in queue order and
        // never two in the same step.
        EXPECT_EQ(CountActive(bodies), next + 1);
        const glm::vec3 at = bodies[next]->GetTransform().Position();
        // The points lie 16 apart in x and the scatter is at most 0.5, so an x from 7.5 to 8.5 can
        // only mean A. Anything else is taken for B, and the checks below fail if it is not near B
        // either.
        const glm::vec3 point = std::abs(at.x - PointA.x) <= 0.5f ? PointA : PointB;
        usedA = usedA || point == PointA;
        usedB = usedB || point == PointB;
        EXPECT_LE(std::abs(at.x - point.x), 0.5f) << "enemy " << next;
        EXPECT_LE(std::abs(at.z - point.z), 0.5f) << "enemy " << next;
        // The scatter is in x and z only; the height is exactly the point's own, 0 for A and 1.5
        // for B.
        EXPECT_FLOAT_EQ(at.y, point.y) << "enemy " << next;
    }

    // The first enemy comes one full interval after activation, not at once. The thirtieth is due
    // at 30 * 0.7 = 21 s and is allowed the same one-frame error, so frame rounding must not add
    // up over the releases.
    EXPECT_NEAR(releasedAt.front(), 0.7, FrameDelta + 1e-6);
    EXPECT_NEAR(releasedAt.back(), 21.0, FrameDelta + 1e-6);
    EXPECT_TRUE(usedA && usedB);
    EXPECT_EQ(room.QueuedCount(), 0u);
    EXPECT_EQ(room.InGameCount(), 30u);
    EXPECT_FALSE(room.IsInvoking("Spawn"));
}

TEST_F(RoomSurviveTest, TheBarFillsWithTheHealthOfTheKilledAndTheRoomIsDoneWhenAllAreKilled) {
    // Enemies of 120 health take the budget of 300 to 180, 60 and -60, so there are three and the
    // bar's maximum is 360.
    RoomSurvive& room = AddRoom({&Grunt(120.0f)}, 300.0f);
    Build(room, 1);
    room.Activate();
    std::vector<GameObject*> bodies = Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    ASSERT_NE(StepUntil([&] { return bodies[0]->ActiveSelf(); }), -1);
    Enemy& first = *Enemies(room).GetEnemy(*bodies[0]);

    first.GetDamage(500.0f, false);
    StepFrames(1);
    // The hit of 500 is far more than the enemy had, yet the bar gains only its 120 health.
    EXPECT_FLOAT_EQ(room.ProgressBar()->Value(), 120.0f);
    // This is the same wait after which the room is done at the end of the test, so a count of 0
    // here means that the two enemies left are holding it back.
    StepFrames(8);
    EXPECT_EQ(room.DoneCount(), 0);

    // The last two enemies can be killed only after their release, so the test first lets the
    // queue run empty.
    ASSERT_NE(StepUntil([&] { return room.QueuedCount() == 0; }), -1);
    for (GameObject* body : {bodies[1], bodies[2]}) {
        Enemies(room).GetEnemy(*body)->GetDamage(500.0f, false);
    }
    StepFrames(1);
    EXPECT_FLOAT_EQ(room.ProgressBar()->Value(), 360.0f);
    EXPECT_FLOAT_EQ(room.ProgressBar()->NormalizedValue(), 1.0f);
    EXPECT_EQ(room.InGameCount(), 0u);
    StepFrames(8);
    EXPECT_EQ(room.DoneCount(), 1);
}

TEST_F(RoomSurviveTest, TheBarOnTheHudGoesWithTheRoom) {
    RoomSurvive& room = AddRoom({&Grunt()}, 200.0f);
    Build(room, 1);
    // The room that hands out the bar is about to be destroyed, so the test keeps a Ref, which
    // turns false once its target is gone.
    Ref<Slider> bar(room.ProgressBar());
    ASSERT_TRUE(bar);
    // The bar hangs under the canvas and not under the room, so destroying the room's object does
    // not take it along as a child; the room has to remove it.
    EXPECT_EQ(bar->Owner().Parent(), GetScene().Find("Canvas"));

    GetScene().Destroy(room.Owner());
    StepFrames(1);

    EXPECT_FALSE(bar);
}

} // namespace
} // namespace roomfall
