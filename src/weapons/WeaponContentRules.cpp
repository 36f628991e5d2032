/*
 * Checks gun records for content that loads but could not be played, and reports what it finds
 * without stopping. Each check walks the library's gun records and appends to the caller's issue
 * list, so one pass can report several faults, even of the same gun. Both locate a fault by the
 * record's own JSON file and the path of the field inside it. They read templates only and create
 * no objects.
 */
#include "weapons/WeaponContentRules.h"

#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "vocabulary/WeaponData.h"
#include "weapons/Flamegun.h"
#include "weapons/Rocketgun.h"
#include "weapons/Weapon.h"

#include <map>
#include <string>

namespace roomfall {

void CheckGunRecords(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    const std::filesystem::path folder = library.Folder() / "WeaponData";
    bool hasFirstGun = false;
    // Keeps the first record seen for each ID, and a failed emplace leaves it in place. With three
    // records of ID 4, the second and the third are each reported against the first.
    std::map<int, const WeaponData*> guns;
    for (const WeaponData* gun : library.Records<WeaponData>()) {
        hasFirstGun = hasFirstGun || gun->ID == 0;
        if (auto [other, added] = guns.emplace(gun->ID, gun); !added) {
            issues.push_back({(folder / (gun->RecordName() + ".json")).string(), "/ID",
                              "the WeaponData record '" + other->second->RecordName() + "' already has ID " +
                                  std::to_string(gun->ID) +
                                  "; saved progress could not tell the guns apart"});
        }
        // A record without a template passes here unreported; the check concerns only a template
        // that is there but has no Weapon on top.
        const GameObject* prefab = gun->WeaponPrefab.Get();
        if (prefab && !prefab->GetComponent<Weapon>()) {
            issues.push_back({(folder / (gun->RecordName() + ".json")).string(), "/WeaponPrefab",
                              "the template '" + prefab->Name() + "' has no Weapon on its top object"});
        }
    }
    // Judged after the loop, so a library with no gun records fails as well. No single record is
    // at fault, so the issue names the folder and leaves the field path empty.
    if (!hasFirstGun) {
        issues.push_back(
            {folder.string(), "", "no WeaponData record has ID 0; every run starts with that gun"});
    }
}

void CheckAreaGunTemplates(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    const std::filesystem::path folder = library.Folder() / "WeaponData";
    for (const WeaponData* gun : library.Records<WeaponData>()) {
        const GameObject* prefab = gun->WeaponPrefab.Get();
        if (!prefab) {
            continue;
        }
        const std::string file = (folder / (gun->RecordName() + ".json")).string();
        if (prefab->GetComponent<Flamegun>()) {
            // Only the first sound source counts: a box collider on another child of the gun does
            // not satisfy the check.
            const auto* flame = prefab->GetComponentInChildren<AudioSource>(true);
            if (!flame || !flame->Owner().GetComponent<BoxCollider>()) {
                issues.push_back(
                    {file, "/WeaponPrefab",
                     "the flamethrower '" + prefab->Name() +
                         "' has no box collider on its flame, the object of its first sound source"});
            }
        }
        if (prefab->GetComponent<Rocketgun>()) {
            if (!gun->BulletPrefab) {
                issues.push_back(
                    {file, "/BulletPrefab", "the rocket gun '" + prefab->Name() + "' has no rocket"});
            }
            // A missing explosion and one without a sphere collider share one message. This test
            // is independent of the rocket test above, so a gun lacking both gets two issues.
            const GameObject* blast = gun->HitPrefab.Get();
            if (!blast || !blast->GetComponent<SphereCollider>()) {
                issues.push_back(
                    {file, "/HitPrefab",
                     "the rocket gun '" + prefab->Name() +
                         "' needs an explosion with a sphere collider on its top object, its blast"});
            }
        }
    }
}

} // namespace roomfall
