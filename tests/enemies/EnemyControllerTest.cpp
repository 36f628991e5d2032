#include "enemies/EnemyController.h"

#include "enemies/EnemyArena.h"
#include "enemies/EnemyBody.h"
#include "level/RoomController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace roomfall {
namespace {

// A boss's entry in the registry.
class BossEntry : public Enemy {
public:
    BossEntry(GameObject& transform, float hp) : Enemy(transform, hp) {
        _enemyClassType = roomfall::EnemyClassType::Boss;
    }
};

class EnemyControllerTest : public EnemyArena {
protected:
    RecordingEnemy& FarEnemy(float x) { return Spawn(Kind("Grunt"), {x, 0.0f, 15.0f}); }
    // Steps to the frame after the controller's next 0.1-second tick.
    void StepPastTick() { StepFrames(4); }
    // The floating-number labels in pool order, read off the canvas: each copy went first among
    // the canvas's children as it was made, so the canvas holds the pool newest first, ahead of
    // the template.
    std::vector<TextLabel*> Labels() {
        std::vector<TextLabel*> labels;
        GameObject& canvas = *GetScene().Find("Canvas");
        for (std::size_t child = EnemyController::InfoTextPoolSize; child-- > 0;) {
            labels.push_back(canvas.Child(child).GetComponent<TextLabel>());
        }
        return labels;
    }
};

TEST_F(EnemyControllerTest, EnemiesDyingBetweenTwoTicksAreDroppedTogetherAndTheRoomIsDoneOnce) {
    std::vector<RecordingEnemy*> enemies{&FarEnemy(-2.0f), &FarEnemy(0.0f), &FarEnemy(2.0f)};
    StepPastTick();
    enemies[0]->GetDamage(100.0f, false);
    StepPastTick();
    EXPECT_EQ(Controller().EnemyCount(), 2u);
    EXPECT_EQ(Room().DoneCount(), 0);

    enemies[2]->GetDamage(100.0f, false);
    enemies[1]->GetDamage(100.0f, false);
    EXPECT_EQ(Controller().EnemyCount(), 2u);
    StepPastTick();

    EXPECT_EQ(Controller().EnemyCount(), 0u);
    EXPECT_EQ(Room().DoneCount(), 1);
    StepFrames(80);
    EXPECT_EQ(Room().DoneCount(), 1);
}

TEST_F(EnemyControllerTest, ADeadEnemysBodyIsDestroyedTwoSecondsAfterItIsDroppedButABossesIsNot) {
    RecordingEnemy& enemy = FarEnemy(0.0f);
    GameObject& bossBody = GetScene().CreateObject("Boss");
    bossBody.AddComponent<SphereCollider>();
    auto boss = std::make_shared<BossEntry>(bossBody, 500.0f);
    Controller().AddEnemy(boss);
    Ref<GameObject> body(*enemy.Transform());
    Ref<GameObject> bossRef(bossBody);

    enemy.GetDamage(100.0f, false);
    boss->Collider()->SetEnabled(false);
    ASSERT_NE(StepUntil([&] { return Controller().EnemyCount() == 0; }, 10), -1);
    const double dropped = Now();
    StepUntil([&] { return !body; }, 200);

    EXPECT_NEAR(Now() - dropped, 2.0, FrameDelta + 1e-6);
    EXPECT_TRUE(bossRef);
    EXPECT_EQ(Room().DoneCount(), 1);
}

TEST_F(EnemyControllerTest, TheControllerFoundIsTheOneOfTheSearchersRoomElseTheRoomPreparedLast) {
    GameObject& nextRoom = GetScene().CreateObject("NextRoom");
    nextRoom.AddComponent<RoomController>();
    auto& next = nextRoom.AddComponent<EnemyController>();
    GameObject& bossInFirstRoom = Room().Owner().AddChild("Boss");
    GameObject& gun = GetScene().CreateObject("Gun");

    // Prepared first, the fixture's room is the one fought until the next is prepared.
    EXPECT_EQ(EnemyController::Find(GetScene()), &Controller());
    next.Init();

    EXPECT_EQ(EnemyController::Find(GetScene()), &next);
    EXPECT_EQ(EnemyController::Find(gun), &next);
    EXPECT_EQ(EnemyController::Find(bossInFirstRoom), &Controller());
    nextRoom.SetActive(false);
    EXPECT_EQ(EnemyController::Find(gun), &Controller());
}

TEST_F(EnemyControllerTest, ABodyLeadsToItsEnemyUntilTheEnemyIsDropped) {
    RecordingEnemy& enemy = FarEnemy(0.0f);
    RecordingEnemy& other = FarEnemy(2.0f);
    GameObject& body = *enemy.Transform();
    GameObject& wall = GetScene().CreateObject("Wall");
    // A second registration of the same body keeps the first enemy.
    Controller().AddEnemy(std::make_shared<BossEntry>(body, 500.0f));
    GameObject& nextRoom = GetScene().CreateObject("NextRoom");
    nextRoom.AddComponent<RoomController>();
    auto& next = nextRoom.AddComponent<EnemyController>();

    EXPECT_EQ(EnemyBody::EnemyOf(body), &enemy);
    EXPECT_EQ(EnemyBody::EnemyOf(*other.Transform()), &other);
    EXPECT_EQ(EnemyBody::EnemyOf(wall), nullptr);
    EXPECT_EQ(Controller().GetEnemy(body), &enemy);
    EXPECT_EQ(next.GetEnemy(body), nullptr);

    enemy.GetDamage(100.0f, false);
    StepPastTick();
    EXPECT_EQ(EnemyBody::EnemyOf(*other.Transform()), &other);
    EXPECT_EQ(Controller().GetEnemy(body), nullptr);
}

TEST_F(EnemyControllerTest, FloatingNumbersRiseFadeAndGoBackToTheEndOfThePool) {
    const std::vector<TextLabel*> labels = Labels();
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(EnemyController::InfoTextPoolSize));
    const glm::vec4 yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);

    Controller().GetDamage(Target(), "7.2", yellow, 3.0f, 3.5f, 1.5f);
    TextLabel& first = *labels.front();
    UiRect& rect = *first.Owner().GetComponent<UiRect>();
    const glm::vec2 start = rect.ScreenPosition();
    EXPECT_TRUE(first.Owner().ActiveSelf());
    EXPECT_EQ(first.Text(), "7.2");
    EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().x, 1.5f);
    // Each physics tick moves it 3 screen units up and to one side, whatever the frame rate.
    StepFrames(1);
    const glm::vec2 moved = rect.ScreenPosition() - start;
    EXPECT_NEAR(glm::length(moved), 3.0f, 1e-3f);
    EXPECT_GE(moved.y, 0.0f);
    EXPECT_LT(first.Color().a, 1.0f);
    // A number lasting no time is hidden in the step that shows it, and goes to the back too.
    Controller().GetDamage(Target(), "1", yellow, 2.0f, 0.0f, 1.0f);
    EXPECT_FALSE(labels[1]->Owner().ActiveSelf());
    EXPECT_EQ(Controller().FreeInfoTextCount(), labels.size() - 1);

    StepFrames(137);
    EXPECT_TRUE(first.Owner().ActiveSelf());
    StepFrames(4);
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(Controller().FreeInfoTextCount(), labels.size());

    // The pool is a queue: the next number takes the third label, not one just given back.
    Controller().GetDamage(Target(), "3", yellow, 2.0f, 1.0f, 1.0f);
    EXPECT_TRUE(labels[2]->Owner().ActiveSelf());
    EXPECT_FALSE(first.Owner().ActiveSelf());
}

} // namespace
} // namespace roomfall

namespace roomfall {
namespace {

TEST_F(EnemyControllerTest, TheFloatingNumbersGoWithTheirRoom) {
    std::vector<Ref<TextLabel>> labels;
    for (TextLabel* label : Labels()) {
        labels.emplace_back(label);
    }

    GetScene().Destroy(Controller().Owner());
    StepFrames(1);

    for (const Ref<TextLabel>& label : labels) {
        ASSERT_FALSE(label);
    }
}

} // namespace
} // namespace roomfall
