/*
 * Checks how a boss room picks, starts and finishes its fight, first with rooms made in code and
 * then with the shipped room template. A test makes a room, sets the choice and the kind, and
 * steps frames so that one boss wakes; Activate then starts the fight. The last test needs no
 * scene: it changes loaded content records and compares them with what they were.
 */
#include "level/RoomBoss.h"

#include "app/GameSession.h"
#include "enemies/Boss.h"
#include "enemies/BossController.h"
#include "enemies/BossSummoner.h"
#include "enemies/EnemyArena.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyController.h"
#include "game/GameComponents.h"
#include "level/BossRoomOptions.h"
#include "level/DoorDefault.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/SphereCollider.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SceneContract.h"

#include <deque>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>

namespace roomfall {
namespace {

class RoomBossTest : public EnemyArena {
protected:
    // A boss room made in code, holding one inactive plain boss per name.
    RoomBoss& RoomHolding(const std::vector<std::string>& names, const std::string& choice = {}) {
        // The bosses and the EnemyController are in place before RoomBoss is added, and no frame
        // runs until the caller steps, so a choice set here is known before a boss is drawn.
        GameObject& room = GetScene().CreateObject("BossRoom");
        for (const std::string& name : names) {
            GameObject& holder = room.AddChild(name);
            // Each boss starts switched off, because the tests tell the woken one by its
            // ActiveSelf flag.
            holder.SetActive(false);
            holder.SetLayer(Layers::Enemy);
            holder.AddComponent<SphereCollider>();
            holder.AddComponent<BossController>();
        }
        room.AddComponent<EnemyController>();
        auto& boss = room.AddComponent<RoomBoss>();
        boss.SetBossChoice(choice);
        return boss;
    }
    const RoomData& Kind(int rank) {
        RoomData& data = _kinds.emplace_back();
        data.Rank = rank;
        return data;
    }

private:
    // Adding to the end of a deque leaves references to earlier elements valid, so the references
    // Kind hands out survive later calls.
    std::deque<RoomData> _kinds;
};

TEST_F(RoomBossTest, TheRoomWakesExactlyOneOfItsBossesDrawnUniformlyIntoItsOwnRegistry) {
    const std::vector<std::string> names{"Rocket", "Gatling", "Summoner"};
    std::map<std::string, int> woken;
    constexpr int Rooms = 150;
    // With 150 rooms and three bosses each is expected 50 times, and the limits below accept 31 to
    // 69. The standard deviation of such a count is about 5.8, so 20 is roughly three and a half
    // of them.
    for (int index = 0; index < Rooms; ++index) {
        RoomBoss& room = RoomHolding(names);
        StepFrames(2);

        int active = 0;
        for (const std::string& name : names) {
            active += room.Owner().FindChild(name)->ActiveSelf() ? 1 : 0;
        }
        ASSERT_EQ(active, 1);
        ASSERT_NE(room.Boss(), nullptr);
        EXPECT_EQ(&room.Boss()->Owner(), room.Owner().FindChild(room.BossVariant()));
        const auto& controller = *room.Owner().GetComponent<EnemyController>();
        // One entry means that the two sleeping bosses are not registered as enemies of the room.
        EXPECT_EQ(controller.EnemyCount(), 1u);
        EXPECT_EQ(controller.GetEnemy(room.Boss()->Owner()), room.Boss()->Entry());
        ++woken[room.BossVariant()];
        GetScene().Destroy(room.Owner());
    }
    for (const std::string& name : names) {
        // A third of the rooms each, well within the spread of a fair draw.
        EXPECT_GT(woken[name], Rooms / 3 - 20) << name;
        EXPECT_LT(woken[name], Rooms / 3 + 20) << name;
    }
}

TEST_F(RoomBossTest, ANamedChoiceWakesThatBossAndAnUnknownOneADrawnBoss) {
    struct Case {
        std::string Choice;
        std::string Woken;
    };
    // An empty Woken accepts whichever boss was drawn. "Dragon" matches no child of the room, so
    // that case only asks that some boss is awake.
    for (const Case& c : {Case{"Gatling", "Gatling"}, Case{"Summoner", "Summoner"}, Case{"Dragon", ""}}) {
        RoomBoss& room = RoomHolding({"Rocket", "Gatling", "Summoner"}, c.Choice);
        StepFrames(2);

        ASSERT_NE(room.Boss(), nullptr);
        if (!c.Woken.empty()) {
            EXPECT_EQ(room.BossVariant(), c.Woken);
        }
        GetScene().Destroy(room.Owner());
    }
}

TEST_F(RoomBossTest, TheFightStartsAtTheRoomsRankWhenThePlayerWalksIn) {
    RoomBoss& room = RoomHolding({"Summoner"});
    room.Init(Kind(5));
    StepFrames(2);
    // Read before Activate, because the rank's factor is applied when the fight starts: at rank 5
    // a boss with 100 health must end up with 140.
    const float health = room.Boss()->HP();
    EXPECT_FALSE(room.Boss()->IsActive());

    room.Activate();

    EXPECT_TRUE(room.Boss()->IsActive());
    EXPECT_FLOAT_EQ(room.Boss()->HP(), health * 1.4f);
}

TEST_F(RoomBossTest, TheGamesBossRoomIsDoneOnlyOnceTheSummonerAndAllItCalledAreDead) {
    GameObject& built = GetScene().Instantiate(*GetContent().FindTemplate("RoomBoss"));
    auto& room = *built.GetComponent<RoomBoss>();
    room.SetBossChoice("Summoner");
    room.Init(Kind(2));
    StepFrames(2);
    ASSERT_EQ(room.BossVariant(), "Summoner");
    auto& summoner = dynamic_cast<BossSummoner&>(*room.Boss());
    room.Activate();
    const auto& controller = *built.GetComponent<EnemyController>();
    // StepUntil gives -1 when the condition is not met within the frame limit. The count includes
    // the boss itself, so 3 means that two called enemies have joined it.
    ASSERT_NE(StepUntil([&] { return controller.EnemyCount() == 3; }, 2000), -1);

    summoner.GetDamage(10000.0f, false);
    // Leaves ample time after the summoner's death for the room to finish wrongly while its called
    // enemies still live.
    StepFrames(400);
    EXPECT_EQ(room.DoneCount(), 0);
    EXPECT_TRUE(room.LockDoor()->IsLocked());
    for (const EnemyBody* body : GetScene().FindObjectsOfType<EnemyBody>()) {
        if (Enemy* enemy = body->GetEnemy(); enemy && enemy->Data()) {
            enemy->GetDamage(10000.0f, false);
        }
    }
    StepFrames(5);

    EXPECT_EQ(room.DoneCount(), 1);
    EXPECT_FALSE(room.LockDoor()->IsLocked());
}

TEST(BossRoomOptionsTest, ARunCanForceTheBossRoomsBossAndRankButNotABossNoRoomHolds) {
    ComponentRegistry registry = GameSession::MakeRegistry();
    auto content = ContentLibrary::Load(ROOMFALL_CONTENT_DIR, registry, GameContentRules());
    // Kept from before the change, to show that forcing the boss room's rank leaves other kinds
    // alone.
    const int restRank = content->FindRecord<RoomData>("Rest")->Rank;

    ApplyBossRoomOptions(*content, {"Summoner", 4});

    EXPECT_EQ(content->FindRecord<RoomData>("Boss")->Rank, 4);
    EXPECT_EQ(content->FindRecord<RoomData>("Rest")->Rank, restRank);
    try {
        ApplyBossRoomOptions(*content, {"Dragon", std::nullopt});
        // Reached only when no exception was thrown, since the call above must leave the block.
        ADD_FAILURE() << "an unknown boss was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'Dragon'"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Summoner"));
    }
}

} // namespace
} // namespace roomfall
