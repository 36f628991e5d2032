#pragma once

#include "platform/content/Record.h"
#include "vocabulary/EnemyData.h"

#include <vector>

namespace roomfall {

class TypeBuilder;

// Every standard enemy kind in one list.
class EnemyList : public Record {
public:
    static void Describe(TypeBuilder& type);

    std::vector<const EnemyData*> AllStandardEnemies;
};

} // namespace roomfall
