/*
 * Takes the base boss through a fight in the fixture's room: activation at a rank, hits, the
 * killing blow and the drops. MakeBoss sets the content and steps one frame, RoomAt gives the room
 * its rank, and ActivateBoss then starts the fight with health scaled by that rank. From there the
 * tests hit the boss either directly or through its registry entry, and compare the boss, its
 * health bar, the room's registry and the pickups. The boss and its registry entry hold separate
 * health values, so the two are checked apart.
 */
#include "enemies/BossController.h"

#include "enemies/Boss.h"
#include "enemies/EnemyArena.h"
#include "enemies/EnemyController.h"
#include "level/RoomController.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "progression/PickableController.h"
#include "vocabulary/RoomData.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"

#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// The base boss with its content set by the test.
class PlainBoss : public BossController {
public:
    // Fills in what a boss template would otherwise supply. It has to run before the fight is
    // activated, since the bar, its name and the scaled health are derived from these values.
    void Set(float hp, std::vector<PickableDrop> drop, const GameObject* hpBar) {
        _hp = hp;
        _drop = std::move(drop);
        _hpBar = TemplateRef(hpBar);
        _bossName = "Warden";
    }
    void SetEffect(GameObject& fx) { _fx = fx; }
};

class BossControllerTest : public EnemyArena {
protected:
    // A boss standing in the fixture's room at (3, 0, 10), on the enemy layer, first activated.
    PlainBoss& MakeBoss(float hp, std::vector<PickableDrop> drop = {}) {
        GameObject& body = Room().Owner().AddChild("Boss");
        body.SetLayer(Layers::Enemy);
        body.GetTransform().SetPosition({3.0f, 0.0f, 10.0f});
        body.AddComponent<SphereCollider>();
        auto& boss = body.AddComponent<PlainBoss>();
        boss.Set(hp, std::move(drop), GetContent().FindTemplate("BossHPBar"));
        // The content is set before this frame, which completes the first activation, so the boss
        // starts up with its health, drops and bar template in place.
        StepFrames(1);
        return boss;
    }
    // The room's kind at `rank`, as the fork hands it over.
    const RoomData& RoomAt(int rank) {
        RoomData& data = _roomKinds.emplace_back();
        data.Rank = rank;
        Room().Init(data);
        return data;
    }
    // Collects the damage numbers on screen: active direct children of the canvas that carry a
    // label themselves. The boss's name does not count, because its label sits deeper, inside the
    // health bar, and inactive labels waiting for reuse are skipped.
    std::vector<const TextLabel*> ShownNumbers() {
        std::vector<const TextLabel*> shown;
        const GameObject& canvas = *GetScene().Find("Canvas");
        for (std::size_t child = 0; child < canvas.ChildCount(); ++child) {
            const auto* label = canvas.Child(child).GetComponent<TextLabel>();
            if (label && canvas.Child(child).ActiveSelf()) {
                shown.push_back(label);
            }
        }
        return shown;
    }

private:
    // RoomAt hands out references into this container, and a deque keeps them valid while later
    // ranks are appended. A vector could move its elements and leave a room or boss with a
    // dangling reference.
    std::deque<RoomData> _roomKinds;
};

TEST_F(BossControllerTest, TheBossJoinsTheRegistryOfItsOwnRoomKeepingItsStartingHealthThere) {
    // A room prepared later is the one the guns search first; the boss still joins its own.
    GameObject& nextRoom = GetScene().CreateObject("NextRoom");
    nextRoom.AddComponent<RoomController>();
    auto& next = nextRoom.AddComponent<EnemyController>();
    next.Init();

    PlainBoss& boss = MakeBoss(500.0f);
    boss.ActivateBoss(RoomAt(5));

    ASSERT_NE(boss.Entry(), nullptr);
    EXPECT_EQ(Controller().GetEnemy(boss.Owner()), boss.Entry());
    EXPECT_EQ(next.EnemyCount(), 0u);
    EXPECT_EQ(boss.Entry()->EnemyClassType(), EnemyClassType::Boss);
    // Health grows by a tenth per rank above the first: 500 × (1 + 0.1 × 4) = 700 at rank 5. The
    // registry entry is not scaled with it and stays at 500.
    EXPECT_FLOAT_EQ(boss.HP(), 700.0f);
    EXPECT_FLOAT_EQ(boss.Entry()->HP(), 500.0f);
}

