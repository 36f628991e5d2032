#include "weapons/Rocketgun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/physics/SphereCollider.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "vocabulary/WeaponData.h"
#include "weapons/WeaponSceneFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <memory>
#include <set>
#include <vector>

namespace roomfall {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// An enemy that lists the damage of every hit it takes.
class TallyEnemy : public Enemy {
public:
    using Enemy::Enemy;
    bool GetDamage(float dmg, bool isCrit) override {
        Damages.push_back(dmg);
        return Enemy::GetDamage(dmg, isCrit);
    }
    std::vector<float> Damages;
};

// The Rocketgun of the content (ID 6: pools of rockets and
// explosions, rockets at 14 units a second, blasts of radius 1.8) in the weapon container at the
// origin, facing +z, with a room to register enemies with. The player is not playing, so its
// critical chance is 0 and it aims at nothing: rockets are launched at a given target.
class RocketgunTest : public WeaponSceneFixture {
protected:
    static constexpr int RocketgunId = 6;

    RocketgunTest()
        : _data(Loaded(RocketgunId)), _room(GetScene().CreateObject("Room").AddComponent<EnemyController>()),
          _gun(*GetScene().Instantiate(*_data.WeaponPrefab, &Container()).GetComponent<Rocketgun>()) {
        _gun.Starting(_data);
        StepFrames(1);
    }

    Rocketgun& Gun() { return _gun; }
    // The damage of one rocket, as the content sets it.
    float RecordDamage() const { return _data.Damage; }
    GameObject& Body(glm::vec3 position) {
        GameObject& body = GetScene().CreateObject("Enemy");
        body.SetLayer(Layers::Enemy);
        body.GetTransform().SetPosition(position);
        body.AddComponent<SphereCollider>();
        return body;
    }
    TallyEnemy& AddEnemy(glm::vec3 position) {
        return static_cast<TallyEnemy&>(
            _room.AddEnemy(std::make_shared<TallyEnemy>(Body(position), 1000.0f)));
    }
    std::vector<GameObject*> Roots(std::string_view name, bool activeOnly) {
        std::vector<GameObject*> found;
        for (const auto& root : GetScene().Roots()) {
            if (root->Name() == name && (!activeOnly || root->ActiveSelf())) {
                found.push_back(root.get());
            }
        }
        return found;
    }
    std::size_t RocketsInFlight() { return Roots("Rocket", true).size(); }
    // Steps until no rocket flies; the frames stepped.
    int AwaitRockets() {
        return StepUntil([&] { return RocketsInFlight() == 0; }, 400);
    }
    void Take(UpgradeType type, float value, int count) {
        UpgradeData card;
        card.Variant = UpgradeVariant::Rocketgun;
        card.Type = type;
        card.Value = value;
        Gun().Upgrade(card, count);
    }

private:
    WeaponData _data;
    EnemyController& _room;
    Rocketgun& _gun;
};

TEST_F(RocketgunTest, APathHasTwentyPointsBendingAsideAndUpToTheTarget) {
    GameObject& start = GetScene().CreateObject("Start");
    GameObject& target = GetScene().CreateObject("Target");
    target.GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    // Start, its forward point and target lie on the z axis, so halfway along the curve only the
    // bend point moves it off: by 3/8 of its sideways draw in [-5, 5] along the player's right
    // (+x) and of its height draw in [1, 4] up.
    std::set<bool> sides;
    for (int path = 0; path < 40; ++path) {
        const CubicBezierPath curve = Gun().GenerateBezierCurve(start, target);
        ASSERT_EQ(curve.Count(), 20u);
        EXPECT_LT(glm::distance(curve.Last(), glm::vec3(0.0f, 0.0f, 8.0f)), 1e-4f);
        const glm::vec3 half = curve[9];
        EXPECT_LE(std::abs(half.x), 0.375f * 5.0f + 1e-4f);
        EXPECT_GE(half.y, 0.375f * 1.0f - 1e-4f);
        EXPECT_LE(half.y, 0.375f * 4.0f + 1e-4f);
        sides.insert(half.x > 0.0f);
    }
    EXPECT_EQ(sides.size(), 2u) << "paths bend to both sides";
}

TEST_F(RocketgunTest, RocketsLeaveFromRandomLaunchPoints) {
    const GameObject& points = *Gun().Owner().FindChild("LaunchPoints");
    GameObject& target = Body({0.0f, 0.0f, 6.0f});
    std::set<const GameObject*> used;
    for (int launch = 0; launch < 12; ++launch) {
        Gun().Projectile(target);
        // The rocket just launched is the one at its launch point.
        for (std::size_t index = 0; index < points.ChildCount(); ++index) {
            const GameObject& point = points.Child(index);
            for (const GameObject* rocket : Roots("Rocket", true)) {
                if (glm::distance(rocket->GetTransform().Position(), point.GetTransform().Position()) <
                    1e-5f) {
                    used.insert(&point);
                }
            }
        }
        StepFrames(1);
    }
    EXPECT_EQ(used.size(), points.ChildCount());
}

struct WalkCase {
    const char* Name;
    // Where the enemy goes in the frame after the launch.
    glm::vec3 WalksTo;
    bool Hit;
};

TEST_F(RocketgunTest, TheBlastGoesOffWhereTheTargetStoodAtLaunch) {
    const WalkCase cases[] = {
        {"stays", {0.0f, 0.0f, 6.0f}, true},
        {"steps aside within the blast", {1.2f, 0.0f, 6.0f}, true},
        {"walks away", {0.0f, 0.0f, 10.0f}, false},
    };
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(walk.Name);
        TallyEnemy& enemy = AddEnemy({0.0f, 0.0f, 6.0f});
        Gun().Projectile(*enemy.Transform());
        StepFrames(1);
        enemy.Transform()->GetTransform().SetPosition(walk.WalksTo);

        // At most one path point a frame: no flight is shorter than 20 frames.
        EXPECT_GE(AwaitRockets(), 19);

        EXPECT_EQ(enemy.Damages.size(), walk.Hit ? 1u : 0u);
        GetScene().Destroy(*enemy.Transform());
        StepFrames(1);
    }
}

