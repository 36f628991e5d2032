#include "weapons/Flamegun.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/ReplayEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/WeaponData.h"

namespace roomfall {

void Flamegun::Describe(TypeBuilder& type) {
    Weapon::Describe(type);
    type.Field("_currentPercentDamageHP", &Flamegun::_currentPercentDamageHP)
        .Within(0, 100)
        .Field("_slowModifer", &Flamegun::_slowModifer)
        .Within(0, 100)
        .Field("_reduceDamage", &Flamegun::_reduceDamage)
        .Within(0, 100);
}

void Flamegun::OnCreate() {
    Weapon::OnCreate();
    _physics = GetScene().GetSystem<PhysicsWorld>();
}

void Flamegun::Init(WeaponData& data) {
    InitStats(data);
    if (_muzzleFlash) {
        _boxFire = _muzzleFlash->Owner().GetComponent<BoxCollider>();
        // The flame roars for as long as it burns.
        _muzzleFlash->SetClip(data.SoundShot);
        _muzzleFlash->SetLoop(true);
    }
}

bool Flamegun::IsBurning() const {
    return _muzzleFlash && _muzzleFlash->Owner().ActiveSelf();
}

void Flamegun::OnTick() {
    if (_isShooting) {
        Light();
    } else {
        PutOut();
    }
}

void Flamegun::Light() {
    if (_muzzleFlash && !IsBurning()) {
        ReplayEffect(_muzzleFlash->Owner());
    }
    if (_player) {
        _player->SetReduceDamage(_reduceDamage);
    }
}

void Flamegun::PutOut() {
    if (IsBurning()) {
        _muzzleFlash->Stop();
        _muzzleFlash->Owner().SetActive(false);
    }
    if (_player) {
        _player->SetReduceDamage(0.0f);
    }
}

bool Flamegun::Shot() {
    if (!Weapon::Shot()) {
        return false;
    }
    // The flame lights in the frame tick after firing starts, so the shot of a late tick in the
    // frame firing started finds no flame and scorches nothing.
    if (!IsBurning() || !_boxFire || !_physics) {
        return true;
    }
    // The collider's size serves as the half extents, so the scorched box is twice the
    // collider's size on each axis, around the flame object itself.
    const Transform& flame = _boxFire->GetTransform();
    _physics->OverlapBox(flame.Position(), _boxFire->Size(), flame.Rotation(), Layers::EnemyMask, _inFlame);
    for (const Collider* collider : _inFlame) {
        // A collider that belongs to no enemy takes nothing.
        if (Enemy* enemy = EnemyBody::EnemyOf(collider->Owner())) {
            Scorch(*enemy);
        }
    }
    return true;
}

void Flamegun::Scorch(Enemy& enemy) {
    DoDamage(enemy, _damage + enemy.HP() * _currentPercentDamageHP / 100.0f);
    if (_slowModifer > 0.0f) {
        enemy.GetSlow(_slowModifer / 100.0f, SlowSeconds);
    }
}

std::optional<GunCardTable> Flamegun::OwnCards() {
    return GunCardTable(UpgradeVariant::Flamegun)
        .Raises(UpgradeType::Firerate, GunCardTable::Statistic::FireRate)
        .Share(UpgradeType::Damage, _currentPercentDamageHP)
        .Share(UpgradeType::Modify, _reduceDamage)
        .Share(UpgradeType::Slow, _slowModifer);
}

void Flamegun::OnDestroy() {
    // The player is spared damage only while a flame burns; a gun switched away mid-burn must not
    // leave the reduction behind.
    if (_player) {
        _player->SetReduceDamage(0.0f);
    }
    Weapon::OnDestroy();
}

} // namespace roomfall
