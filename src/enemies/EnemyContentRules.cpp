#include "enemies/EnemyContentRules.h"

#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/SceneContract.h"

#include <string>

namespace roomfall {

void CheckEnemyBodies(const ContentLibrary& library, std::vector<ContentIssue>& issues) {
    for (const EnemyData* enemy : library.Records<EnemyData>()) {
        const GameObject* body = enemy->Prefab.Get();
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
    }
}

} // namespace roomfall
