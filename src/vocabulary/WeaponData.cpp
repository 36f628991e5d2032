/*
 * Registers a gun's fields, finds a gun by its ID and works out its levelled values. Damage, fire
 * rate and range grow linearly with the gun's saved level, while the upgrade cost is multiplied by
 * its scale raised to that level. The getters leave the base values in the record untouched, so
 * repeated calls do not compound.
 */
#include "vocabulary/WeaponData.h"

#include "platform/content/ContentLibrary.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/SettingsStore.h"
#include "vocabulary/SavedProgress.h"

#include <cmath>

namespace roomfall {

// The gun fills its effect pools with the shots of five seconds, so the fire rate is held to one
// shot a frame at most (2400 a minute); the other bounds keep counts and ranges finite.
void WeaponData::Describe(TypeBuilder& type) {
    // Within and Required act on the field added just before them. WeaponPrefab is the one field
    // marked Required.
    type.Field("Title", &WeaponData::Title)
        .Field("ID", &WeaponData::ID)
        .Within(0, 999)
        .Field("Cost", &WeaponData::Cost)
        .Field("CostUpgarde", &WeaponData::CostUpgarde)
        .Field("CostScaleForLvL", &WeaponData::CostScaleForLvL)
        .Field("MaxWeaponLevel", &WeaponData::MaxWeaponLevel)
        .Within(0, 100)
        .Field("NeedLevel", &WeaponData::NeedLevel)
        .Within(0, 1000)
        .Field("Icon", &WeaponData::Icon)
        .Field("IconShop", &WeaponData::IconShop)
        .Field("WeaponPrefab", &WeaponData::WeaponPrefab)
        .Required()
        .Field("BulletPrefab", &WeaponData::BulletPrefab)
        .Field("HitPrefab", &WeaponData::HitPrefab)
        .Field("SoundShot", &WeaponData::SoundShot)
        .Field("Controller", &WeaponData::Controller)
        .Field("ColorBar", &WeaponData::ColorBar)
        .Field("ReloadTime", &WeaponData::ReloadTime)
        .Within(0, 60)
        .Field("Ammo", &WeaponData::Ammo)
        .Within(0, 10000)
        .Field("AmmoMax", &WeaponData::AmmoMax)
        .Within(0, 10000)
        .Field("BulletSpeed", &WeaponData::BulletSpeed)
        .Within(0, 1000)
        .Field("Damage", &WeaponData::Damage)
        .Within(0, 1000000.0)
        .Field("FireRate", &WeaponData::FireRate)
        .Within(0, 2400)
        .Field("Range", &WeaponData::Range)
        .Within(0, 1000)
        .Field("RangeModify", &WeaponData::RangeModify)
        .Field("MovementDecreaseModifer", &WeaponData::MovementDecreaseModifer)
        .Field("DamageScaleForXP", &WeaponData::DamageScaleForXP)
        .Within(0, 10)
        .Field("FireRateScaleForXP", &WeaponData::FireRateScaleForXP)
        .Within(0, 10)
        .Field("RangeScaleForXP", &WeaponData::RangeScaleForXP)
        .Within(0, 10);
}

// The scan stops at the first match, so a later record with a duplicate ID is not returned.
// StartingGun relies on the null result to fall back to the gun every player has.
const WeaponData* WeaponData::Find(const ContentLibrary& content, int id) {
    for (const WeaponData* record : content.Records<WeaponData>()) {
        if (record->ID == id) {
            return record;
        }
    }
    return nullptr;
}

// The key is built from ID alone, so records that share an ID also share one saved level.
int WeaponData::Level(const SettingsStore& store) const {
    return store.GetInt(WeaponLevelKey(ID));
}

// The bonus is a share of the base value per level: damage 10 with a scale of 0.2 at level 3 gives
// 10 + 10 * 0.6 = 16, and level 0 gives the plain 10.
float WeaponData::GetModifedDamage(const SettingsStore& store) const {
    return Damage + Damage * (DamageScaleForXP * static_cast<float>(Level(store)));
}

float WeaponData::GetModifedFireRate(const SettingsStore& store) const {
    return FireRate + FireRate * (FireRateScaleForXP * static_cast<float>(Level(store)));
}

float WeaponData::GetModifedRange(const SettingsStore& store) const {
    return Range + Range * (RangeScaleForXP * static_cast<float>(Level(store)));
}

int WeaponData::GetModifedCostUpgrade(const SettingsStore& store) const {
    // At level 0 the power is 1, so the cost is CostUpgarde itself. A cost of 10 with a scale of
    // 1.5 at level 2 comes to 22.5, which rounds to the even 22.
    float growth = std::pow(CostScaleForLvL, static_cast<float>(Level(store)));
    return RoundHalfToEven(static_cast<float>(CostUpgarde) * growth);
}

} // namespace roomfall
