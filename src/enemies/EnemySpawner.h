#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class EnemyData;
class GameObject;
class TypeBuilder;

// A fight set up in advance, for test arenas: on its first active frame it prepares the enemy
// controller on its object, puts one enemy of each listed kind on the matching spawn point (the
// children of `_spawnPoints`, in order, starting over when there are fewer points than kinds)
// and starts the fight at once.
class EnemySpawner : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

protected:
    void OnStart() override;

private:
    std::vector<const EnemyData*> _enemyDatas;
    Ref<GameObject> _spawnPoints;
};

} // namespace roomfall
