/*
 * Walks the library's enemy records and reports body and shot templates that the fight could not
 * work with. CheckEnemyBodies looks at the body itself, its collider and its layer, and then hands
 * the record to CheckParts, which looks for the named children. Findings are appended to the
 * caller's list with the record's file and a pointer to the field at fault, so one pass can report
 * several for the same record.
 */
#include "enemies/EnemyContentRules.h"

#include "enemies/PartNames.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/SceneContract.h"

#include <string>

namespace roomfall {

namespace {

// The parts, by name, that the game finds in a kind's body and shot.
void CheckParts(const EnemyData& enemy, const std::string& file, std::vector<ContentIssue>& issues) {
    // The prefab is dereferenced unchecked: the caller has already skipped records without one.
    const GameObject& body = *enemy.Prefab;
    auto need = [&](const GameObject& object, const char* part, const char* pointer) {
        if (!object.FindChild(part)) {
            issues.push_back(
                {file, pointer,
                 "the template '" + object.Name() + "' has no child named '" + std::string(part) + "'"});
        }
    };
    need(body, PartNames::SlowEffect, "/Prefab");
    need(body, PartNames::DeathEffect, "/Prefab");
    if (enemy.Type == EnemyType::Range) {
        need(body, PartNames::FirePoint, "/Prefab");
    }
    if (enemy.Type == EnemyType::Explosion) {
        need(body, PartNames::Blast, "/Prefab");
    }
    const GameObject* shot = enemy.BulletPrefab.Get();
    if (enemy.ProjectileType == ProjectileType::Bezier && shot) {
        need(*shot, PartNames::Marker, "/BulletPrefab");
        // The outline is looked for under the marker, so a missing marker is reported once,
        // without a second issue for its outline.
        if (const GameObject* marker = shot->FindChild(PartNames::Marker)) {
            need(*marker, PartNames::Outline, "/BulletPrefab");
        }
    }
}

} // namespace

void CheckEnemyBodies(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const EnemyData* enemy : library.Records<EnemyData>()) {
        const GameObject* body = enemy->Prefab.Get();
        // A record without a body has nothing to examine here and adds no issue.
        if (!body) {
            continue;
        }
        const std::string file = (library.Folder() / "EnemyData" / (enemy->RecordName() + ".json")).string();
        if (!body->GetComponent<Collider>()) {
            issues.push_back(
                {file, "/Prefab", "the body '" + body->Name() + "' has no collider on its top object"});
        }
        if (body->Layer() != Layers::Enemy) {
            issues.push_back({file, "/Prefab",
                              "the body '" + body->Name() + "' stands on layer " +
                                  std::to_string(body->Layer()) + ", not on the enemy layer " +
                                  std::to_string(Layers::Enemy)});
        }
        CheckParts(*enemy, file, issues);
    }
}

} // namespace roomfall
