/*
 * Registers the fields of a gun record and works out what the gun's permanent level makes of its
 * numbers. The level is not part of the record: the getters read it from the settings store on
 * each call and leave the record unchanged, so a newly saved level shows at the next call. Damage,
 * fire rate and range grow linearly with the level, while the upgrade cost grows by powers.
 */
#include "weapons/WeaponData.h"

#include "flow/SavedProgress.h"
#include "platform/content/ContentLibrary.h"
#include "platform/math/Rounding.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/SettingsStore.h"

#include <cmath>

namespace roomfall {

void WeaponData::Describe(TypeBuilder& type) {
    // Each string is the name its field is registered under, independent of the member's name. The
    // unusual spellings, such as CostUpgarde, are part of those names, so content that uses them
    // depends on them staying as they are.
    type.Field("Title", &WeaponData::Title)
        .Field("ID", &WeaponData::ID)
        .Field("Cost", &WeaponData::Cost)
        .Field("CostUpgarde", &WeaponData::CostUpgarde)
        .Field("CostScaleForLvL", &WeaponData::CostScaleForLvL)
        .Field("MaxWeaponLevel", &WeaponData::MaxWeaponLevel)
        .Field("NeedLevel", &WeaponData::NeedLevel)
        .Field("Icon", &WeaponData::Icon)
        .Field("IconShop", &WeaponData::IconShop)
        .Field("WeaponPrefab", &WeaponData::WeaponPrefab)
        .Field("BulletPrefab", &WeaponData::BulletPrefab)
        .Field("HitPrefab", &WeaponData::HitPrefab)
        .Field("SoundShot", &WeaponData::SoundShot)
        .Field("Controller", &WeaponData::Controller)
        .Field("ColorBar", &WeaponData::ColorBar)
        .Field("ReloadTime", &WeaponData::ReloadTime)
        .Field("Ammo", &WeaponData::Ammo)
        .Field("AmmoMax", &WeaponData::AmmoMax)
        .Field("BulletSpeed", &WeaponData::BulletSpeed)
        .Field("Damage", &WeaponData::Damage)
        .Field("FireRate", &WeaponData::FireRate)
        .Field("Range", &WeaponData::Range)
        .Field("RangeModify", &WeaponData::RangeModify)
        .Field("MovementDecreaseModifer", &WeaponData::MovementDecreaseModifer)
        .Field("DamageScaleForXP", &WeaponData::DamageScaleForXP)
        .Field("FireRateScaleForXP", &WeaponData::FireRateScaleForXP)
        .Field("RangeScaleForXP", &WeaponData::RangeScaleForXP);
}

// Returns the first match in the library's order, or null when no record has the ID, so callers
// must test the result.
const WeaponData* WeaponData::Find(const ContentLibrary& content, int id) {
    for (const WeaponData* record : content.Records<WeaponData>()) {
        if (record->ID == id) {
            return record;
        }
    }
    return nullptr;
}

// The key is built from the ID alone, so two records with one ID would share a saved level.
int WeaponData::Level(const SettingsStore& store) const {
    return store.GetInt(WeaponLevelKey(ID));
}

// Each level adds the same share of the base value, not of the level before. Damage 10 with a
// scale of 0.1 gives 13 at level 3, and level 0 gives the plain 10.
float WeaponData::GetModifedDamage(const SettingsStore& store) const {
    return Damage + Damage * (DamageScaleForXP * static_cast<float>(Level(store)));
}

float WeaponData::GetModifedFireRate(const SettingsStore& store) const {
    return FireRate + FireRate * (FireRateScaleForXP * static_cast<float>(Level(store)));
}

float WeaponData::GetModifedRange(const SettingsStore& store) const {
    return Range + Range * (RangeScaleForXP * static_cast<float>(Level(store)));
}

// The cost compounds: 100 with a scale of 1.5 is 100 at level 0, 150 at level 1 and 225 at level
// 2. A tie goes to the even number, so 3 at level 1, which is 4.5, costs 4.
int WeaponData::GetModifedCostUpgrade(const SettingsStore& store) const {
    float growth = std::pow(CostScaleForLvL, static_cast<float>(Level(store)));
    return RoundHalfToEven(static_cast<float>(CostUpgarde) * growth);
}

} // namespace roomfall