TEST_F(BossControllerTest, TheFightShowsAHealthBarOfTheScaledHealthWithTheNameAndTheSecondBarAsItsLastChild) {
    struct RankCase {
        int Rank;
        float Health;
    };
    // The same scaling at three ranks: no bonus at rank 1, a factor of 1.4 at rank 5 and of 2 at
    // rank 11. Each case destroys its boss at the end, so the next bar can again be the first
    // child of the canvas.
    for (const RankCase c : {RankCase{1, 500.0f}, RankCase{5, 700.0f}, RankCase{11, 1000.0f}}) {
        PlainBoss& boss = MakeBoss(500.0f);
        EXPECT_EQ(boss.HPBar(), nullptr) << "rank " << c.Rank;

        boss.ActivateBoss(RoomAt(c.Rank));

        EXPECT_TRUE(boss.IsActive());
        EXPECT_FLOAT_EQ(boss.HP(), c.Health) << "rank " << c.Rank;
        const Slider* bar = boss.HPBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->MaxValue(), c.Health);
        EXPECT_FLOAT_EQ(bar->Value(), c.Health);
        const GameObject& copy = bar->Owner();
        EXPECT_TRUE(copy.ActiveInHierarchy());
        EXPECT_EQ(copy.Parent(), GetScene().Find("Canvas"));
        // As the first sibling, the bar comes before the canvas's other children, which is also
        // why the check after the boss's destruction looks at child 0.
        EXPECT_EQ(copy.SiblingIndex(), 0u);
        EXPECT_EQ(copy.GetComponentInChildren<TextLabel>(true)->Text(), "Warden");
        ASSERT_NE(boss.ProgressBar(), nullptr);
        EXPECT_EQ(&boss.ProgressBar()->Owner(), &copy.Child(copy.ChildCount() - 1));
        GetScene().Destroy(boss.Owner());
        StepFrames(2);
        EXPECT_EQ(GetScene().Find("Canvas")->Child(0).GetComponent<Slider>(), nullptr)
            << "the bar goes with its boss";
    }
}

TEST_F(BossControllerTest, HitsTakeThePlayersBossBonusAndShowNumbersCriticalOnesAtAThirdMoreSize) {
    // The component is disabled before it is attached, because the test needs the player for its
    // upgrade and not for its behaviour.
    auto disabled = std::make_unique<PlayerController>();
    disabled->SetEnabled(false);
    auto& player = static_cast<PlayerController&>(
        GetScene().CreateObject("Player").AttachComponent(std::move(disabled)));
    UpgradeData card;
    card.Variant = UpgradeVariant::DamageBoss;
    card.Value = 25.0f;
    player.Upgrade(card);
    struct NumberCase {
        bool Critical;
        glm::vec4 Color;
        float Scale;
    };
    // Both cases take the same damage. A critical hit changes the colour of the number and its
    // size, from 1 to 1.3, but not the amount.
    const NumberCase cases[] = {{false, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
                                {true, {1.0f, 0.92156863f, 0.015686275f, 1.0f}, 1.3f}};
    for (const NumberCase& c : cases) {
        PlainBoss& boss = MakeBoss(500.0f);
        boss.ActivateBoss(RoomAt(1));

        // Through the registry, as a gun's hit arrives.
        EXPECT_FALSE(Controller().GetEnemy(boss.Owner())->GetDamage(10.0f, c.Critical));

        // The 25 % boss bonus turns a hit of 10 into 10 × 1.25 = 12.5, leaving 500 − 12.5 = 487.5.
        // The bar follows the boss's health while the registry entry keeps its starting value.
        EXPECT_FLOAT_EQ(boss.HP(), 487.5f);
        EXPECT_FLOAT_EQ(boss.HPBar()->Value(), 487.5f);
        EXPECT_FLOAT_EQ(boss.Entry()->HP(), 500.0f);
        const std::vector<const TextLabel*> shown = ShownNumbers();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->Text(), "12.5");
        EXPECT_EQ(shown[0]->Color(), c.Color);
        EXPECT_FLOAT_EQ(shown[0]->GetTransform().LocalScale().x, c.Scale);
        // Gives the number time to leave the screen. Otherwise the second case would find two
        // labels where it expects one.
        StepFrames(200);
    }
}

