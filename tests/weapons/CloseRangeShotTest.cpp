#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/WeaponData.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSceneFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace roomfall {
namespace {

// An enemy that counts the hits it takes.
class CountingEnemy : public Enemy {
public:
    using Enemy::Enemy;
    bool GetDamage(float dmg, bool isCrit) override {
        ++Hits;
        return Enemy::GetDamage(dmg, isCrit);
    }
    int Hits = 0;
};

struct CloseShotCase {
    const char* Gun;
    int Id;
    // From the player's centre to the enemy's, straight ahead.
    float Distance;
};

void PrintTo(const CloseShotCase& shot, std::ostream* out) {
    *out << shot.Gun << " at " << shot.Distance;
}

// A gun held where the level's player holds it (0.45 to the right, 1.1 up and 0.35 ahead of the
// player's feet), the player at the origin facing +z, and a room to register enemies with.
class CloseRangeShotTest : public WeaponSceneFixture {
protected:
    CloseRangeShotTest() : _room(&GetScene().CreateObject("Room").AddComponent<EnemyController>()) {}

    void StartGun(int id) {
        _data = Loaded(id);
        Container().GetTransform().SetLocalPosition({0.45f, 1.1f, 0.35f});
        _gun = GetScene().Instantiate(*_data.WeaponPrefab, &Container()).GetComponent<Weapon>();
        _gun->Starting(_data);
        // Every frame is 1/40 s long from here on, the launch frame too.
        StepFrames(1);
    }
    WeaponData& Data() { return _data; }
    Weapon& Gun() { return *_gun; }
    // A body of the Grunt's size: a capsule of radius 0.4 and height 1.8 standing on the ground.
    CountingEnemy& AddGrunt(glm::vec3 position) {
        GameObject& body = Body(position);
        auto& capsule = body.AddComponent<CapsuleCollider>();
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        return Register(body);
    }
    CountingEnemy& AddSheet(glm::vec3 position) {
        GameObject& body = Body(position);
        auto& sheet = body.AddComponent<BoxCollider>();
        sheet.SetSize({2.0f, 3.0f, 0.02f});
        return Register(body);
    }
    // Fires one shot and steps until no bullet of the gun flies any more.
    void ShootAndWait() {
        ASSERT_TRUE(Gun().Shot());
        ASSERT_GT(StepUntil([&] { return FlyingBullets() == 0; }, 200), 0);
    }

private:
    GameObject& Body(glm::vec3 position) {
        GameObject& body = GetScene().CreateObject("Enemy");
        body.SetLayer(Layers::Enemy);
        body.GetTransform().SetPosition(position);
        return body;
    }
    CountingEnemy& Register(GameObject& body) {
        return static_cast<CountingEnemy&>(_room->AddEnemy(std::make_shared<CountingEnemy>(body, 1000.0f)));
    }
    int FlyingBullets() {
        int flying = 0;
        for (const auto& root : GetScene().Roots()) {
            flying += root->Name() == (*_data.BulletPrefab).Name() && root->ActiveSelf() ? 1 : 0;
        }
        return flying;
    }

    WeaponData _data;
    Weapon* _gun = nullptr;
    EnemyController* _room;
};

class CloseShotTest : public CloseRangeShotTest, public ::testing::WithParamInterface<CloseShotCase> {};

// The muzzle lies about 1.1 ahead of the player, and a bullet moves 0.5 to 0.6 in its first
// step: an enemy this close stands behind the muzzle or within that first step.
TEST_P(CloseShotTest, HitsAnEnemyStandingCloseInFront) {
    const CloseShotCase& shot = GetParam();
    StartGun(shot.Id);
    CountingEnemy& enemy = AddGrunt({0.0f, 0.0f, shot.Distance});

    ShootAndWait();

    EXPECT_EQ(enemy.Hits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Guns, CloseShotTest,
    ::testing::Values(CloseShotCase{"Blastgun", 0, 0.6f}, CloseShotCase{"Blastgun", 0, 0.9f},
                      CloseShotCase{"Blastgun", 0, 1.2f}, CloseShotCase{"Blastgun", 0, 2.0f},
                      CloseShotCase{"Gigagun", 5, 0.6f}, CloseShotCase{"Gigagun", 5, 0.9f},
                      CloseShotCase{"Gigagun", 5, 1.2f}, CloseShotCase{"Gigagun", 5, 2.0f}),
    [](const auto& info) {
        return std::string(info.param.Gun) + "At" +
               std::to_string(static_cast<int>(info.param.Distance * 10.0f)) + "Tenths";
    });

TEST_F(CloseRangeShotTest, AFastBulletHitsAThinEnemyItWouldStepOver) {
    for (int id : {0, 5}) {
        SCOPED_TRACE(id);
        StartGun(id);
        // 400 units a second is 10 a frame; the sheet is 0.02 thick.
        Data().BulletSpeed = 400.0f;
        Data().Range = 40.0f;
        CountingEnemy& sheet = AddSheet({0.45f, 1.1f, 7.0f});

        ShootAndWait();

        EXPECT_EQ(sheet.Hits, 1);
        GetScene().Destroy(Gun().Owner());
        GetScene().Destroy(*sheet.Transform());
        StepFrames(1);
    }
}

TEST_F(CloseRangeShotTest, AnEnemyBehindTheGunIsNotHit) {
    StartGun(0);
    CountingEnemy& behind = AddGrunt({0.45f, 0.0f, -0.7f});

    ShootAndWait();

    EXPECT_EQ(behind.Hits, 0);
}

} // namespace
} // namespace roomfall
