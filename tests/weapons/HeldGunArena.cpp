/*
 * Puts one gun into the player's hands in a started arena and lets tests add enemies, take cards
 * and read the gun's tally. Hold has to come first: it creates the room that AddRegisteredEnemy
 * adds to, and until then _room is null. A second Hold runs StartArena again and points _room at a
 * new controller.
 */
#include "weapons/HeldGunArena.h"

#include "enemies/EnemyController.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"
#include "player/WeaponSystem.h"
#include "vocabulary/SceneContract.h"
#include "vocabulary/UpgradeData.h"
#include "weapons/Weapon.h"

#include <stdexcept>

namespace roomfall {

void HeldGunArena::Hold(int id) {
    StartArena();
    Player().SwitchWeapon(id);
    _room = &GetScene().CreateObject("Room").AddComponent<EnemyController>();
    // The switched gun comes to life, and the old one goes.
    StepFrames(1);
}

void HeldGunArena::HoldStill() {
    Player().SetEnabled(false);
}

HitListEnemy& HeldGunArena::AddRegisteredEnemy(glm::vec3 position, float hp) {
    GameObject& body = GetScene().CreateObject("Enemy");
    body.SetLayer(Layers::Enemy);
    body.GetTransform().SetPosition(position);
    body.AddComponent<SphereCollider>();
    return static_cast<HitListEnemy&>(_room->AddEnemy(std::make_shared<HitListEnemy>(body, hp)));
}

Weapon& HeldGunArena::HeldGun() {
    return dynamic_cast<Weapon&>(Player().GetWeaponSystem()->GetGun());
}

const GunTally& HeldGunArena::Tally() {
    const WeaponSystem& weapons = *Player().GetWeaponSystem();
    for (const WeaponSystem::CarriedGun& gun : weapons.CarriedGuns()) {
        // Matched by address, as Gun() refers to the carried gun's own data; an equal copy would
        // not match.
        if (&gun.Data == &Gun()) {
            return gun.Tally;
        }
    }
    throw std::logic_error("the gun in hand is not carried");
}

void HeldGunArena::Take(UpgradeVariant variant, UpgradeType type, float value, int count) {
    UpgradeData card;
    card.Variant = variant;
    card.Type = type;
    card.Value = value;
    HeldGun().Upgrade(card, count);
}

} // namespace roomfall