TEST_F(RocketgunTest, AnEnemyWalkingIntoTheImpactIsHit) {
    TallyEnemy& target = AddEnemy({0.0f, 0.0f, 6.0f});
    TallyEnemy& latecomer = AddEnemy({5.0f, 0.0f, 6.0f});
    Gun().Projectile(*target.Transform());
    StepFrames(1);
    target.Transform()->GetTransform().SetPosition({-5.0f, 0.0f, 6.0f});
    latecomer.Transform()->GetTransform().SetPosition({0.5f, 0.0f, 6.0f});

    AwaitRockets();

    EXPECT_THAT(target.Damages, IsEmpty());
    EXPECT_THAT(latecomer.Damages, ElementsAre(FloatEq(RecordDamage())));
}

TEST_F(RocketgunTest, OneBlastHitsEveryEnemyWithinItsRadiusOnce) {
    // Balls of radius 0.5 around the impact at z 6: touching the blast of 1.8 counts.
    TallyEnemy& target = AddEnemy({0.0f, 0.0f, 6.0f});
    TallyEnemy& beside = AddEnemy({2.2f, 0.0f, 6.0f});
    TallyEnemy& behind = AddEnemy({0.0f, 0.0f, 7.6f});
    TallyEnemy& outside = AddEnemy({-2.4f, 0.0f, 6.0f});
    // A collider on the enemy layer that belongs to no enemy is passed over.
    Body({0.0f, 0.0f, 5.0f});

    Gun().Projectile(*target.Transform());
    AwaitRockets();

    for (TallyEnemy* hit : {&target, &beside, &behind}) {
        EXPECT_THAT(hit->Damages, ElementsAre(FloatEq(RecordDamage())));
    }
    EXPECT_THAT(outside.Damages, IsEmpty());
    EXPECT_EQ(Gun().Blasts(), 1);
    EXPECT_EQ(Gun().MaxHitsPerBlast(), 3);
}

TEST_F(RocketgunTest, RangeCardsGrowEveryBlastFromItsOwnSizeHoweverOftenReused) {
    // Two cards of 20: 1.4 times an explosion made with scale 1, here given a radius of 2, so the
    // blast reaches 2.8; grown again on reuse it would reach 3.92.
    Take(UpgradeType::Range, 20.0f, 1);
    Take(UpgradeType::Range, 20.0f, 2);
    const std::vector<GameObject*> explosions = Roots("RocketBlast", false);
    ASSERT_EQ(explosions.size(), 6u);
    for (GameObject* explosion : explosions) {
        explosion->GetComponent<SphereCollider>()->SetRadius(2.0f);
    }
    GameObject& target = Body({0.0f, 0.0f, 6.0f});
    TallyEnemy& within = AddEnemy({3.2f, 0.0f, 6.0f});
    TallyEnemy& beyond = AddEnemy({-3.4f, 0.0f, 6.0f});

    // Seven rockets: the seventh blast reuses the first explosion.
    for (int rocket = 0; rocket < 7; ++rocket) {
        Gun().Projectile(target);
        AwaitRockets();
    }

    EXPECT_EQ(within.Damages.size(), 7u);
    EXPECT_THAT(beyond.Damages, IsEmpty());
    for (const GameObject* explosion : explosions) {
        EXPECT_FLOAT_EQ(explosion->GetTransform().LocalScale().x, 1.4f);
    }
}

TEST_F(RocketgunTest, RocketsInFlightEndWithTheGun) {
    TallyEnemy& enemy = AddEnemy({0.0f, 0.0f, 6.0f});
    Gun().Projectile(*enemy.Transform());
    StepFrames(3);

    GetScene().Destroy(Gun().Owner());
    StepFrames(40);

    EXPECT_THAT(Roots("Rocket", false), IsEmpty());
    EXPECT_THAT(enemy.Damages, IsEmpty());
}

} // namespace
} // namespace roomfall
