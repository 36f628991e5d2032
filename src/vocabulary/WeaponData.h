#pragma once

#include "platform/content/Record.h"
#include "platform/content/TemplateRef.h"

#include <glm/vec4.hpp>
#include <string>

namespace roomfall {

class ContentLibrary;
class SettingsStore;
class TypeBuilder;

// A gun: identity, prices, templates, look and combat values. The levelled values grow with the
// gun's permanent level, read afresh from saved progress on every call. The weapon system works
// on run copies, so ammunition and upgrades change only the copy.
class WeaponData : public Record {
public:
    static void Describe(TypeBuilder& type);
    // The first loaded record with this ID, in the content's load order, or nullptr.
    static const WeaponData* Find(const ContentLibrary& content, int id);

    float GetModifedDamage(const SettingsStore& store) const;
    // Shots per minute.
    float GetModifedFireRate(const SettingsStore& store) const;
    float GetModifedRange(const SettingsStore& store) const;
    int GetModifedCostUpgrade(const SettingsStore& store) const;

    std::string Title;
    int ID = 0;
    int Cost = 100;
    int CostUpgarde = 30;
    float CostScaleForLvL = 0.2f;
    float MaxWeaponLevel = 10.0f;
    int NeedLevel = 1;
    std::string Icon;
    std::string IconShop;
    TemplateRef WeaponPrefab;
    TemplateRef BulletPrefab;
    TemplateRef HitPrefab;
    std::string SoundShot;
    std::string Controller;
    glm::vec4 ColorBar{1.0f, 1.0f, 1.0f, 1.0f};
    float ReloadTime = 0.0f;
    int Ammo = 0;
    int AmmoMax = 0;
    float BulletSpeed = 0.0f;
    float Damage = 0.0f;
    float FireRate = 0.0f;
    float Range = 0.0f;
    float RangeModify = 0.0f;
    float MovementDecreaseModifer = 0.5f;
    float DamageScaleForXP = 0.2f;
    float FireRateScaleForXP = 0.2f;
    float RangeScaleForXP = 0.2f;

private:
    int Level(const SettingsStore& store) const;
};

} // namespace roomfall
