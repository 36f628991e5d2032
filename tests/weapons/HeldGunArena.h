#pragma once

#include "enemies/Enemy.h"
#include "player/PlayerArena.h"
#include "vocabulary/UpgradeEnums.h"

#include <memory>
#include <vector>

namespace roomfall {

class EnemyController;
class Weapon;
struct GunTally;

// An enemy that lists the damage of every hit it takes.
class HitListEnemy : public Enemy {
public:
    using Enemy::Enemy;
    bool GetDamage(float dmg, bool isCrit) override {
        Damages.push_back(dmg);
        return Enemy::GetDamage(dmg, isCrit);
    }
    std::vector<float> Damages;
};

// The player's arena with the player started and holding the gun of the content with this ID,
// facing +z at the origin, and a room whose controller registers the enemies added. An enemy
// standing at z 0.5 is aimed at but not fired at while the player still faces +z, since it is
// not far enough ahead; once the player is held still the test fires the gun itself.
class HeldGunArena : public PlayerArenaTest {
protected:
    void Hold(int id);
    // From now on the player keeps its target and heading and fires only when the test fires: its
    // controller stops, so it neither turns toward the target nor fires by itself.
    void HoldStill();
    // An enemy ball of radius 0.5 with this much health.
    HitListEnemy& AddRegisteredEnemy(glm::vec3 position, float hp = 1000.0f);
    Weapon& HeldGun();
    // What the gun's hits did in this run.
    const GunTally& Tally();
    // Applies a card of the gun's variant taken `count` times in all.
    void Take(UpgradeVariant variant, UpgradeType type, float value, int count);

private:
    EnemyController* _room = nullptr;
};

} // namespace roomfall
