#include "enemies/EnemyArena.h"

#include <gtest/gtest.h>
#include <optional>

namespace roomfall {
namespace {

class BotSlowTest : public EnemyArena {
protected:
    // The slow effect: the body's second-last child.
    static bool SlowEffectShown(const Bot& enemy) {
        const GameObject& body = *enemy.Transform();
        return body.Child(body.ChildCount() - 2).ActiveSelf();
    }
};

struct SlowCase {
    const char* Name;
    float MoveSpeed;
    float First;
    // A second slow of this strength one second after the first, lasting 2 seconds too.
    std::optional<float> Second;
    float AfterSecond;
    // Speeds 1.9 s and 2.1 s after the first slow, and long after.
    float BeforeTwo;
    float AfterTwo;
};

TEST_F(BotSlowTest, RepeatedSlowsNeverLengthenASlow) {
    const SlowCase cases[] = {
        // The first slow left the enemy below walking pace: the second only changes the strength.
        {"second during a strong slow", 1.5f, 0.5f, 0.2f, 1.2f, 1.2f, 1.5f},
        // The second runs its own timer beside the first, and finds the slow over when it ends.
        {"second during a mild slow", 1.5f, 0.1f, 0.5f, 0.75f, 0.75f, 1.5f},
        {"a strength above 0.95 keeps 5 % of the speed", 1.5f, 2.0f, std::nullopt, 0.075f, 0.075f, 1.5f},
        // Below walking pace from the start, the first slow's routine ends in its first step and
        // nothing ever restores the speed.
        {"an enemy slower than 1 stays slowed", 0.8f, 0.5f, std::nullopt, 0.4f, 0.4f, 0.4f},
    };
    for (const SlowCase& c : cases) {
        EnemyData& kind = Kind("Grunt");
        kind.MoveSpeed = c.MoveSpeed;
        RecordingEnemy& enemy = Spawn(kind, {0.0f, 0.0f, 15.0f});

        enemy.GetSlow(c.First, 2.0f);
        EXPECT_TRUE(SlowEffectShown(enemy)) << c.Name;
        StepFrames(40);
        if (c.Second) {
            enemy.GetSlow(*c.Second, 2.0f);
        }
        EXPECT_FLOAT_EQ(enemy.Speed(), c.AfterSecond) << c.Name;
        StepFrames(36);
        EXPECT_FLOAT_EQ(enemy.Speed(), c.BeforeTwo) << c.Name;
        StepFrames(8);
        EXPECT_FLOAT_EQ(enemy.Speed(), c.AfterTwo) << c.Name;
        StepFrames(80);
        EXPECT_FLOAT_EQ(enemy.Speed(), c.AfterTwo) << c.Name;
        EXPECT_EQ(SlowEffectShown(enemy), c.AfterTwo < c.MoveSpeed) << c.Name;
        enemy.Dead();
    }
}

TEST_F(BotSlowTest, TimeSpentPausedDoesNotCount) {
    const EnemyData& kind = Kind("Grunt");
    RecordingEnemy& enemy = Spawn(kind, {0.0f, 0.0f, 15.0f});
    enemy.GetSlow(0.5f, 2.0f);
    StepFrames(40);

    GetScene().GetTime().SetTimeScale(0.0f);
    StepFrames(200);
    GetScene().GetTime().SetTimeScale(1.0f);
    StepFrames(36);
    EXPECT_FLOAT_EQ(enemy.Speed(), kind.MoveSpeed * 0.5f);
    StepFrames(8);

    EXPECT_FLOAT_EQ(enemy.Speed(), kind.MoveSpeed);
}

} // namespace
} // namespace roomfall