TEST_F(BossControllerTest, AHitFlashesTheBossesOwnBodyButNotTheArenaBlocksItsTemplateCarries) {
    for (const char* kind : {"BossGatling", "BossRocket", "BossSummoner"}) {
        GameObject& body = GetScene().Instantiate(*GetContent().FindTemplate(kind), &Room().Owner());
        body.GetTransform().SetPosition({3.0f, 0.0f, 10.0f});
        // The template's own look; the rockets a boss loads later are shots, not its body.
        std::vector<MeshRenderer*> meshes;
        body.GetComponentsInChildren(meshes, true);
        StepFrames(1);
        auto& boss = *body.GetComponent<BossController>();
        boss.ActivateBoss(RoomAt(1));

        EXPECT_FALSE(Controller().GetEnemy(body)->GetDamage(1.0f, false));

        int lit = 0;
        for (const MeshRenderer* mesh : meshes) {
            // The nearest box collider at or above a mesh tells what the mesh belongs to: on the
            // default layer it is an arena block, while a mesh with no such collider, or with one
            // on another layer, counts as body.
            const BoxCollider* wall = mesh->Owner().GetComponentInParent<BoxCollider>();
            const bool block = wall && wall->Owner().Layer() == Layers::Default;
            const std::string name = kind + std::string("/") + mesh->Owner().Name();
            if (block) {
                EXPECT_EQ(mesh->Flash(), 0.0f) << name << ": a block of the arena stays as it is";
            } else {
                EXPECT_GT(mesh->Flash(), 0.0f) << name << ": a part of the body flashes";
                ++lit;
            }
        }
        // Without this check a template whose meshes were all taken for blocks would pass without
        // a single flash.
        EXPECT_GT(lit, 0) << kind;
        StepFrames(10);
        for (const MeshRenderer* mesh : meshes) {
            EXPECT_EQ(mesh->Flash(), 0.0f) << kind << ": the flash fades";
        }
        GetScene().Destroy(body);
        StepFrames(1);
    }
}

TEST_F(BossControllerTest, TheKillingHitEndsTheFightAndLaterHitsTakeAndShowNothing) {
    PlainBoss& boss = MakeBoss(30.0f);
    GameObject& fx = boss.Owner().AddChild("DeathFx");
    fx.SetActive(false);
    boss.SetEffect(fx);
    boss.ActivateBoss(RoomAt(1));
    // This reference turns false once the bar is destroyed, so it can be tested after the bar is
    // gone, when a plain pointer would dangle.
    Ref<GameObject> bar(boss.HPBar()->Owner());

    // Of 30 health the first hit leaves 10 and the second −10, and only the hit that crosses zero
    // returns true. The health is not clamped at zero, so a third hit that still counted would
    // show up as −30.
    EXPECT_FALSE(boss.GetDamage(20.0f, false));
    EXPECT_TRUE(boss.GetDamage(20.0f, false));
    // Sampled after the killing hit, since a hit that counts takes a number from the free ones. An
    // unchanged count then proves that the late hit showed nothing.
    const std::size_t freeNumbers = Controller().FreeInfoTextCount();
    EXPECT_FALSE(boss.GetDamage(20.0f, true));

    EXPECT_FLOAT_EQ(boss.HP(), -10.0f);
    EXPECT_EQ(Controller().FreeInfoTextCount(), freeNumbers);
    EXPECT_FALSE(boss.IsActive());
    EXPECT_FALSE(boss.Owner().GetComponent<Collider>()->Enabled());
    EXPECT_EQ(boss.Owner().Layer(), Layers::Default);
    EXPECT_TRUE(fx.ActiveSelf());
    StepFrames(1);
    EXPECT_FALSE(bar);
}

