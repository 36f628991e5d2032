#include "weapons/WeaponContentRules.h"

#include "platform/content/ContentLibrary.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponData.h"

namespace roomfall {

void CheckGunRecords(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    const std::filesystem::path folder = library.Folder() / "WeaponData";
    bool hasFirstGun = false;
    for (const WeaponData* gun : library.Records<WeaponData>()) {
        hasFirstGun = hasFirstGun || gun->ID == 0;
        const GameObject* prefab = gun->WeaponPrefab.Get();
        if (prefab && !prefab->GetComponent<Weapon>()) {
            issues.push_back({(folder / (gun->RecordName() + ".json")).string(), "/WeaponPrefab",
                              "the template '" + prefab->Name() + "' has no Weapon on its top object"});
        }
    }
    if (!hasFirstGun) {
        issues.push_back(
            {folder.string(), "", "no WeaponData record has ID 0; every run starts with that gun"});
    }
}

} // namespace roomfall