TEST_F(BossControllerTest, TheRegistryDropsTheDeadBossKeepingItsBodyAndTheRoomIsDone) {
    PlainBoss& boss = MakeBoss(10.0f);
    boss.ActivateBoss(RoomAt(1));
    Ref<GameObject> body(boss.Owner());
    // Bosses cannot be slowed: a slow starts nothing on the controller that runs enemies' slows.
    Controller().GetEnemy(boss.Owner())->GetSlow(0.9f, 5.0f);
    EXPECT_FALSE(Controller().HasRoutines());

    boss.GetDamage(50.0f, false);
    EXPECT_EQ(Controller().EnemyCount(), 1u) << "the registry learns of it on its next tick";
    // StepUntil gives −1 when the condition does not come true within the frame limit, so the
    // registry has five frames to drop the dead boss.
    ASSERT_NE(StepUntil([&] { return Controller().EnemyCount() == 0; }, 5), -1);
    // The long wait gives the room time to finish and shows that the body outlasts its registry
    // entry and that the room is counted as done once, not again on later frames.
    StepFrames(200);

    EXPECT_TRUE(body);
    EXPECT_EQ(Room().DoneCount(), 1);
}

TEST_F(BossControllerTest, DropsRollEachEntryOncePerRankedCountAllAtOnePointNearTheBoss) {
    struct DropCase {
        int Rank;
        int Value;
        // 0.1 × (rank − 2) + Value, rounded up.
        std::size_t Rolls;
    };
    // At rank 5 with value 3 the count is 0.1 × 3 + 3 = 3.3, rounded up to 4. Rank 1 with value 0
    // gives −0.1, which rounds up to no rolls, while rank 3 with value 0 gives 0.1 and so one.
    const DropCase cases[] = {{1, 3, 3}, {5, 3, 4}, {2, 3, 3}, {12, 3, 4}, {1, 0, 0}, {3, 0, 1}};
    for (const DropCase& c : cases) {
        PlainBoss& boss =
            MakeBoss(10.0f, {{PIckableType::Cash, 100.0f, c.Value}, {PIckableType::XP, 0.0f, 5}});
        boss.ActivateBoss(RoomAt(c.Rank));
        // Pickups of earlier cases stay in the list, so those of this boss are the ones from this
        // index on.
        const std::size_t before = Pickables().Pickables().size();

        boss.GetDamage(50.0f, false);

        const auto created = Pickables().Pickables().subspan(before);
        ASSERT_EQ(created.size(), c.Rolls) << "rank " << c.Rank << " value " << c.Value;
        for (const Pickable& pickup : created) {
            const glm::vec3 at = pickup.Transform->GetTransform().Position();
            // Reading the first pickup is fine even for the case with no rolls, because the loop
            // body then does not run.
            const glm::vec3 first = created[0].Transform->GetTransform().Position();
            EXPECT_EQ(pickup.Type, PIckableType::Cash);
            EXPECT_FLOAT_EQ(pickup.Value, 1.0f);
            EXPECT_FLOAT_EQ(at.x, first.x);
            EXPECT_FLOAT_EQ(at.z, first.z);
            EXPECT_LE(std::abs(at.x - 3.0f), 2.0f);
            EXPECT_LE(std::abs(at.z - 10.0f), 2.0f);
        }
    }
}

} // namespace
} // namespace roomfall
